// DesignSelection.h: the selected objects of the edited page and the objects the designer
// measures them by.
//
// The selection is a list of the page's objects in their page order. The anchor object is the
// object that was clicked when it became the only selected one; it is cleared when the
// selection empties or the anchor itself is deselected, and alignment commands line up with it.
// With two or more objects selected, the resize anchor is the selected object with the largest
// right edge (on equal right edges the larger bottom edge wins): its bottom-right handle resizes
// the whole selection, whose bounds reach from the smallest Left and Top to the resize anchor's
// right and bottom edges.
//
//     TrgDesignSelection selection(page);
//     selection.SelectOnly(memo);        // memo becomes the anchor
//     selection.Toggle(line);            // both selected, memo still the anchor
//     selection.Count();                 // 2
//
// Each selected object's rectangle at the start of a multi-object resize is kept here too (its
// drag origin). Objects are only ever reached through the page, so an object removed from the
// page is never touched here; Prune forgets it.
//
// Not here: moving and resizing (DesignEditing.h), the pointer (TrgDesignSurface.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <map>
#include <vector>

namespace orvane {

class TrgPage;
class TrgView;

class TrgDesignSelection {
public:
    explicit TrgDesignSelection(TrgPage& page) : page_(&page) {}

    TrgPage& Page() const { return *page_; }

    bool IsSelected(const TrgView& view) const;
    int Count() const { return static_cast<int>(Objects().size()); }
    // The selected objects in page order.
    std::vector<TrgView*> Objects() const;

    // Selects or deselects one object.
    void Select(TrgView& view, bool selected);
    void Toggle(TrgView& view) { Select(view, !IsSelected(view)); }
    // Deselects everything else and selects `view`, which becomes the anchor.
    void SelectOnly(TrgView& view);
    void SelectAll();
    void DeselectAll();

    // After a click on `clicked`: the anchor becomes `clicked` when it is now the only selected
    // object, none when nothing is selected, and is cleared when it is no longer selected.
    void UpdateAnchor(TrgView* clicked);
    TrgView* AnchorObject() const { return anchor_; }

    // With two or more objects selected, the resize anchor and the selection's bounds; nullptr
    // and an empty rectangle otherwise.
    TrgView* ResizeAnchor() const;
    canvas::Rect SelectionBounds() const;

    // Remembers every selected object's rectangle as its drag origin, and the bounds.
    void RememberDragOrigins();
    canvas::Rect DragOrigin(const TrgView& view) const;
    canvas::Rect DragOriginBounds() const { return originBounds_; }

    // Forgets objects no longer on the page (call after objects were removed).
    void Prune();

private:
    TrgPage* page_;
    std::vector<TrgView*> selected_;  // in the order they were selected
    TrgView* anchor_ = nullptr;
    std::map<const TrgView*, canvas::Rect> origins_;
    canvas::Rect originBounds_;
};

}  // namespace orvane
