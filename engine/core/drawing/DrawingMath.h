// DrawingMath.h: the rounding every drawing step uses: to the nearest integer, halves to the
// even neighbour, saturated at the 32-bit limits.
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

}  // namespace orvane
