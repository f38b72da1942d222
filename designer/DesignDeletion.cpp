// DesignDeletion.cpp: deleting the selection.
#include "designer/DesignDeletion.h"

#include "designer/DesignSelection.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orvane {
namespace {

// Compares two names byte by byte, ignoring ASCII case; names of different lengths are never
// equal, because the four-iterator std::equal checks the lengths.
bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Empties the ChildBand of every band whose ChildBand names `childBand`, ignoring case;
// `childBand` itself stays in Objects for the caller to delete.
void clearReferencesTo(TrgPage& page, const TrgView& childBand) {
    for (int i = 0; i < page.Objects.Count(); ++i) {
        auto* band = dynamic_cast<TrgBandView*>(&page.Objects[i]);
        if (band != nullptr && sameName(band->ChildBand, childBand.Name())) band->ChildBand.clear();
    }
}

}  // namespace

bool MayDelete(const TrgView& view) { return (view.Restrictions & kRestrictDelete) == 0; }

bool DeleteSelection(TrgDesignSelection& selection) {
    TrgPage& page = selection.Page();
    bool deleted = false;
    // Walks from the end, so deleting index i does not shift the indices still to be visited.
    for (int i = page.Objects.Count() - 1; i >= 0; --i) {
        TrgView& view = page.Objects[i];
        if (!selection.IsSelected(view) || !MayDelete(view)) continue;
        // The references are cleared before Delete, while the child band's name can still be read.
        if (view.ObjectKind == kObjectKindBand && view.FrameTyp == kBandChild)
            clearReferencesTo(page, view);
        // The object is deselected before Delete removes and frees it, so the selection never
        // refers to a freed object.
        selection.Select(view, false);
        page.Objects.Delete(i);
        deleted = true;
    }
    // This also drops the selected objects that MayDelete kept.
    selection.DeselectAll();
    return deleted;
}

}  // namespace orvane
