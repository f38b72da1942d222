// RasterImage.cpp: making pictures of a given size, and the checks every canvas relies on.
#include "platform/canvas/RasterImage.h"

#include <stdexcept>

namespace orvane::canvas {
namespace {

bool sizeWithinLimits(std::int32_t width, std::int32_t height) {
    return width >= 0 && height >= 0 && width <= RasterImage::kMaxSide &&
           height <= RasterImage::kMaxSide &&
           std::int64_t(width) * height <= RasterImage::kMaxPixels;
}

}  // namespace

RasterImage::RasterImage(std::int32_t w, std::int32_t h, std::uint32_t fill) {
    if (!sizeWithinLimits(w, h)) throw std::invalid_argument("picture size out of range");
    width = w;
    height = h;
    pixels.assign(std::size_t(w) * std::size_t(h), fill);
}

bool RasterImage::isValid() const {
    return sizeWithinLimits(width, height) &&
           pixels.size() == std::size_t(width) * std::size_t(height);
}

}  // namespace orvane::canvas
