// PageSearch.h: finding a text on the finished pages, as the preview's Find and F3 do.
//
// Each page is drawn into a recording canvas of its sheet (page units) and the texts it wrote
// are looked at in drawing order. A search continues where the last find ended: on the same
// page after the drawing record of that find, then on the following pages. The text is
// compared ignoring letter case unless the search is case-sensitive.
//
//     TrgPageSearch search{"total", false};
//     while (auto found = FindNextText(report.EMFPages, search)) { ... found->Bounds ... }
//
// Not here: the search dialog (TrgPreviewSearchForm.h), scrolling to and framing the find (the
// preview window).
#pragma once

#include "platform/canvas/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>

namespace orvane {

class TrgEMFPages;

// Where a search stands.
struct TrgPageSearch {
    std::string Text;  // as entered (UTF-8)
    bool CaseSensitive = false;
    int Page = 0;            // 0-based page the next search starts on
    std::size_t Record = 0;  // drawing records of Page already passed by earlier finds
};

// A find: the page (0-based) and the bounds of the text on it, page units.
struct TrgFoundText {
    int Page = 0;
    canvas::Rect Bounds;
};

// Finds the next occurrence from `search`'s position and moves the position past it; none (and
// the position at the end) when no later text holds it. An empty text finds nothing.
std::optional<TrgFoundText> FindNextText(TrgEMFPages& pages, TrgPageSearch& search);

}  // namespace orvane
