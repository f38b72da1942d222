// ImageLimits.h: the bounds every reader of the image layer keeps, so that a damaged or hostile
// file gives an ImageError instead of exhausting memory or time.
#pragma once

#include "platform/canvas/RasterImage.h"

#include <cstddef>
#include <cstdint>

namespace orvane::image {

// Largest width or height of a decoded image, in pixels: what a canvas can draw.
inline constexpr std::int64_t kMaxImageDimension = canvas::RasterImage::kMaxSide;
// Largest number of pixels of a decoded image: 512 MB of 32-bit pixels, half of what a canvas
// could hold, since a picture file that large is far beyond any report's need.
inline constexpr std::int64_t kMaxImagePixels = (512ll * 1024 * 1024) / 4;
static_assert(kMaxImagePixels <= canvas::RasterImage::kMaxPixels);
// Largest picture file the layer accepts, in bytes.
inline constexpr std::size_t kMaxPictureBytes = 64u * 1024u * 1024u;
// Largest number of records a metafile player plays before it stops.
inline constexpr std::size_t kMaxMetafileRecords = 1'000'000;
// Largest object table a metafile may ask for (handles it may hold at once).
inline constexpr std::size_t kMaxMetafileObjects = 4096;
// Largest number of points of one polygon or polyline, and of polygons in one record.
inline constexpr std::size_t kMaxMetafilePoints = 1'000'000;
inline constexpr std::size_t kMaxMetafilePolygons = 65536;

// True when an image of this size may be decoded.
constexpr bool isAcceptableImageSize(std::int64_t width, std::int64_t height) noexcept {
    return width > 0 && height > 0 && width <= kMaxImageDimension && height <= kMaxImageDimension &&
           width * height <= kMaxImagePixels;
}

}  // namespace orvane::image
