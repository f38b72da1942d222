// Jpeg_p.h: JPEG reading and writing through libjpeg-turbo.
//
// Reads baseline and progressive images in grayscale, RGB/YCbCr and CMYK/YCCK (inverted Adobe
// CMYK included); writes baseline YCbCr with a quality of 1 to 100. libjpeg's fatal errors
// return through setjmp/longjmp inside functions that hold no C++ objects, so nothing is leaked
// or skipped; they become ImageError ("JPEG image is not valid") with libjpeg's own message.
// Sizes beyond ImageLimits.h and streams of more than kMaxJpegScans scans are refused.
#pragma once

#include "platform/image/RasterRows_p.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::image::detail {

inline constexpr int kMaxJpegScans = 1000;

RasterImage decodeJpeg(std::span<const std::uint8_t> data);

// Transparent pixels are blended over white, as JPEG keeps no alpha. `quality` 1..100, else
// std::invalid_argument.
std::vector<std::uint8_t> encodeJpeg(const RasterImage& pixels, int quality);

}  // namespace orvane::image::detail
