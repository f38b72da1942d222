// Ico.cpp: the icon directory, choosing and decoding its best image, and writing an icon.
#include "platform/image/Ico_p.h"

#include "platform/image/ByteIo_p.h"
#include "platform/image/Dib_p.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace orvane::image::detail {
namespace {

// A directory is a 6-byte header (reserved, type, count) followed by one 16-byte entry for each
// image.
constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
// Images whose data opens with the PNG signature go to Qt, and all others are read as icon
// bitmaps.
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct IconEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

RasterImage decodePng(std::span<const std::uint8_t> data) {
    // The size in the header chunk is checked before Qt allocates anything.
    if (data.size() < 24) throw ImageError::invalidIcon("the PNG image ends early");
    // Width and height of the PNG header chunk follow the 8-byte signature, the 4-byte chunk
    // length and the 4-byte chunk type.
    const std::int64_t width = bigEndian32(data.data() + 16);
    const std::int64_t height = bigEndian32(data.data() + 20);
    if (!isAcceptableImageSize(width, height))
        throw ImageError::invalidIcon("unacceptable PNG image size");
    QImage image;
    if (!image.loadFromData(data.data(), static_cast<int>(data.size()), "PNG") || image.isNull())
        throw ImageError::invalidIcon("the PNG image cannot be decoded");
    // Converted to 32-bit ARGB so that each scan line can be copied into a row, width × 4 bytes at
    // a time.
    image = image.convertToFormat(QImage::Format_ARGB32);
    RasterImage out(image.width(), image.height());
    for (int y = 0; y < out.height; ++y)
        std::memcpy(rowOf(out, y), image.constScanLine(y), static_cast<std::size_t>(out.width) * 4);
    return out;
}

RasterImage decodeEntry(std::span<const std::uint8_t> file, const IconEntry& entry) {
    // Compared by subtraction so that offset plus size cannot overflow 32 bits.
    if (entry.offset > file.size() || entry.size > file.size() - entry.offset)
        throw ImageError::invalidIcon("an image lies outside the file");
    const auto data = file.subspan(entry.offset, entry.size);
    if (data.size() >= sizeof kPngSignature &&
        std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0)
        return decodePng(data);
    return decodeIconDib(data, &ImageError::invalidIcon);
}

}  // namespace

RasterImage decodeIco(std::span<const std::uint8_t> data) {
    ByteReader reader(data, &ImageError::invalidIcon);
    if (reader.u16() != 0) reader.fail("the file does not start like an icon");
    const std::uint16_t type = reader.u16();
    // A type of 1 is an icon and 2 a cursor, and both are read the same way.
    if (type != 1 && type != 2) reader.fail("the file does not start like an icon");
    const std::uint16_t count = reader.u16();
    if (count == 0) reader.fail("the icon holds no image");
    // Every entry must fit in the bytes left before any entry is read.
    if (count > reader.remaining() / kDirectoryEntrySize)
        reader.fail("the icon directory ends early");

    std::vector<IconEntry> entries(count);
    for (IconEntry& entry : entries) {
        const std::uint8_t width = reader.u8();
        const std::uint8_t height = reader.u8();
        // A stored size of 0 stands for 256 pixels.
        entry.width = width == 0 ? 256 : width;
        entry.height = height == 0 ? 256 : height;
        reader.skip(4);  // colour count, reserved, planes (or a cursor's hot spot x)
        entry.bitCount = reader.u16();
        entry.size = reader.u32();
        entry.offset = reader.u32();
    }
    // Largest area first, then more bits a pixel. The stable sort keeps directory order among
    // ties, so the earlier of two equal entries is tried first.
    std::stable_sort(entries.begin(), entries.end(), [](const IconEntry& a, const IconEntry& b) {
        const long areaA = long(a.width) * a.height, areaB = long(b.width) * b.height;
        return areaA != areaB ? areaA > areaB : a.bitCount > b.bitCount;
    });
    // Only the first error, the one from the best entry, is kept and rethrown.
    std::optional<ImageError> firstError;
    for (const IconEntry& entry : entries) {
        try {
            return decodeEntry(data, entry);
        } catch (const ImageError& error) {
            if (!firstError) firstError = error;
        }
    }
    // count is at least 1, so if the loop ends, at least one decode failed and firstError is set.
    throw *firstError;
}

std::vector<std::uint8_t> encodeIco(const RasterImage& pixels) {
    if (pixels.width < 1 || pixels.height < 1 || pixels.width > kMaxIconSide ||
        pixels.height > kMaxIconSide)
        throw ImageError::invalidIcon("an icon is 1 to " + std::to_string(kMaxIconSide) +
                                      " pixels wide and high");
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    // Directory header: reserved 0, type 1 (icon), one image; then an entry with colour count 0,
    // reserved 0, one plane and 32 bits.
    out.u16(0);
    out.u16(1);
    out.u16(1);
    out.u8(static_cast<std::uint8_t>(pixels.width == 256 ? 0 : pixels.width));
    out.u8(static_cast<std::uint8_t>(pixels.height == 256 ? 0 : pixels.height));
    out.u8(0);
    out.u8(0);
    out.u16(1);
    out.u16(32);
    // The image size is not known until the bitmap and mask are written, so its field is patched
    // at the end.
    const std::size_t sizeField = out.size();
    out.u32(0);
    // The image starts right after the header and the single entry, at byte 22.
    out.u32(static_cast<std::uint32_t>(kDirectoryHeaderSize + kDirectoryEntrySize));
    const std::size_t imageStart = out.size();
    writeDib(out, pixels, 32, 2);
    // Mask rows hold one bit a pixel, padded to whole 32-bit words: a width of 10 gives 4 bytes,
    // and 33 gives 8.
    const std::size_t maskStride = ((static_cast<std::size_t>(pixels.width) + 31) / 32) * 4;
    // Mask rows are written from the bottom row up.
    for (int y = pixels.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> maskRow(maskStride, 0);
        const std::uint32_t* row = rowOf(pixels, y);
        for (int x = 0; x < pixels.width; ++x)
            if ((row[x] >> 24) == 0) maskRow[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.bytes(maskRow);
    }
    out.patchU32(sizeField, static_cast<std::uint32_t>(out.size() - imageStart));
    return bytes;
}

}  // namespace orvane::image::detail
