// RasterRows_p.h: helpers the codecs share for the pixels they decode into and encode from,
// canvas::RasterImage: rows top to bottom, each pixel 0xAARRGGBB with straight alpha.
#pragma once

#include "platform/canvas/RasterImage.h"
#include "platform/image/ImageLimits.h"

#include <cstdint>

namespace orvane::image::detail {

using canvas::RasterImage;

inline constexpr std::uint32_t kOpaque = 0xFF000000u;

inline std::uint32_t* rowOf(RasterImage& image, int y) noexcept {
    return image.pixels.data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
}
inline const std::uint32_t* rowOf(const RasterImage& image, int y) noexcept {
    return image.pixels.data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
}

constexpr std::uint32_t makeArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g,
                                 std::uint32_t b) noexcept {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace orvane::image::detail
