// DesignGeometry.cpp: grid steps, handle positions, hit tests.
#include "designer/DesignGeometry.h"

#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"
#include "platform/canvas/Region.h"

#include <cstdlib>

namespace orvane {

using canvas::Point;
using canvas::Rect;

namespace {

// Objects this thin get a margin of their own for the pointer.
constexpr std::int32_t kThinObject = 3;

// Callers must pass gridSize > 0; GridStep checks this before calling. Division truncates toward
// zero, so 13 with grid 8 gives 1 * 8 = 8, and -13 gives -1 * 8 = -8, not -16.
std::int32_t truncatedToGrid(std::int32_t value, std::int32_t gridSize) {
    return value / gridSize * gridSize;  // integer division truncates toward zero
}

}  // namespace

Point GridStep(Point delta, std::int32_t gridSize, bool align) {
    if (!align || gridSize <= 0) return delta;
    // Each axis is compared by its magnitude, so a move to the left or upward reaches the grid the
    // same way. For example, {-9, 2} with grid 8 passes this test because 9 ≥ 8, and then gives
    // {-8, 0}.
    if (std::abs(delta.x) < gridSize && std::abs(delta.y) < gridSize) return {0, 0};
    return {truncatedToGrid(delta.x, gridSize), truncatedToGrid(delta.y, gridSize)};
}

Rect BoundsOf(const TrgView& view) {
    // A width of 0 gives a rectangle whose left and right edges are equal, and a height of 0 does
    // the same for top and bottom.
    return {view.Left, view.Top, AddSaturated(view.Left, view.Width),
            AddSaturated(view.Top, view.Height)};
}

std::vector<DesignHandlePosition> HandlesOf(const TrgView& view, bool only) {
    const Rect r = BoundsOf(view);
    // Order matters because HandleAt returns the first handle hit. On a small object whose hit
    // boxes overlap, BottomRight wins over TopLeft. For example, on a 4 x 4 object at (0, 0), the
    // point (2, 2) hits both, and BottomRight is returned.
    std::vector<DesignHandlePosition> handles{{DesignHandle::BottomRight, {r.right, r.bottom}},
                                              {DesignHandle::TopLeft, {r.left, r.top}}};
    // With a zero width or height, the two remaining corners would fall on the two corners already
    // listed. For example, with height 0, TopRight is (right, bottom), which is the same point as
    // BottomRight.
    if (view.Width == 0 || view.Height == 0) return handles;
    handles.push_back({DesignHandle::TopRight, {r.right, r.top}});
    handles.push_back({DesignHandle::BottomLeft, {r.left, r.bottom}});
    if (!only) return handles;
    // The midpoint truncates: Left 10 and Width 5 give midX 12.
    const std::int32_t midX = AddSaturated(view.Left, view.Width / 2);
    const std::int32_t midY = AddSaturated(view.Top, view.Height / 2);
    handles.push_back({DesignHandle::Top, {midX, r.top}});
    handles.push_back({DesignHandle::Bottom, {midX, r.bottom}});
    handles.push_back({DesignHandle::Left, {r.left, midY}});
    handles.push_back({DesignHandle::Right, {r.right, midY}});
    return handles;
}

// The painted handle covers handle − 2 … handle + 2, since kHandleSize 5 / 2 is 2. The hit box
// reaches one unit further right and down.
bool HitsHandle(Point handle, Point point) {
    return point.x >= handle.x - 2 && point.x <= handle.x + 3 && point.y >= handle.y - 2 &&
           point.y <= handle.y + 3;
}

std::optional<DesignHandle> HandleAt(const TrgView& view, bool only, Point point) {
    for (const DesignHandlePosition& handle : HandlesOf(view, only))
        if (HitsHandle(handle.At, point)) return handle.Handle;
    return std::nullopt;
}

bool HitsObject(TrgView& view, Point point) {
    // A thin object is grown by 3 on every side. For example, a 10-wide, 0-high object at (0, 50)
    // is hit for x from -3 to 13 and y from 47 to 53.
    if (view.Width < kThinObject || view.Height < kThinObject) {
        const Rect r = BoundsOf(view);
        return point.x >= r.left - kThinObject && point.x <= r.right + kThinObject &&
               point.y >= r.top - kThinObject && point.y <= r.bottom + kThinObject;
    }
    // An object at least 3 wide and 3 high is tested against the hit region it reports itself, not
    // against BoundsOf.
    return view.HitRegion(false).contains(point);
}

TrgView* ObjectAt(TrgPage& page, Point point) {
    // The search runs from the end of Objects. Objects are painted in forward order, so the last
    // one lies on top and is found first.
    for (int i = page.Objects.Count() - 1; i >= 0; --i)
        if (HitsObject(page.Objects[i], point)) return &page.Objects[i];
    return nullptr;
}

bool Touches(const TrgView& view, const Rect& area) {
    const Rect r = BoundsOf(view);
    // Edges count on both sides, so an object whose right edge is 10 touches an area whose left
    // edge is 10.
    return r.left <= area.right && area.left <= r.right && r.top <= area.bottom &&
           area.top <= r.bottom;
}

bool LiesInside(const TrgView& view, const Rect& area) {
    const Rect r = BoundsOf(view);
    // An object whose rectangle equals `area` counts as lying inside it.
    return r.left >= area.left && r.right <= area.right && r.top >= area.top &&
           r.bottom <= area.bottom;
}

}  // namespace orvane
