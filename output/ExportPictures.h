// ExportPictures.h: pictures as the export filters write them. The RTF and HTML documents carry
// bitmaps (and HTML also JPEG images); a picture of another kind (an icon, a metafile) is first
// drawn into a bitmap of its natural size, so that every picture a report shows reaches the
// document as a valid image.
#pragma once

#include "platform/image/Picture.h"

#include <cstdint>
#include <vector>

namespace orvane {

// The picture as a bitmap file: a bitmap's own bytes, any other picture drawn on white at its
// natural size and encoded as a bitmap. Empty for an empty picture or one without a size.
std::vector<std::uint8_t> BitmapFileOf(const image::Picture& picture);

}  // namespace orvane
