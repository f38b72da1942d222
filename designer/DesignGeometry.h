// DesignGeometry.h: the arithmetic of the design surface, in design units: the grid steps a
// drag advances by, where an object's selection handles lie and which of them a point hits,
// and the topmost object under a point.
//
//     GridStep({9, 3}, 8, true);   // {8, 0}: a step of the grid was reached horizontally
//     GridStep({7, 3}, 8, true);   // {0, 0}: not yet
//     GridStep({7, 3}, 8, false);  // {7, 3}: free steps, every unit applies
//
// Not here: which objects are selected (DesignSelection.h), the widget (TrgDesignSurface.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

class TrgPage;
class TrgView;

// The step a drag applies for the pointer's move `delta` since the last applied point. With
// `align`, nothing applies until the move reaches `gridSize` along one axis; then each axis is
// truncated toward zero to a multiple of the grid. Without it the whole move applies.
canvas::Point GridStep(canvas::Point delta, std::int32_t gridSize, bool align);

// The selection handles of an object, named by the edges they move.
enum class DesignHandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

struct DesignHandlePosition {
    DesignHandle Handle;
    canvas::Point At;
};

// The handles a selected object shows: the bottom-right and top-left corners always, the other
// two corners when its width and height are both non-zero, and the four side midpoints too when
// it is the only selected object (`only`) and has a non-zero size.
std::vector<DesignHandlePosition> HandlesOf(const TrgView& view, bool only);

// Whether `point` hits a handle drawn at `handle`: within −2 … +3 of it on both axes.
bool HitsHandle(canvas::Point handle, canvas::Point point);

// The handle of `view` (as HandlesOf gives them) that `point` hits, if any.
std::optional<DesignHandle> HandleAt(const TrgView& view, bool only, canvas::Point point);

// Whether `point` hits `view`: an object narrower or lower than 3 within its rectangle grown by
// 3 on every side, any other within its hit region.
bool HitsObject(TrgView& view, canvas::Point point);

// The topmost object of `page` (the last in Objects) that `point` hits, or nullptr.
TrgView* ObjectAt(TrgPage& page, canvas::Point point);

// The object's rectangle, right and bottom edges at Left + Width and Top + Height.
canvas::Rect BoundsOf(const TrgView& view);

// Whether the object's rectangle and `area` touch, edges included on both.
bool Touches(const TrgView& view, const canvas::Rect& area);

// Whether the object's rectangle lies inside `area`, edges included.
bool LiesInside(const TrgView& view, const canvas::Rect& area);

}  // namespace orvane
