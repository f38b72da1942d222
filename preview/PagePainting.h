// PagePainting.h: painting the preview's page area: the grey background, each page on screen
// as a white sheet with a black border and a shadow line, its objects drawn into it as they
// print, and the frame of a found text.
//
// Only pages on screen keep their objects: a page counts as visible when it lies within the
// area, no farther down than 2000 pixels (or the height of the area, when that is taller);
// every other page has its objects released. Of the visible pages, those meeting the part
// being painted are drawn. The area is drawn at the
// screen's device pixel ratio, so that a high-resolution screen gets sharp text and lines,
// through the screen canvas (text smoothed, layout as measured for print).
//
// Not here: where pages lie (PageLayout.h), the window (TrgPreviewForm.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <optional>
#include <string>
#include <vector>

class QPainter;
class QRegion;
class QSize;

namespace orvane {

class TrgEMFPages;

// A text found on a page, framed on screen.
struct TrgPageHighlight {
    int Page = 0;         // from 0
    canvas::Rect Bounds;  // page units
};

// What the page area shows: the pages with their PreviewRect set, the scroll offsets
// (OffsetLeft, OffsetTop: minus the scroll positions), the zoom and a find.
struct TrgPageAreaView {
    TrgEMFPages* Pages = nullptr;  // none: the area is empty
    canvas::Point Offset;
    double Zoom = 1.0;
    std::optional<TrgPageHighlight> Highlight;
};

// Paints the part `region` of an area of `size` (widget pixels) through `painter`, which paints
// on the area's widget, whose device has `pixelRatio` device pixels to a widget pixel (below 1
// counts as 1). Returns the messages of pages that could not be drawn (a damaged page stream);
// the other pages are drawn all the same.
std::vector<std::string> PaintPageArea(QPainter& painter, const QRegion& region, const QSize& size,
                                       const TrgPageAreaView& view, double pixelRatio);

}  // namespace orvane
