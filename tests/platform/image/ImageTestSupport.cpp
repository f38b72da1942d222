// ImageTestSupport.cpp: the file writers and pixel helpers of the image tests.
#include "ImageTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace orvane::image::testing {

// Keeps only the low byte of v; the wider appenders are built from this one, so every field lands
// least significant byte first.
Bytes& Bytes::u8(unsigned v) {
    data.push_back(static_cast<std::uint8_t>(v));
    return *this;
}
// Low byte first and bits above 16 are dropped: u16(0x1234) appends 0x34 then 0x12.
Bytes& Bytes::u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
// Two 16-bit halves, low half first, so u32(0x9AC6CDD7) appends D7 CD C6 9A.
Bytes& Bytes::u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
Bytes& Bytes::append(const std::vector<std::uint8_t>& more) {
    data.insert(data.end(), more.begin(), more.end());
    return *this;
}

std::vector<std::uint8_t> bmpFile(int width, int height, int bitCount, std::uint32_t compression,
                                  const std::vector<std::uint32_t>& palette,
                                  const std::vector<std::uint8_t>& bits,
                                  const std::vector<std::uint32_t>& masks) {
    // Pixel data starts after the 14-byte file header, the 40-byte info header and four bytes for
    // each mask and palette entry: two palette colours and no masks give 14 + 40 + 8 = 62.
    const std::uint32_t offset =
        14 + 40 + 4 * static_cast<std::uint32_t>(masks.size() + palette.size());
    Bytes b;
    // The file size field is the data offset plus the pixel bytes, followed by a zero reserved
    // field and the data offset.
    b.u8('B').u8('M').u32(offset + static_cast<std::uint32_t>(bits.size())).u32(0).u32(offset);
    b.u32(40).i32(width).i32(height).u16(1).u16(bitCount).u32(compression);
    // The image size is the length of `bits`, both resolutions are 2835 per metre, and the
    // colours-used count is the palette length.
    b.u32(static_cast<std::uint32_t>(bits.size()))
        .i32(2835)
        .i32(2835)
        .u32(static_cast<std::uint32_t>(palette.size()))
        .u32(0);
    for (std::uint32_t mask : masks) b.u32(mask);
    // Each 0xRRGGBB entry is stored as blue, green, red, then a zero byte: 0x112233 becomes 33 22
    // 11 00.
    for (std::uint32_t colour : palette)
        b.u8(colour & 0xFF).u8((colour >> 8) & 0xFF).u8((colour >> 16) & 0xFF).u8(0);
    // `bits` goes in unchanged, so the caller supplies any row padding and the row order that the
    // sign of `height` asks for.
    return b.append(bits).data;
}

std::vector<std::uint8_t> packedDib24(int width, int height,
                                      const std::vector<std::uint32_t>& pixels) {
    // Rows of three bytes a pixel are rounded up to a multiple of four: width 2 gives 6, padded to
    // 8; width 5 gives 15, padded to 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    Bytes b;
    // An info header with no file header in front: 24 bits, no compression, image size stride ×
    // height, and zero resolutions and colour counts.
    b.u32(40)
        .i32(width)
        .i32(height)
        .u16(1)
        .u16(24)
        .u32(0)
        .u32(stride * height)
        .i32(0)
        .i32(0)
        .u32(0)
        .u32(0);
    // The height is positive, so rows are written bottom-up: the last row of `pixels` comes first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // `pixels` is read row-major from the top and must hold width × height entries.
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            b.u8(p & 0xFF).u8((p >> 8) & 0xFF).u8((p >> 16) & 0xFF);
        }
        // Zero bytes fill each row out to the stride.
        for (int i = width * 3; i < stride; ++i) b.u8(0);
    }
    return b.data;
}

WmfWriter::WmfWriter(bool placeable, int left, int top, int right, int bottom, int unitsPerInch)
    : placeable_(placeable), box_{left, top, right, bottom}, unitsPerInch_(unitsPerInch) {}

// Each int is cast to a 16-bit word, so values outside 16 bits are cut to their low 16 bits.
WmfWriter& WmfWriter::record(std::uint16_t function, std::initializer_list<int> words) {
    Bytes parameters;
    for (int word : words) parameters.i16(word);
    return record(function, parameters.data);
}

WmfWriter& WmfWriter::record(std::uint16_t function, const std::vector<std::uint8_t>& parameters) {
    std::vector<std::uint8_t> padded = parameters;
    // Record sizes count 16-bit words, so an odd-length parameter block gets a zero byte.
    if (padded.size() % 2) padded.push_back(0);
    Bytes b;
    // The size counts three words for the 4-byte size and 2-byte function, plus the parameter
    // words: four parameter bytes give 3 + 2 = 5.
    b.u32(static_cast<std::uint32_t>(3 + padded.size() / 2)).u16(function).append(padded);
    records_.insert(records_.end(), b.data.begin(), b.data.end());
    return *this;
}

// Raw bytes are neither padded nor counted as a record; an odd count is cut by the halving in
// finish.
WmfWriter& WmfWriter::raw(const std::vector<std::uint8_t>& bytes) {
    records_.insert(records_.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<std::uint8_t> WmfWriter::finish(int objectCount) {
    Bytes b;
    if (placeable_) {
        // Key, zero handle, box as left, top, right, bottom, units per inch and a zero reserved
        // field: 20 bytes before the checksum.
        b.u32(0x9AC6CDD7)
            .u16(0)
            .i16(box_[0])
            .i16(box_[1])
            .i16(box_[2])
            .i16(box_[3])
            .u16(unitsPerInch_)
            .u32(0);
        std::uint16_t checksum = 0;
        // The checksum XORs the ten 16-bit words written so far, taken little-endian.
        for (std::size_t i = 0; i + 1 < b.data.size(); i += 2)
            checksum ^= static_cast<std::uint16_t>(b.data[i] | (b.data[i + 1] << 8));
        // This makes the placeable header 22 bytes long.
        b.u16(checksum);
    }
    // The size in words is 9 for the 18-byte header, the records, and 3 for the end record.
    const std::uint32_t words = static_cast<std::uint32_t>(9 + records_.size() / 2 + 3);
    // Type 1, a header of 9 words, version 0x0300, the total size in words, then `objectCount` as
    // the object count and zeroed fields after it.
    b.u16(1).u16(9).u16(0x0300).u32(words).u16(objectCount).u32(0).u16(0);
    b.append(records_);
    b.u32(3).u16(0);  // end record
    return b.data;
}

EmfWriter::EmfWriter(int left, int top, int right, int bottom) : frame_{left, top, right, bottom} {}

EmfWriter& EmfWriter::record(std::uint32_t type, const std::vector<std::uint8_t>& parameters) {
    Bytes b;
    // The size field is 8 header bytes plus the parameters; nothing is padded, so an odd-length
    // parameter block gives a size that is not a multiple of four.
    b.u32(type).u32(static_cast<std::uint32_t>(8 + parameters.size())).append(parameters);
    records_.insert(records_.end(), b.data.begin(), b.data.end());
    // Counted for the record total in the header.
    ++recordCount_;
    return *this;
}

EmfWriter& EmfWriter::record(std::uint32_t type, std::initializer_list<std::int32_t> values) {
    Bytes parameters;
    // Each value takes four bytes, so records built this way always have sizes that are multiples
    // of four.
    for (std::int32_t value : values) parameters.i32(value);
    return record(type, parameters.data);
}

std::vector<std::uint8_t> EmfWriter::finish(int handleCount) {
    constexpr std::uint32_t kHeaderSize = 88;
    // The total covers the 88-byte header, the records and the 20-byte end record, and it goes
    // into the header's size field.
    const std::uint32_t total = kHeaderSize + static_cast<std::uint32_t>(records_.size()) + 20;
    Bytes b;
    b.u32(1).u32(kHeaderSize);
    // Bounds are in reference pixels at 10 hundredths of a millimetre each: a frame of 10000 x
    // 5000 gives bounds of 1000 x 500.
    b.i32(frame_[0] / 10).i32(frame_[1] / 10).i32(frame_[2] / 10).i32(frame_[3] / 10);  // bounds
    b.i32(frame_[0]).i32(frame_[1]).i32(frame_[2]).i32(frame_[3]);
    // Signature, version, total bytes, and a record count that adds the header and the end record
    // to the records written.
    b.u32(0x464D4520).u32(0x10000).u32(total).u32(recordCount_ + 2).u16(handleCount).u16(0);
    b.u32(0).u32(0).u32(0);  // description, palette
    // A reference device of 1000 x 1000 pixels and 100 x 100 mm; this gives the division by 10
    // above.
    b.i32(1000).i32(1000).i32(100).i32(100);
    b.append(records_);
    // Type 14 and size 20, no palette entries, offset 16, and a final field that repeats the size
    // 20.
    b.u32(14).u32(20).u32(0).u32(16).u32(20);  // end record
    return b.data;
}

std::vector<std::uint8_t> utf16Padded(const std::string& ascii) {
    Bytes b;
    // Each character is widened to a 16-bit little-endian unit, and the result is padded: "Hi"
    // gives 4 bytes with no padding, and "Arial" gives 10 bytes padded to 12.
    for (char c : ascii) b.u16(static_cast<unsigned char>(c));
    while (b.data.size() % 4) b.u8(0);
    return b.data;
}

canvas::RasterImage gradient(int width, int height, bool withAlpha) {
    canvas::RasterImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Red runs from 0 in the first column to 255 in the last; std::max keeps a one-column
            // picture from dividing by zero, which gives r = 0.
            const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1));
            const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / std::max(1, height - 1));
            const std::uint32_t b = (r + g) / 2;
            // With alpha, the value cycles through 55 to 254 along the diagonals, so it is never 0
            // or 255.
            const std::uint32_t a = withAlpha ? 55 + (x + y) % 200 : 255;
            // Packed as 0xAARRGGBB.
            image.setPixel(x, y, (a << 24) | (r << 16) | (g << 8) | b);
        }
    return image;
}

int largestChannelDifference(const canvas::RasterImage& a, const canvas::RasterImage& b) {
    int largest = 0;
    // Only the shorter picture's length is compared, and the four shifts cover alpha as well as
    // colour.
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(int((a.pixels[i] >> shift) & 0xFF) -
                                                 int((b.pixels[i] >> shift) & 0xFF)));
    return largest;
}

std::string rgbAt(const QImage& image, int x, int y) {
    char text[8];
    // Alpha is masked off; the 8-byte buffer holds '#', six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%06x", image.pixel(x, y) & 0xFFFFFF);
    return text;
}

QImage whiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFF);
    return image;
}

std::vector<std::uint8_t> libjpegFile(JpegColorSpace space, std::uint32_t rgb, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer; its pointer and size are valid after
    // compression finishes.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    std::vector<std::uint8_t> pixel;
    switch (space) {
    case JpegColorSpace::Grayscale:
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
        // Luma weights in thousandths: pure red 0xFF0000 gives 255 × 299 / 1000 = 76.
        pixel = {static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114) / 1000)};
        break;
    case JpegColorSpace::Rgb:
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        pixel = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b)};
        break;
    case JpegColorSpace::InvertedCmyk:
        // As print software writes it: inverted ink amounts, with an Adobe marker.
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        pixel = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b), 255};
        break;
    }
    // jpeg_set_defaults reads in_color_space, so it must come after the switch.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation tables within baseline limits.
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    // One row of 16 identical pixels is used for every scanline.
    for (int x = 0; x < 16; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
    // jpeg_write_scanlines advances next_scanline, which ends the loop after 16 rows.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out first, and the buffer is then released with std::free.
    std::vector<std::uint8_t> result(buffer, buffer + size);
    std::free(buffer);
    return result;
}

}  // namespace orvane::image::testing
