// Geometry.h: the integer points, sizes and rectangles every canvas call takes.
//
// Coordinates are whole device pixels (on the engine's pages, design units). A rectangle holds
// its left, top, right and bottom edges; like the rectangles of the platform the engine was
// written for, it includes its left and top edges and excludes its right and bottom edges, so
// (10, 10, 20, 20) covers 10 x 10 pixels.
//
// Not here: regions (Region.h) and anything about drawing.
#pragma once

#include <algorithm>
#include <cstdint>

namespace orvane::canvas {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;   // excluded
    std::int32_t bottom = 0;  // excluded

    static constexpr Rect fromSize(std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height) {
        return Rect{x, y, x + width, y + height};
    }

    // Differences of the edges (saturated at the 32-bit limits, never overflowing).
    constexpr std::int32_t width() const { return difference(right, left); }
    constexpr std::int32_t height() const { return difference(bottom, top); }
    // True when the rectangle covers no pixel (also when its edges are crossed).
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool intersects(const Rect& other) const {
        return !isEmpty() && !other.isEmpty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
    // The common part; an empty rectangle when they do not meet.
    constexpr Rect intersected(const Rect& other) const {
        Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
        return r.isEmpty() ? Rect{} : r;
    }
    // Edges put in order, so that left <= right and top <= bottom.
    constexpr Rect normalized() const {
        return Rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                    std::max(top, bottom)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;

private:
    static constexpr std::int32_t difference(std::int32_t a, std::int32_t b) {
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t(a) - b, INT32_MIN, INT32_MAX));
    }
};

}  // namespace orvane::canvas
