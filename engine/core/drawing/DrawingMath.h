// DrawingMath.h: the rounding every drawing step uses (to the nearest integer, halves to the
// even neighbour) and sums that saturate at the 32-bit limits instead of overflowing.
//
// Not here: the rounding of paper sizes (TrgPageMetrics.h, which this shares).
#pragma once

#include "engine/core/printer/TrgPageMetrics.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvane {

inline std::int32_t RoundToInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double rounded = RoundHalfEven(value);
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded < kLow ? kLow : rounded > kHigh ? kHigh : rounded);
}

// A 64-bit result brought back into the 32-bit range. Objects of damaged files may hold any
// coordinates; sums of them are taken in 64 bits and saturated, never overflowed.
inline std::int32_t Saturate(std::int64_t value) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

// a + b, saturated.
inline std::int32_t AddSaturated(std::int64_t a, std::int64_t b) { return Saturate(a + b); }

}  // namespace orvane
