// DrawingTools.cpp: the engine's points-to-pixels rule for font heights.
#include "platform/canvas/DrawingTools.h"

#include "platform/canvas/Rounding_p.h"

namespace orvane::canvas {

std::int32_t pixelHeightForPoints(double points) { return -roundToPixel(points * 96.0 / 72.0); }

}  // namespace orvane::canvas
