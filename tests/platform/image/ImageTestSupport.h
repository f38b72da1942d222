// ImageTestSupport.h: small writers that build the image files the tests read (BMP variants,
// 16-bit and enhanced metafiles, JPEG in colour spaces our writer does not produce), and pixel
// helpers for pictures drawn on a Qt image canvas.
#pragma once

#include "platform/canvas/RasterImage.h"

#include <QImage>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvane::image::testing {

// Little-endian field appender.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& u8(unsigned v);
    Bytes& u16(unsigned v);
    Bytes& i16(int v) { return u16(static_cast<std::uint16_t>(v)); }
    Bytes& u32(std::uint32_t v);
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& append(const std::vector<std::uint8_t>& more);
};

// A BMP file with a 40-byte info header. `height` < 0 stores the rows top-down; `palette`
// holds 0xRRGGBB colours; `masks` (red, green, blue) follow the header for bit fields.
std::vector<std::uint8_t> bmpFile(int width, int height, int bitCount, std::uint32_t compression,
                                  const std::vector<std::uint32_t>& palette,
                                  const std::vector<std::uint8_t>& bits,
                                  const std::vector<std::uint32_t>& masks = {});

// A packed 24-bit bottom-up bitmap (info header and rows) of `pixels` 0xRRGGBB, row by row from
// the top.
std::vector<std::uint8_t> packedDib24(int width, int height,
                                      const std::vector<std::uint32_t>& pixels);

// A 16-bit metafile: records of 16-bit parameter words, with or without a placeable header.
class WmfWriter {
public:
    // Placeable with this bounding box and units per inch; or plain when `placeable` is false.
    WmfWriter(bool placeable, int left, int top, int right, int bottom, int unitsPerInch = 1440);
    WmfWriter& record(std::uint16_t function, std::initializer_list<int> words);
    WmfWriter& record(std::uint16_t function, const std::vector<std::uint8_t>& parameters);
    // Appends raw bytes where a record would go (damaged framing).
    WmfWriter& raw(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> finish(int objectCount = 8);

private:
    bool placeable_;
    int box_[4];
    int unitsPerInch_;
    std::vector<std::uint8_t> records_;
};

// An enhanced metafile whose frame is `frame` hundredths of a millimetre, on a reference
// device of 1000 x 1000 pixels and 100 x 100 mm (so 10 hundredths of a millimetre a pixel).
class EmfWriter {
public:
    EmfWriter(int left, int top, int right, int bottom);
    EmfWriter& record(std::uint32_t type, const std::vector<std::uint8_t>& parameters);
    EmfWriter& record(std::uint32_t type, std::initializer_list<std::int32_t> values);
    std::vector<std::uint8_t> finish(int handleCount = 8);

private:
    int frame_[4];
    std::vector<std::uint8_t> records_;
    std::uint32_t recordCount_ = 0;
};

// UTF-16LE bytes of ASCII text, padded to a multiple of four bytes.
std::vector<std::uint8_t> utf16Padded(const std::string& ascii);

// A picture with a smooth colour gradient and, when `withAlpha`, varying alpha.
canvas::RasterImage gradient(int width, int height, bool withAlpha = false);

// Largest difference of any colour channel between two pictures of the same size.
int largestChannelDifference(const canvas::RasterImage& a, const canvas::RasterImage& b);

// "#rrggbb" of a QImage pixel (readable in failures).
std::string rgbAt(const QImage& image, int x, int y);
// A white 32-bit image.
QImage whiteImage(int width, int height);

enum class JpegColorSpace { Grayscale, Rgb, InvertedCmyk };
// A JPEG of a solid 16 x 16 colour 0xRRGGBB made directly with libjpeg.
std::vector<std::uint8_t> libjpegFile(JpegColorSpace space, std::uint32_t rgb, bool progressive);

}  // namespace orvane::image::testing
