// DesignSelection.cpp: the selection list, its anchors and bounds.
#include "designer/DesignSelection.h"

#include "designer/DesignGeometry.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <algorithm>

namespace orvane {

bool TrgDesignSelection::IsSelected(const TrgView& view) const {
    // This is a linear search by address, and Objects() runs it for every page object. Count()
    // therefore costs page size times selection size.
    return std::find(selected_.begin(), selected_.end(), &view) != selected_.end();
}

std::vector<TrgView*> TrgDesignSelection::Objects() const {
    std::vector<TrgView*> inPageOrder;
    for (int i = 0; i < page_->Objects.Count(); ++i)
        if (IsSelected(page_->Objects[i])) inPageOrder.push_back(&page_->Objects[i]);
    return inPageOrder;
}

void TrgDesignSelection::Select(TrgView& view, bool selected) {
    const auto at = std::find(selected_.begin(), selected_.end(), &view);
    // Selecting twice adds no duplicate entry.
    if (selected && at == selected_.end()) selected_.push_back(&view);
    if (!selected && at != selected_.end()) {
        selected_.erase(at);
        // Deselecting the anchor clears it. Deselecting any other object leaves the anchor in
        // place.
        if (anchor_ == &view) anchor_ = nullptr;
    }
}

void TrgDesignSelection::SelectOnly(TrgView& view) {
    DeselectAll();
    Select(view, true);
    // This is set after Select because DeselectAll clears the anchor and Select never sets it.
    anchor_ = &view;
}

void TrgDesignSelection::SelectAll() {
    // SelectAll leaves the anchor as it was.
    for (int i = 0; i < page_->Objects.Count(); ++i) Select(page_->Objects[i], true);
}

void TrgDesignSelection::DeselectAll() {
    selected_.clear();
    anchor_ = nullptr;
}

void TrgDesignSelection::UpdateAnchor(TrgView* clicked) {
    const int count = Count();
    // A click on an object that is not the sole selection leaves the anchor unchanged, as long as
    // the anchor is still selected.
    if (count == 0) anchor_ = nullptr;
    else if (count == 1 && clicked != nullptr && IsSelected(*clicked)) anchor_ = clicked;
    else if (anchor_ != nullptr && !IsSelected(*anchor_)) anchor_ = nullptr;
}

TrgView* TrgDesignSelection::ResizeAnchor() const {
    if (Count() < 2) return nullptr;
    TrgView* anchor = nullptr;
    for (TrgView* view : Objects()) {
        if (anchor == nullptr) {
            anchor = view;
            continue;
        }
        const canvas::Rect r = BoundsOf(*view);
        const canvas::Rect best = BoundsOf(*anchor);
        // Only a strictly larger edge wins, so on equal right and bottom edges the object earlier
        // in page order stays. Example: A right 100 bottom 50 and B right 100 bottom 80 give B.
        if (r.right > best.right || (r.right == best.right && r.bottom > best.bottom))
            anchor = view;
    }
    return anchor;
}

canvas::Rect TrgDesignSelection::SelectionBounds() const {
    const TrgView* anchor = ResizeAnchor();
    if (anchor == nullptr) return {};
    // The right and bottom edges come from the resize anchor. Left and top are the smallest Left
    // and Top. Example: anchor (40,30)-(100,80) with another object at Left 10, Top 60 gives
    // (10,30)-(100,80).
    canvas::Rect bounds = BoundsOf(*anchor);
    for (const TrgView* view : Objects()) {
        bounds.left = std::min(bounds.left, view->Left);
        bounds.top = std::min(bounds.top, view->Top);
    }
    return bounds;
}

void TrgDesignSelection::RememberDragOrigins() {
    // Origins from an earlier drag are dropped first, so deselected objects keep none.
    origins_.clear();
    for (const TrgView* view : Objects()) origins_[view] = BoundsOf(*view);
    originBounds_ = SelectionBounds();
}

canvas::Rect TrgDesignSelection::DragOrigin(const TrgView& view) const {
    const auto at = origins_.find(&view);
    // An object without a remembered origin falls back to its current rectangle.
    return at != origins_.end() ? at->second : BoundsOf(view);
}

void TrgDesignSelection::Prune() {
    // Compares addresses only: a removed object is gone and must not be touched.
    auto onPage = [this](const TrgView* view) {
        for (int i = 0; i < page_->Objects.Count(); ++i)
            if (&page_->Objects[i] == view) return true;
        return false;
    };
    std::erase_if(selected_, [&](TrgView* view) { return !onPage(view); });
    // A null anchor is never found on the page, so it stays null.
    if (!onPage(anchor_)) anchor_ = nullptr;
    // Stale origin entries are removed too, so a new object reusing a freed address cannot pick up
    // an old origin.
    std::erase_if(origins_, [&](const auto& entry) { return !onPage(entry.first); });
}

}  // namespace orvane
