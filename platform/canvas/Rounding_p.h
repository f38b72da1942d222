// Rounding_p.h: the rounding this layer uses for every real-to-pixel step: to the nearest
// integer with halves to the even neighbour, kept within a range that later integer arithmetic
// cannot overflow.
#pragma once

#include <cmath>
#include <cstdint>

namespace orvane::canvas {

// Coordinates produced by scaling never go beyond this, so that edge differences still fit.
inline constexpr double kCoordinateLimit = 1 << 29;

inline std::int32_t roundToPixel(double value) {
    if (std::isnan(value)) return 0;
    if (value > kCoordinateLimit) return std::int32_t(kCoordinateLimit);
    if (value < -kCoordinateLimit) return -std::int32_t(kCoordinateLimit);
    return std::int32_t(std::nearbyint(value));  // default rounding mode: halves to even
}

}  // namespace orvane::canvas
