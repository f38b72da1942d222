// DesignAlignment.cpp: the ten alignment commands and fit to grid.
#include "designer/DesignAlignment.h"

#include "designer/DesignEditing.h"
#include "designer/DesignSelection.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <algorithm>
#include <vector>

namespace orvane {
namespace {

using Coordinate = std::int32_t TrgView::*;

// One axis of an object: its position and its size along it.
struct Axis {
    Coordinate Position;
    Coordinate Size;
};
constexpr Axis kHorizontal{&TrgView::Left, &TrgView::Width};
constexpr Axis kVertical{&TrgView::Top, &TrgView::Height};

// Tests the object's kind rather than its class, so any object stored with the band kind counts as
// a band here and in pack.
bool isBand(const TrgView& view) { return view.ObjectKind == kObjectKindBand; }

// Returns the first band in Objects order, or nullptr when none is selected; Align uses it to
// switch LeftEdges and RightEdges to packing.
TrgView* firstSelectedBand(const std::vector<TrgView*>& selected) {
    const auto band = std::find_if(selected.begin(), selected.end(),
                                   [](const TrgView* view) { return isBand(*view); });
    return band != selected.end() ? *band : nullptr;
}

// The anchor counts only while it is still selected; otherwise the last of Objects is used. Align
// calls this only after AlignmentApplies has passed, and no passing case has an empty selection,
// so back() always has an element.
TrgView& referenceOf(const TrgDesignSelection& selection) {
    TrgView* anchor = selection.AnchorObject();
    if (anchor != nullptr && selection.IsSelected(*anchor)) return *anchor;
    return *selection.Objects().back();
}

// The objects sorted by their position along `axis`, equal positions kept in Objects order.
std::vector<TrgView*> sortedAlong(std::vector<TrgView*> objects, Axis axis) {
    std::stable_sort(objects.begin(), objects.end(), [axis](const TrgView* a, const TrgView* b) {
        return a->*axis.Position < b->*axis.Position;
    });
    return objects;
}

// Sets the position along `axis` of every object that may move to what `place` gives for it.
template <typename Place>
void placeEach(const std::vector<TrgView*>& objects, Axis axis, Place place) {
    // Each place result is a 64-bit sum such as Left + Width, so it cannot overflow before
    // Saturate turns it back into the 32-bit field.
    for (TrgView* view : objects)
        if (MayMove(*view)) view->*axis.Position = Saturate(place(*view));
}

// Moves the objects together so that their bounds along `axis` are centred in `extent`.
void centre(const std::vector<TrgView*>& objects, Axis axis, std::int32_t extent) {
    // Low and high start from the first object; the loop then takes the smallest start and the
    // largest end (position plus size) over all of them.
    std::int64_t low = objects.front()->*axis.Position;
    std::int64_t high = low;
    for (const TrgView* view : objects) {
        low = std::min<std::int64_t>(low, view->*axis.Position);
        high = std::max(high, std::int64_t{view->*axis.Position} + view->*axis.Size);
    }
    // Example: extent 1000, bounds 100 to 400 give shift (1000 - 300) / 2 - 100 = 250, so the
    // group moves to 350 to 650. Objects that may not move keep their place, so the group can end
    // up off centre.
    const std::int64_t shift = (extent - (high - low)) / 2 - low;
    placeEach(objects, axis,
              [&](const TrgView& view) { return std::int64_t{view.*axis.Position} + shift; });
}

// Spaces the objects' positions along `axis` equally between the first and the last.
void spaceEqually(const std::vector<TrgView*>& objects, Axis axis) {
    const std::vector<TrgView*> sorted = sortedAlong(objects, axis);
    const std::int64_t first = sorted.front()->*axis.Position;
    const std::int64_t last = sorted.back()->*axis.Position;
    // AlignmentApplies lets only three or more objects through, so the divisor is at least 2. The
    // step truncates: Lefts 0, ?, ?, 101 give step 33, the middle ones go to 33 and 66, and the
    // last gap takes the remainder.
    const std::int64_t step = (last - first) / std::int64_t(sorted.size() - 1);
    // The first and last keep their positions. Each middle object is placed one step after its
    // predecessor's current position, so one that may not move restarts the chain from where it
    // stands.
    for (std::size_t i = 1; i + 1 < sorted.size(); ++i)
        if (MayMove(*sorted[i]))
            sorted[i]->*axis.Position = Saturate(sorted[i - 1]->*axis.Position + step);
}

// Packs the objects lying vertically inside `band` side by side from the page's left margin,
// or (`fromRight`) backwards from its right margin.
void pack(const TrgDesignSelection& selection, const TrgView& band, bool fromRight) {
    // Every object on the page is considered, selected or not; an object belongs to the band when
    // it lies wholly between the band's Top and its bottom.
    TrgPage& page = selection.Page();
    const std::int64_t bandBottom = std::int64_t{band.Top} + band.Height;
    std::vector<TrgView*> inside;
    for (int i = 0; i < page.Objects.Count(); ++i) {
        TrgView& view = page.Objects[i];
        if (!isBand(view) && view.Top >= band.Top &&
            std::int64_t{view.Top} + view.Height <= bandBottom)
            inside.push_back(&view);
    }
    if (inside.empty()) return;
    inside = sortedAlong(inside, kHorizontal);
    // The Top of the selected object with the smallest Left (bands included, ties in Objects
    // order) becomes the Top of each packed object that moves; a band is selected, so the list is
    // not empty.
    const std::int32_t top = sortedAlong(selection.Objects(), kHorizontal).front()->Top;
    // Reversed so that the rightmost object is placed first against the right margin.
    if (fromRight) std::reverse(inside.begin(), inside.end());
    std::int64_t x = fromRight ? page.UsableRight() : page.UsableLeft();
    for (TrgView* view : inside) {
        // x moves past each object's width even when the object may not move. Example: from a left
        // margin of 20 with widths 100 and 50, the Lefts become 20 and 120.
        if (fromRight) x -= view->Width;
        if (MayMove(*view)) {
            view->Left = Saturate(x);
            view->Top = top;
        }
        if (!fromRight) x += view->Width;
    }
}

// Divides in double so the quotient is not truncated before rounding. Example: 27 with grid 10
// gives 2.7, rounded to 3, giving 30.
std::int32_t roundedToGrid(std::int32_t value, std::int32_t gridSize) {
    return Saturate(std::int64_t{RoundToInt(static_cast<double>(value) / gridSize)} * gridSize);
}

}  // namespace

// The default case covers HorizontalCenters, Tops, VerticalCenters and Bottoms, which need two
// objects.
bool AlignmentApplies(const TrgDesignSelection& selection, DesignAlign command) {
    const std::vector<TrgView*> selected = selection.Objects();
    const std::size_t count = selected.size();
    switch (command) {
    case DesignAlign::LeftEdges:
    // A single selected band is enough, because these two commands then pack the band's contents.
    case DesignAlign::RightEdges: return count >= 2 || firstSelectedBand(selected) != nullptr;
    case DesignAlign::CenterHorizontally:
    case DesignAlign::CenterVertically: return count >= 1;
    case DesignAlign::SpaceHorizontally:
    case DesignAlign::SpaceVertically: return count >= 3;
    default: return count >= 2;
    }
}

void Align(const TrgDesignSelection& selection, DesignAlign command, canvas::Point surfaceSize) {
    if (!AlignmentApplies(selection, command)) return;
    const std::vector<TrgView*> selected = selection.Objects();
    // R is part of the selection too. Every formula maps R onto its own position (for example,
    // R.Left + R.Width - R.Width), so writing positions in any order leaves the reference
    // unchanged.
    const TrgView& r = referenceOf(selection);
    const TrgView* band = firstSelectedBand(selected);
    using V = const TrgView&;
    switch (command) {
    case DesignAlign::LeftEdges:
        if (band != nullptr) pack(selection, *band, false);
        else placeEach(selected, kHorizontal, [&](V) { return std::int64_t{r.Left}; });
        break;
    case DesignAlign::HorizontalCenters:
        placeEach(selected, kHorizontal,
                  [&](V o) { return std::int64_t{r.Left} + r.Width / 2 - o.Width / 2; });
        break;
    case DesignAlign::CenterHorizontally: centre(selected, kHorizontal, surfaceSize.x); break;
    case DesignAlign::SpaceHorizontally: spaceEqually(selected, kHorizontal); break;
    case DesignAlign::RightEdges:
        if (band != nullptr) pack(selection, *band, true);
        else
            placeEach(selected, kHorizontal,
                      [&](V o) { return std::int64_t{r.Left} + r.Width - o.Width; });
        break;
    case DesignAlign::Tops:
        placeEach(selected, kVertical, [&](V) { return std::int64_t{r.Top}; });
        break;
    case DesignAlign::VerticalCenters:
        placeEach(selected, kVertical,
                  [&](V o) { return std::int64_t{r.Top} + r.Height / 2 - o.Height / 2; });
        break;
    case DesignAlign::CenterVertically: centre(selected, kVertical, surfaceSize.y); break;
    case DesignAlign::SpaceVertically: spaceEqually(selected, kVertical); break;
    case DesignAlign::Bottoms:
        placeEach(selected, kVertical,
                  [&](V o) { return std::int64_t{r.Top} + r.Height - o.Height; });
        break;
    }
}

// A grid size of zero or less does nothing, which keeps the division in roundedToGrid away from
// zero. Moving and sizing are checked separately, so an object may snap its position and not its
// size, or the other way round.
void FitToGrid(const TrgDesignSelection& selection, std::int32_t gridSize) {
    if (gridSize <= 0) return;
    for (TrgView* view : selection.Objects()) {
        if (MayMove(*view)) {
            view->Left = roundedToGrid(view->Left, gridSize);
            view->Top = roundedToGrid(view->Top, gridSize);
        }
        if (MaySize(*view)) {
            view->Width = roundedToGrid(view->Width, gridSize);
            view->Height = roundedToGrid(view->Height, gridSize);
            // Example: width 4 with grid 10 rounds to 0, so the width becomes 10. AfterResize runs
            // only once both dimensions are final.
            if (view->Width == 0) view->Width = gridSize;
            if (view->Height == 0) view->Height = gridSize;
            view->AfterResize();
        }
    }
}

}  // namespace orvane
