// Dib_p.h: reading device-independent bitmaps, the pixel layout shared by BMP files, icons and
// the bitmap records of metafiles, and writing them for BMP files.
//
// Reads the info header (core, info, V2-V5), colour masks and palette, then 1/4/8/16/24/32-bit
// rows, bottom-up or top-down, uncompressed, RLE4, RLE8 or with bit fields. Every size is
// bounded (ImageLimits.h) and every read is checked, so damaged data gives an ImageError of the
// caller's kind. Not here: embedded JPEG or PNG bitmaps (refused), writing palettes.
#pragma once

#include "platform/image/ByteIo_p.h"
#include "platform/image/RasterRows_p.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::image::detail {

// Compression codes of a bitmap info header.
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr std::uint32_t kBiAlphaBitfields = 6;

struct DibHeader {
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // of the image (for an icon: half the stored height)
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha (bit-field layouts)
    std::vector<std::uint32_t> palette;     // opaque 0xAARRGGBB colours, at most 256
    std::size_t infoSize = 0;               // bytes of header, masks and palette together
    std::int32_t pixelsPerMetreX = 0;       // resolution; 0 when not given
    std::int32_t pixelsPerMetreY = 0;

    std::size_t rowStride() const noexcept;  // bytes of one stored row, 4-byte aligned
};

// Reads a bitmap info block (header, masks, palette) at the reader's position. `iconLayout`
// halves the stored height, as icon images store colour rows and mask rows together.
DibHeader readDibHeader(ByteReader& reader, bool iconLayout = false);

// Decodes the pixel rows `bits` described by `header`.
RasterImage decodeDibBits(const DibHeader& header, std::span<const std::uint8_t> bits,
                          ErrorFactory error);

// A packed bitmap: info block directly followed by the pixel rows.
RasterImage decodePackedDib(std::span<const std::uint8_t> data, ErrorFactory error);

// A bitmap whose info block and pixel rows are given apart (the bitmap records of metafiles).
// `storedBottomUp`, when given, learns whether the rows were stored bottom-up (source
// rectangles of metafile records count their rows from the bottom then).
RasterImage decodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                      ErrorFactory error, bool* storedBottomUp = nullptr);

// An icon image: packed bitmap of doubled height whose colour rows are followed by a 1-bit
// transparency mask. 32-bit images with alpha use their alpha and ignore the mask.
RasterImage decodeIconDib(std::span<const std::uint8_t> data, ErrorFactory error);

// Appends a 40-byte info header and the rows of `pixels`, bottom-up, uncompressed, 24 or 32
// bits a pixel (32 keeps the alpha byte). `heightFactor` 2 writes the doubled height of an
// icon image (the caller appends its mask rows).
void writeDib(ByteWriter& out, const RasterImage& pixels, int bitCount, int heightFactor = 1);

}  // namespace orvane::image::detail
