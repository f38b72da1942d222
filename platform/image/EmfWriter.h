// EmfWriter.h: writes a picture as an enhanced metafile, so that a drawing made as pixels can
// be kept where a stored format asks for an enhanced metafile.
//
// The metafile holds three records: the header (with a 96-dpi reference device whose frame is
// the given size in its pixels), one stretch-bitmap record drawing the picture as a 32-bit
// device-independent bitmap over the whole frame, and the end-of-file record. Players stretch
// the frame into their target, so a picture of more pixels than the frame stays sharp when the
// metafile is drawn larger.
//
//     std::vector<std::uint8_t> bytes = writeEnhancedMetafile(image, 200, 120);
//     WindowsMetafile::fromBytes(bytes).play(canvas, target);
//
// Not here: recording drawing calls as metafile records, reading and playing metafiles
// (WindowsMetafile.h).
#pragma once

#include "platform/canvas/RasterImage.h"

#include <cstdint>
#include <vector>

namespace orvane::image {

// The metafile of `picture` drawn over a frame of `frameWidth` x `frameHeight` pixels of a
// 96-dpi device. Throws std::invalid_argument for a null or invalid picture or a frame side
// below 1, ImageError ("Picture is too large") when the metafile would exceed what pictures
// may hold (ImageLimits.h).
std::vector<std::uint8_t> writeEnhancedMetafile(const canvas::RasterImage& picture,
                                                std::int32_t frameWidth, std::int32_t frameHeight);

}  // namespace orvane::image
