// Dib.cpp: device-independent bitmap rows: the info block, uncompressed rows of every depth,
// bit fields, RLE4 and RLE8, icon masks; and 24/32-bit rows for writing.
#include "platform/image/Dib_p.h"

#include <algorithm>
#include <bit>
#include <string>

namespace orvane::image::detail {
namespace {

// The header size picks the layout: 12 is the core layout with 16-bit dimensions and 3-byte
// palette entries, while any size from 40 through 124 is read as the info layout, and
// readDibHeader rejects every other size.
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestHeaderSize = 124;  // BITMAPV5HEADER
// Compression codes for embedded JPEG or PNG data, which readDibHeader refuses by name before its
// general check for unknown codes.
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;

// These are the only depths readDibHeader accepts; decodeDibBits sends 8 bits or fewer to the
// palette path and the rest to the direct path.
bool isKnownBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// One colour channel described by a bit mask, scaled to 0..255.
class MaskChannel {
public:
    // The shift is the number of zero bits below the mask, and the width is the run of ones above
    // them, capped at 16. For example, mask 0x03E0 gives shift 5 and width 5. A mask with a gap
    // counts only its lowest run, so extract clamps larger values.
    explicit MaskChannel(std::uint32_t mask) : mask_(mask) {
        if (mask == 0) return;
        shift_ = std::countr_zero(mask);
        bits_ = std::min(std::countr_one(mask >> shift_), 16);
    }
    bool present() const { return mask_ != 0; }
    // A zero mask returns before maximum could be 0. Widths of 8 or more keep the top 8 bits.
    // Narrower widths scale with rounding: a 5-bit value 31 gives (31*255+15)/31 = 255, and 16
    // gives (4080+15)/31 = 132.
    std::uint32_t extract(std::uint32_t pixel) const {
        if (mask_ == 0) return 0;
        const std::uint32_t value = (pixel & mask_) >> shift_;
        const std::uint32_t maximum = (1u << bits_) - 1;
        const std::uint32_t clipped = std::min(value, maximum);
        return bits_ >= 8 ? clipped >> (bits_ - 8) : (clipped * 255 + maximum / 2) / maximum;
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
};

// An index past the palette, such as index 5 in a 2-entry palette, gives kOpaque instead of
// reading out of range.
std::uint32_t paletteColour(const DibHeader& header, unsigned index) {
    return index < header.palette.size() ? header.palette[index] : kOpaque;
}

// Row y of the image (0 = top) is stored as row `storedRow` of the data.
int storedRowOf(const DibHeader& header, int y) {
    // In bottom-up data the last stored row is the top one. For height 4, y 0 maps to stored row
    // 3.
    return header.topDown ? y : header.height - 1 - y;
}

// Pixels are packed from the high bits of each byte. For 4-bit data, x 3 is in byte 1 at slot 1,
// so shift = 8-4*2 = 0, the low nibble. For 1-bit data, x 0 uses shift 7. The caller has already
// checked that stride*height bytes are present.
void decodeIndexedRows(const DibHeader& header, std::span<const std::uint8_t> bits,
                       RasterImage& out) {
    const std::size_t stride = header.rowStride();
    const int depth = header.bitCount;
    const unsigned perByte = 8u / static_cast<unsigned>(depth);
    const unsigned valueMask = (1u << depth) - 1;
    for (int y = 0; y < header.height; ++y) {
        const std::uint8_t* source =
            bits.data() + static_cast<std::size_t>(storedRowOf(header, y)) * stride;
        std::uint32_t* target = rowOf(out, y);
        for (int x = 0; x < header.width; ++x) {
            const unsigned byte = source[static_cast<unsigned>(x) / perByte];
            const unsigned slot = static_cast<unsigned>(x) % perByte;
            const unsigned shift = 8u - static_cast<unsigned>(depth) * (slot + 1);
            target[x] = paletteColour(header, (byte >> shift) & valueMask);
        }
    }
}

// Each pixel's bytes are assembled little-endian into one value and split by four MaskChannels.
void decodeDirectRows(const DibHeader& header, std::span<const std::uint8_t> bits, RasterImage& out,
                      ErrorFactory error) {
    const std::size_t stride = header.rowStride();
    const bool bitfields =
        header.compression == kBiBitfields || header.compression == kBiAlphaBitfields;
    std::uint32_t masks[4] = {header.masks[0], header.masks[1], header.masks[2], header.masks[3]};
    // Without bit fields the masks from the header are replaced. 16 bits means 5-5-5 with no
    // alpha, 24 bits means 8-8-8, and only 32 bits adds an alpha byte.
    if (!bitfields) {
        if (header.bitCount == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
            masks[3] = 0;
        } else {
            masks[0] = 0x00FF0000;
            masks[1] = 0x0000FF00;
            masks[2] = 0x000000FF;
            masks[3] = header.bitCount == 32 ? 0xFF000000 : 0;
        }
    } else if (header.bitCount != 16 && header.bitCount != 32) {
        throw error("bit fields are given for a depth other than 16 or 32 bits");
    }
    const MaskChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    const int bytesPerPixel = header.bitCount / 8;
    bool anyAlpha = false;
    for (int y = 0; y < header.height; ++y) {
        const std::uint8_t* source =
            bits.data() + static_cast<std::size_t>(storedRowOf(header, y)) * stride;
        std::uint32_t* target = rowOf(out, y);
        for (int x = 0; x < header.width; ++x) {
            const std::uint8_t* p = source + static_cast<std::size_t>(x) * bytesPerPixel;
            std::uint32_t value = 0;
            for (int i = 0; i < bytesPerPixel; ++i)
                value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
            // anyAlpha records whether any pixel has a nonzero alpha; the fix-up after the loop
            // depends on it.
            const std::uint32_t a = alpha.present() ? alpha.extract(value) : 255;
            anyAlpha = anyAlpha || a != 0;
            target[x] = makeArgb(a, red.extract(value), green.extract(value), blue.extract(value));
        }
    }
    // Most writers leave the fourth byte of uncompressed 32-bit rows zero: such an image is
    // opaque, not invisible.
    if (alpha.present() && !anyAlpha)
        for (std::uint32_t& pixel : out.pixels) pixel |= kOpaque;
}

// RLE4 and RLE8: runs and escapes, decoded into palette indexes. A run that leaves its row or a
// stream that ends before the image is complete is an error; pixels the stream skips keep
// palette entry 0.
void decodeRunLengthRows(const DibHeader& header, std::span<const std::uint8_t> bits,
                         RasterImage& out, ErrorFactory error) {
    // Indexes are gathered in stored order (row 0 at the bottom), starting at 0. They are
    // converted to colours only once the stream is complete, because moves may jump anywhere
    // ahead.
    const bool fourBit = header.compression == kBiRle4;
    std::vector<std::uint8_t> indexes(static_cast<std::size_t>(header.width) * header.height, 0);
    ByteReader reader(bits, error);
    long x = 0, y = 0;  // y counts stored rows, that is from the bottom
    const long width = header.width, height = header.height;
    // put checks bounds per pixel, so a run may end exactly at the row's end but never past it.
    auto put = [&](unsigned index) {
        if (x >= width || y >= height) throw error("a compressed run leaves the image");
        indexes[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(index);
        ++x;
    };
    bool finished = false;
    while (!finished) {
        // A stream that stops after its last end-of-row, with y already at height, is accepted
        // without its end-of-bitmap marker.
        if (reader.remaining() < 2) {
            if (y >= height) break;  // every row given, only the end marker missing
            throw error("the compressed data ends early");
        }
        const unsigned count = reader.u8();
        const unsigned value = reader.u8();
        if (count > 0) {
            // In RLE4 a run alternates the two nibbles of its value: count 5 with value 0x12 gives
            // 1,2,1,2,1.
            for (unsigned i = 0; i < count; ++i)
                put(fourBit ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        switch (value) {
        case 0:  // end of row
            x = 0;
            // y may go past height here; any later pixel is refused by put.
            ++y;
            break;
        case 1:  // end of bitmap
            finished = true;
            break;
        case 2: {  // move right and up
            const unsigned dx = reader.u8();
            const unsigned dy = reader.u8();
            x += dx;
            y += dy;
            // Landing at x == width is allowed, and so is y == height with x 0, which is just past
            // the last pixel.
            if (x > width || y > height || (y == height && x > 0))
                throw error("a compressed move leaves the image");
            break;
        }
        default: {  // literal pixels, padded to a 16-bit boundary
            // For example, 5 RLE4 pixels take (5+1)/2 = 3 bytes. That is odd, so one padding byte
            // follows, and it is skipped only if present.
            const unsigned literalBytes = fourBit ? (value + 1) / 2 : value;
            const auto literal = reader.bytes(literalBytes);
            for (unsigned i = 0; i < value; ++i)
                put(fourBit ? ((i % 2 == 0) ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F)
                            : literal[i]);
            if (literalBytes % 2 != 0) reader.skip(std::min<std::size_t>(1, reader.remaining()));
            break;
        }
        }
    }
    // Stored row height-1-row becomes image row row; top-down RLE was already refused by
    // readDibHeader.
    for (int row = 0; row < header.height; ++row) {
        const std::uint8_t* source =
            indexes.data() + static_cast<std::size_t>(header.height - 1 - row) * header.width;
        std::uint32_t* target = rowOf(out, row);
        for (int column = 0; column < header.width; ++column)
            target[column] = paletteColour(header, source[column]);
    }
}

}  // namespace

// For example, width 10 at 4 bits is 40 bits, (40+31)/32 = 2 words = 8 bytes; width 3 at 24 bits
// is 72 bits, which rounds up to 12 bytes.
std::size_t DibHeader::rowStride() const noexcept {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32) * 4;
}

DibHeader readDibHeader(ByteReader& reader, bool iconLayout) {
    const std::size_t start = reader.position();
    DibHeader header;
    header.headerSize = reader.u32();
    std::int64_t width = 0, height = 0;
    std::uint32_t colorsUsed = 0;
    bool tripletPalette = false;
    if (header.headerSize == kCoreHeaderSize) {
        width = reader.u16();
        height = reader.i16();
        reader.u16();  // planes
        header.bitCount = reader.u16();
        tripletPalette = true;
    } else if (header.headerSize >= kInfoHeaderSize && header.headerSize <= kLargestHeaderSize) {
        width = reader.i32();
        height = reader.i32();
        reader.u16();  // planes
        header.bitCount = reader.u16();
        header.compression = reader.u32();
        reader.u32();  // image size
        header.pixelsPerMetreX = reader.i32();
        header.pixelsPerMetreY = reader.i32();
        colorsUsed = reader.u32();
        reader.u32();  // important colours
        if (header.headerSize >= 52) {
            for (int i = 0; i < 3; ++i) header.masks[i] = reader.u32();
            if (header.headerSize >= 56) header.masks[3] = reader.u32();
        }
        // The seek jumps over the V4/V5 fields that were not read. This lands on the bytes after
        // the header whatever its size, and fails if the data is shorter.
        reader.seek(start + header.headerSize);
        // Only a plain 40-byte header keeps its masks after the header; larger headers carry them
        // inside, read above.
        if (header.headerSize == kInfoHeaderSize && header.compression == kBiBitfields) {
            for (int i = 0; i < 3; ++i) header.masks[i] = reader.u32();
        } else if (header.headerSize == kInfoHeaderSize &&
                   header.compression == kBiAlphaBitfields) {
            for (int i = 0; i < 4; ++i) header.masks[i] = reader.u32();
        }
    } else {
        reader.fail("the bitmap header has an unknown size (" + std::to_string(header.headerSize) +
                    ")");
    }

    if (!isKnownBitCount(header.bitCount))
        reader.fail("unsupported colour depth of " + std::to_string(header.bitCount) + " bits");
    if (header.compression == kBiJpeg || header.compression == kBiPng)
        reader.fail("bitmaps holding JPEG or PNG data are not supported");
    if (header.compression > kBiAlphaBitfields)
        reader.fail("unknown compression " + std::to_string(header.compression));
    if ((header.compression == kBiRle8 && header.bitCount != 8) ||
        (header.compression == kBiRle4 && header.bitCount != 4))
        reader.fail("the compression does not match the colour depth");

    // A negative height marks top-down rows.
    header.topDown = height < 0;
    if (height < 0) height = -height;
    if (iconLayout) height /= 2;
    if (header.topDown && (header.compression == kBiRle4 || header.compression == kBiRle8))
        reader.fail("a compressed bitmap cannot be stored top-down");
    // The size is checked in 64 bits before being narrowed to int, so huge or negative values
    // cannot wrap.
    if (!isAcceptableImageSize(width, height))
        reader.fail("unacceptable image size " + std::to_string(width) + " x " +
                    std::to_string(height));
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);

    // A count of 0 at 8 bits or less means the full 2^bits entries. Deeper images read a palette
    // only if colorsUsed says so.
    std::uint64_t storedEntries = colorsUsed;
    if (storedEntries == 0 && header.bitCount <= 8) storedEntries = 1u << header.bitCount;
    const std::size_t entrySize = tripletPalette ? 3 : 4;
    // The check divides instead of multiplying, so a huge colorsUsed cannot overflow. It also
    // fails before the loop runs.
    if (storedEntries > reader.remaining() / entrySize) reader.fail("the palette ends early");
    // Only the first 256 entries are kept; the rest are still consumed so that infoSize ends after
    // them.
    const std::size_t kept = std::min<std::uint64_t>(storedEntries, 256);
    header.palette.reserve(kept);
    for (std::uint64_t i = 0; i < storedEntries; ++i) {
        const auto entry = reader.bytes(entrySize);
        // Entries are stored as blue, green, red (then a reserved byte in 4-byte entries), and
        // each becomes an opaque colour.
        if (i < kept) header.palette.push_back(makeArgb(255, entry[2], entry[1], entry[0]));
    }
    // infoSize is where the pixel rows of a packed bitmap begin.
    header.infoSize = reader.position() - start;
    return header;
}

RasterImage decodeDibBits(const DibHeader& header, std::span<const std::uint8_t> bits,
                          ErrorFactory error) {
    RasterImage out(header.width, header.height);
    // Dots per metre times 0.0254 gives dots per inch, so 3780 becomes about 96.01.
    if (header.pixelsPerMetreX > 0 && header.pixelsPerMetreY > 0) {
        out.dpiX = header.pixelsPerMetreX * 0.0254;
        out.dpiY = header.pixelsPerMetreY * 0.0254;
    }
    // A compressed stream has no fixed length, so its bounds are checked while decoding instead of
    // by stride.
    if (header.compression == kBiRle4 || header.compression == kBiRle8) {
        decodeRunLengthRows(header, bits, out, error);
        return out;
    }
    // The product is taken in 64 bits so that a large stride times height cannot wrap before the
    // comparison.
    const std::uint64_t needed = static_cast<std::uint64_t>(header.rowStride()) * header.height;
    if (bits.size() < needed) throw error("the pixel data ends early");
    if (header.bitCount <= 8) decodeIndexedRows(header, bits, out);
    else decodeDirectRows(header, bits, out, error);
    return out;
}

RasterImage decodePackedDib(std::span<const std::uint8_t> data, ErrorFactory error) {
    ByteReader reader(data, error);
    const DibHeader header = readDibHeader(reader);
    return decodeDibBits(header, data.subspan(header.infoSize), error);
}

RasterImage decodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                      ErrorFactory error, bool* storedBottomUp) {
    ByteReader reader(info, error);
    const DibHeader header = readDibHeader(reader);
    // storedBottomUp is written before the pixels are decoded, so it is set even if decoding later
    // throws.
    if (storedBottomUp) *storedBottomUp = !header.topDown;
    return decodeDibBits(header, bits, error);
}

RasterImage decodeIconDib(std::span<const std::uint8_t> data, ErrorFactory error) {
    ByteReader reader(data, error);
    const DibHeader header = readDibHeader(reader, true);
    if (header.compression != kBiRgb && header.compression != kBiBitfields)
        throw error("an icon image must not be compressed");
    const auto bits = data.subspan(header.infoSize);
    RasterImage out = decodeDibBits(header, bits, error);

    // The alpha check runs after decodeDirectRows has made an all-zero alpha byte opaque. A 32-bit
    // icon with an empty alpha byte therefore falls through to its mask.
    const bool ownAlpha =
        header.bitCount == 32 && std::any_of(out.pixels.begin(), out.pixels.end(),
                                             [](std::uint32_t p) { return (p >> 24) != 0xFF; });
    if (ownAlpha) return out;
    // The transparency mask follows the colour rows: 1 bit a pixel, 1 meaning transparent. An
    // icon without a complete mask is drawn opaque.
    const std::size_t colourBytes = header.rowStride() * header.height;
    const std::size_t maskStride = ((static_cast<std::size_t>(header.width) + 31) / 32) * 4;
    // The subtraction cannot wrap, since decodeDibBits already required at least colourBytes. For
    // example, width 20 gives mask rows of (20+31)/32*4 = 4 bytes.
    if (bits.size() - colourBytes < maskStride * header.height) return out;
    const std::uint8_t* mask = bits.data() + colourBytes;
    for (int y = 0; y < header.height; ++y) {
        const std::uint8_t* maskRow =
            mask + static_cast<std::size_t>(storedRowOf(header, y)) * maskStride;
        std::uint32_t* target = rowOf(out, y);
        for (int x = 0; x < header.width; ++x)
            if ((maskRow[x / 8] >> (7 - x % 8)) & 1) target[x] = 0;
    }
    return out;
}

void writeDib(ByteWriter& out, const RasterImage& pixels, int bitCount, int heightFactor) {
    // This uses the same 4-byte-aligned stride as DibHeader::rowStride.
    const std::size_t stride = ((static_cast<std::size_t>(pixels.width) * bitCount + 31) / 32) * 4;
    out.u32(kInfoHeaderSize);
    out.i32(pixels.width);
    // For icons the height is doubled to cover the mask rows, but the image-size field below
    // counts only the colour rows.
    out.i32(pixels.height * heightFactor);
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(bitCount));
    out.u32(kBiRgb);
    out.u32(static_cast<std::uint32_t>(stride * pixels.height));
    out.i32(3780);  // 96 dots per inch, in dots per metre
    out.i32(3780);
    // A colour count of 0 (and 0 important colours) means there is no palette, as 24 and 32 bits
    // need none.
    out.u32(0);
    out.u32(0);
    // For example, width 3 at 24 bits gives stride 12 and 3 padding bytes; 32-bit rows never need
    // padding.
    const std::size_t padding = stride - static_cast<std::size_t>(pixels.width) * (bitCount / 8);
    for (int y = pixels.height - 1; y >= 0; --y) {
        const std::uint32_t* row = rowOf(pixels, y);
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t p = row[x];
            // The 0xAARRGGBB pixel is written low byte first, which gives blue, green, red, then
            // alpha, the byte order readers expect.
            out.u8(static_cast<std::uint8_t>(p));
            out.u8(static_cast<std::uint8_t>(p >> 8));
            out.u8(static_cast<std::uint8_t>(p >> 16));
            if (bitCount == 32) out.u8(static_cast<std::uint8_t>(p >> 24));
        }
        out.zeros(padding);
    }
}

}  // namespace orvane::image::detail
