// DesignEditing.cpp: moving, resizing and scaling the selected objects.
#include "designer/DesignEditing.h"

#include "designer/DesignSelection.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <algorithm>

namespace orvane {
namespace {

// A corner handle moves one horizontal and one vertical edge. Top and Bottom move no horizontal
// edge, and Left and Right no vertical one, so they change one axis only.
bool movesLeftEdge(DesignHandle h) {
    return h == DesignHandle::TopLeft || h == DesignHandle::Left || h == DesignHandle::BottomLeft;
}
bool movesRightEdge(DesignHandle h) {
    return h == DesignHandle::TopRight || h == DesignHandle::Right ||
           h == DesignHandle::BottomRight;
}
bool movesTopEdge(DesignHandle h) {
    return h == DesignHandle::TopLeft || h == DesignHandle::Top || h == DesignHandle::TopRight;
}
bool movesBottomEdge(DesignHandle h) {
    return h == DesignHandle::BottomLeft || h == DesignHandle::Bottom ||
           h == DesignHandle::BottomRight;
}

// Swaps left and right. Top, Bottom and any other handle come back unchanged.
DesignHandle mirroredHorizontally(DesignHandle h) {
    switch (h) {
    case DesignHandle::TopLeft: return DesignHandle::TopRight;
    case DesignHandle::TopRight: return DesignHandle::TopLeft;
    case DesignHandle::Left: return DesignHandle::Right;
    case DesignHandle::Right: return DesignHandle::Left;
    case DesignHandle::BottomLeft: return DesignHandle::BottomRight;
    case DesignHandle::BottomRight: return DesignHandle::BottomLeft;
    default: return h;
    }
}

// Swaps top and bottom. Left, Right and any other handle come back unchanged.
DesignHandle mirroredVertically(DesignHandle h) {
    switch (h) {
    case DesignHandle::TopLeft: return DesignHandle::BottomLeft;
    case DesignHandle::BottomLeft: return DesignHandle::TopLeft;
    case DesignHandle::Top: return DesignHandle::Bottom;
    case DesignHandle::Bottom: return DesignHandle::Top;
    case DesignHandle::TopRight: return DesignHandle::BottomRight;
    case DesignHandle::BottomRight: return DesignHandle::TopRight;
    default: return h;
    }
}

// Makes a negative size positive, moving the position by it; true when it was negative.
bool normalised(std::int32_t& position, std::int32_t& size) {
    // For example, position 100 and size −30 become position 70 and size 30. The size is negated
    // in 64 bits, so INT32_MIN saturates instead of overflowing.
    if (size >= 0) return false;
    position = AddSaturated(position, size);
    size = Saturate(-std::int64_t{size});
    return true;
}

}  // namespace

bool MayMove(const TrgView& view) { return (view.Restrictions & kRestrictMove) == 0; }
bool MaySize(const TrgView& view) { return (view.Restrictions & kRestrictSize) == 0; }

void MoveSelection(const TrgDesignSelection& selection, std::int32_t dx, std::int32_t dy) {
    for (TrgView* view : selection.Objects()) {
        if (!MayMove(*view)) continue;
        // Saturating addition keeps Left and Top within int32 instead of wrapping around.
        view->Left = AddSaturated(view->Left, dx);
        view->Top = AddSaturated(view->Top, dy);
    }
}

void ResizeSelection(const TrgDesignSelection& selection, std::int32_t dx, std::int32_t dy) {
    for (TrgView* view : selection.Objects()) {
        if (MaySize(*view)) {
            view->Width = AddSaturated(view->Width, dx);
            view->Height = AddSaturated(view->Height, dy);
            // For example, Width 10 with dx −25 gives −15, so Left moves 15 to the left and Width
            // becomes 15.
            normalised(view->Left, view->Width);
            normalised(view->Top, view->Height);
            view->AfterResize();
        } else if (MayMove(*view)) {
            view->Left = AddSaturated(view->Left, dx);
            view->Top = AddSaturated(view->Top, dy);
        }
    }
}

DesignHandle ResizeByHandle(TrgView& view, DesignHandle handle, canvas::Point delta) {
    if (!MaySize(view)) return handle;
    // The left edge moves while the right edge stays put. Left grows by dx and Width shrinks by
    // it; dx is negated in 64 bits so that INT32_MIN does not overflow.
    if (movesLeftEdge(handle)) {
        view.Left = AddSaturated(view.Left, delta.x);
        view.Width = AddSaturated(view.Width, -std::int64_t{delta.x});
    } else if (movesRightEdge(handle)) {
        view.Width = AddSaturated(view.Width, delta.x);
    }
    if (movesTopEdge(handle)) {
        view.Top = AddSaturated(view.Top, delta.y);
        view.Height = AddSaturated(view.Height, -std::int64_t{delta.y});
    } else if (movesBottomEdge(handle)) {
        view.Height = AddSaturated(view.Height, delta.y);
    }
    // For example, a Left handle dragged 30 to the right over a width of 20 gives Width −10.
    // Normalising moves Left 10 back, to 20 right of its old value, sets Width to 10, and returns
    // Right, so the drag goes on with the edge under the cursor.
    if (normalised(view.Left, view.Width)) handle = mirroredHorizontally(handle);
    if (normalised(view.Top, view.Height)) handle = mirroredVertically(handle);
    view.AfterResize();
    return handle;
}

void ScaleSelection(const TrgDesignSelection& selection, std::int32_t right, std::int32_t bottom) {
    // Every call scales from the same bounds taken at the start of the drag, so repeated calls
    // during one drag do not compound.
    const canvas::Rect from = selection.DragOriginBounds();
    // With both extents zero nothing changes; an axis with zero extent keeps a factor of 1.
    if (from.width() <= 0 && from.height() <= 0) return;
    // `right` is kept at or right of from.left, so kx is never negative. For example, a width of
    // 100 with right at left + 50 gives kx = 0.5.
    const double kx =
        from.width() > 0
            ? static_cast<double>(std::max(right, from.left) - from.left) / from.width()
            : 1.0;
    const double ky =
        from.height() > 0
            ? static_cast<double>(std::max(bottom, from.top) - from.top) / from.height()
            : 1.0;
    // One axis: the new position and size of an object at `origin` of `size` within bounds
    // starting at `start`, scaled by `k`.
    auto scaled = [](std::int32_t start, std::int32_t origin, std::int32_t size, double k,
                     std::int32_t& position, std::int32_t& length) {
        // The end is rounded, and the rounded start is taken from it. With k = 0.5, an object at
        // offset 0 of size 15 ends at round(7.5), and its neighbour at offset 15 starts at
        // round(7.5), so the two share the same edge.
        const double offset = (static_cast<double>(origin) - start) * k;
        position = AddSaturated(start, RoundToInt(offset));
        length = Saturate(std::int64_t{RoundToInt(offset + size * k)} - RoundToInt(offset));
    };
    for (TrgView* view : selection.Objects()) {
        if (!MaySize(*view)) continue;
        const canvas::Rect origin = selection.DragOrigin(*view);
        scaled(from.left, origin.left, origin.width(), kx, view->Left, view->Width);
        scaled(from.top, origin.top, origin.height(), ky, view->Top, view->Height);
        view->AfterResize();
    }
}

std::optional<TrgDesignSplitter> SplitterAt(const TrgDesignSelection& selection,
                                            canvas::Point point) {
    const std::vector<TrgView*> selected = selection.Objects();
    // A splitter needs at least two selected objects.
    if (selected.size() < 2) return std::nullopt;
    for (TrgView* view : selected) {
        // The point must lie inside an object that is neither a band nor a line.
        if (view->ObjectKind == kObjectKindBand || view->ObjectKind == kObjectKindLine ||
            !BoundsOf(*view).contains(point))
            continue;
        const canvas::Rect r = BoundsOf(*view);
        for (TrgView* other : selected) {
            if (other == view || other->ObjectKind == kObjectKindBand) continue;
            const canvas::Rect o = BoundsOf(*other);
            // Here `other` ends exactly at the left edge of `view` and the point lies within 2
            // right of that edge, so `other` is the left object and X is r.left.
            if (o.right == r.left && point.x >= r.left && point.x <= r.left + 2)
                return TrgDesignSplitter{other, view, r.left};
            if (o.left == r.right && point.x <= r.right && point.x >= r.right - 2)
                return TrgDesignSplitter{view, other, r.right};
        }
    }
    return std::nullopt;
}

void MoveSplitter(const TrgDesignSplitter& splitter, std::int32_t dx) {
    TrgView& left = *splitter.LeftObject;
    TrgView& right = *splitter.RightObject;
    // The widths are computed in 64 bits, so they can be checked before any overflow.
    const std::int64_t leftWidth = std::int64_t{left.Width} + dx;
    const std::int64_t rightWidth = std::int64_t{right.Width} - dx;
    // Either both objects change or neither does. For example, Width 10 with dx −10 gives
    // leftWidth 0, and nothing moves.
    if (leftWidth <= 0 || rightWidth <= 0 || !MaySize(left) || !MayMove(right) || !MaySize(right))
        return;
    left.Width = Saturate(leftWidth);
    right.Left = AddSaturated(right.Left, dx);
    right.Width = Saturate(rightWidth);
    left.AfterResize();
    right.AfterResize();
}

void SelectBandContents(TrgDesignSelection& selection) {
    const std::vector<TrgView*> selected = selection.Objects();
    if (selected.size() != 1 || selected.front()->ObjectKind != kObjectKindBand ||
        !MayMove(*selected.front()))
        return;
    const canvas::Rect band = BoundsOf(*selected.front());
    TrgPage& page = selection.Page();
    for (int i = 0; i < page.Objects.Count(); ++i) {
        TrgView& view = page.Objects[i];
        // Select(…, true) adds to the selection, so the band stays selected. Bands lying inside
        // the band are not added.
        if (view.ObjectKind != kObjectKindBand && LiesInside(view, band))
            selection.Select(view, true);
    }
}

}  // namespace orvane
