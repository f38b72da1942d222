// Region.h: an area of a canvas made of rectangles, for clipping and for the visible-area
// query.
//
// A region is kept as non-overlapping rectangles in top-to-bottom, left-to-right bands, so two
// regions covering the same pixels compare equal. Operations give new regions.
//
// Not here: clipping itself (Canvas.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <vector>

namespace orvane::canvas {

class Region {
public:
    Region() = default;                 // empty
    explicit Region(const Rect& rect);  // the pixels of one rectangle (nothing when it is empty)
    // The union of any rectangles (they may overlap).
    static Region fromRects(const std::vector<Rect>& rects);

    const std::vector<Rect>& rects() const { return rects_; }
    bool isEmpty() const { return rects_.empty(); }
    Rect bounds() const;  // smallest rectangle holding the region; empty for an empty region
    bool contains(Point p) const;
    bool intersects(const Rect& rect) const;

    Region intersected(const Region& other) const;
    Region intersected(const Rect& rect) const { return intersected(Region(rect)); }
    Region united(const Region& other) const;
    Region subtracted(const Region& other) const;
    Region subtracted(const Rect& rect) const { return subtracted(Region(rect)); }
    Region translated(std::int32_t dx, std::int32_t dy) const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    friend struct RegionAccess;  // builds regions from rectangles already in banded form
    std::vector<Rect> rects_;
};

}  // namespace orvane::canvas
