// Ico_p.h: icon files: reading the best image of the directory, writing one 32-bit image.
//
// The best image is the largest, then the deepest; when it cannot be decoded the next best is
// tried. Images are bitmaps with a transparency mask (Dib_p.h) or PNG data (decoded by Qt).
// Not here: cursors' hot spots (a cursor file reads as an icon), animated cursors.
#pragma once

#include "platform/image/RasterRows_p.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::image::detail {

// Icons written by encodeIco are at most this wide and high.
inline constexpr int kMaxIconSide = 256;

RasterImage decodeIco(std::span<const std::uint8_t> data);

// One 32-bit image with its alpha, and a mask transparent where alpha is 0.
std::vector<std::uint8_t> encodeIco(const RasterImage& pixels);

}  // namespace orvane::image::detail
