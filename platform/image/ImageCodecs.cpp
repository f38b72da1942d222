// ImageCodecs.cpp: the BMP file wrapper around the bitmap rows of Dib.cpp, and the public
// entry points of the icon and JPEG codecs.
#include "platform/image/ImageCodecs.h"

#include "platform/image/ByteIo_p.h"
#include "platform/image/Dib_p.h"
#include "platform/image/Ico_p.h"
#include "platform/image/Jpeg_p.h"

#include <stdexcept>
#include <string>

namespace orvane::image {
namespace {

constexpr std::size_t kBmpFileHeaderSize = 14;

// Encoders reject images of unacceptable size, or that fail isValid, with an error of their own
// format.
void requireDrawable(const canvas::RasterImage& image, ImageError (*error)(std::string)) {
    if (!isAcceptableImageSize(image.width, image.height) || !image.isValid())
        throw error("the image to write is empty or has an unacceptable size");
}

}  // namespace

canvas::RasterImage decodeBmp(std::span<const std::uint8_t> file) {
    detail::ByteReader reader(file, &ImageError::invalidBitmap);
    // A file too short for "BM" fails inside the reader itself.
    if (reader.u8() != 'B' || reader.u8() != 'M')
        reader.fail("the file does not start with \"BM\"");
    reader.skip(8);  // file size and reserved words: often wrong, never needed
    const std::uint32_t bitsOffset = reader.u32();
    const detail::DibHeader header = detail::readDibHeader(reader);
    // Writers disagree on the offset; one that points into the headers is taken to mean "right
    // after them".
    std::size_t start = reader.position();
    // An offset past the headers is honoured when it lies within the file. An offset of 0, for
    // example, points into the headers, so the pixels are read from the reader's position.
    if (bitsOffset >= start) {
        if (bitsOffset > file.size()) reader.fail("the pixel data offset points past the end");
        start = bitsOffset;
    }
    return detail::decodeDibBits(header, file.subspan(start), &ImageError::invalidBitmap);
}

std::vector<std::uint8_t> bmpFileFromPackedDib(std::span<const std::uint8_t> dib) {
    detail::ByteReader reader(dib, &ImageError::invalidBitmap);
    const detail::DibHeader header = detail::readDibHeader(reader);
    const std::size_t fileSize = kBmpFileHeaderSize + dib.size();
    // The file size field is 32-bit, so larger bitmaps cannot be wrapped.
    if (fileSize > 0xFFFFFFFF) reader.fail("the bitmap is too large for a BMP file");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(fileSize);
    detail::ByteWriter out(bytes);
    out.u8('B');
    out.u8('M');
    out.u32(static_cast<std::uint32_t>(fileSize));
    out.u32(0);
    // The pixel data offset is written as the 14-byte file header plus the info header size read
    // from the bitmap.
    out.u32(static_cast<std::uint32_t>(kBmpFileHeaderSize + header.infoSize));
    bytes.insert(bytes.end(), dib.begin(), dib.end());
    return bytes;
}

std::vector<std::uint8_t> encodeBmp(const canvas::RasterImage& image, int bitsPerPixel) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        throw std::invalid_argument("BMP files are written with 24 or 32 bits a pixel, not " +
                                    std::to_string(bitsPerPixel));
    // The bit depth is checked first, so a wrong depth throws std::invalid_argument even for a bad
    // image.
    requireDrawable(image, &ImageError::invalidBitmap);
    std::vector<std::uint8_t> bytes;
    detail::ByteWriter out(bytes);
    out.u8('B');
    out.u8('M');
    out.u32(0);  // file size, patched below
    out.u32(0);
    // 54 bytes: the file header plus a 40-byte info header, with no palette before the pixels.
    out.u32(static_cast<std::uint32_t>(kBmpFileHeaderSize + 40));
    detail::writeDib(out, image, bitsPerPixel);
    // The file size sits at byte 2, just after "BM".
    out.patchU32(2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

canvas::RasterImage decodeIco(std::span<const std::uint8_t> file) {
    return detail::decodeIco(file);
}

std::vector<std::uint8_t> encodeIco(const canvas::RasterImage& image) {
    // The size check here covers every image; detail::encodeIco then narrows the sides to
    // kMaxIconSide.
    requireDrawable(image, &ImageError::invalidIcon);
    return detail::encodeIco(image);
}

canvas::RasterImage decodeJpeg(std::span<const std::uint8_t> file) {
    return detail::decodeJpeg(file);
}

std::vector<std::uint8_t> encodeJpeg(const canvas::RasterImage& image, int quality) {
    // An out-of-range quality throws std::invalid_argument before the image is looked at.
    if (quality < 1 || quality > 100)
        throw std::invalid_argument("JPEG quality must be between 1 and 100, not " +
                                    std::to_string(quality));
    requireDrawable(image, &ImageError::invalidJpeg);
    return detail::encodeJpeg(image, quality);
}

}  // namespace orvane::image
