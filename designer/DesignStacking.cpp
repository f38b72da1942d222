// DesignStacking.cpp: bring to front, send to back and the band order.
#include "designer/DesignStacking.h"

#include "designer/DesignEditing.h"
#include "designer/DesignSelection.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"

#include <algorithm>
#include <vector>

namespace orvane {
namespace {

std::vector<TrgView*> movableSelected(const TrgDesignSelection& selection) {
    std::vector<TrgView*> movable = selection.Objects();
    // Objects that MayMove refuses keep their place in the stacking order.
    std::erase_if(movable, [](const TrgView* view) { return !MayMove(*view); });
    return movable;
}

bool isBand(const TrgView& view) { return view.ObjectKind == kObjectKindBand; }
bool isCrossBand(const TrgView& view) {
    // A band's type is held in FrameTyp. Cross bands are those typed from kBandCrossHeader to
    // kBandCrossFooter inclusive.
    return isBand(view) && view.FrameTyp >= kBandCrossHeader && view.FrameTyp <= kBandCrossFooter;
}

// Rearranges `objects` into `order`, which holds each of its objects once.
void arrange(TrgViewList& objects, const std::vector<TrgView*>& order) {
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        // Positions before `i` already hold order[0..i-1], so `at` is never below `i`. Each object
        // is looked up in the list as it is now.
        const int at = objects.IndexOf(*order[i]);
        if (at != i) objects.Move(at, i);
    }
}

}  // namespace

void BringToFront(const TrgDesignSelection& selection) {
    TrgViewList& objects = selection.Page().Objects;
    for (TrgView* view : movableSelected(selection))
        objects.Move(objects.IndexOf(*view), objects.Count() - 1);
    // This runs afterwards, so bands go back before every other object whatever was moved.
    ReorderBands(selection.Page());
}

void SendToBack(const TrgDesignSelection& selection) {
    TrgViewList& objects = selection.Page().Objects;
    const std::vector<TrgView*> movable = movableSelected(selection);
    // Walking backwards leaves the object first in page order at index 0, so relative order is
    // kept.
    for (auto view = movable.rbegin(); view != movable.rend(); ++view)
        objects.Move(objects.IndexOf(**view), 0);
    ReorderBands(selection.Page());
}

void ReorderBands(TrgPage& page) {
    std::vector<TrgView*> bands;
    std::vector<TrgView*> crossBands;
    std::vector<TrgView*> others;
    for (int i = 0; i < page.Objects.Count(); ++i) {
        TrgView& view = page.Objects[i];
        (isCrossBand(view) ? crossBands : isBand(view) ? bands : others).push_back(&view);
    }
    const auto overlay = std::find_if(bands.begin(), bands.end(), [](const TrgView* band) {
        return band->FrameTyp == kBandOverlay;
    });
    // The rotate moves the overlay band to the front of the bands and keeps the rest in order.
    // Example: [H, O, F] becomes [O, H, F].
    if (overlay != bands.end()) std::rotate(bands.begin(), overlay, overlay + 1);
    std::vector<TrgView*> order = std::move(bands);
    order.insert(order.end(), crossBands.begin(), crossBands.end());
    order.insert(order.end(), others.begin(), others.end());
    arrange(page.Objects, order);
}

}  // namespace orvane
