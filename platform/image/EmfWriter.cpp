// EmfWriter.cpp: the header, stretch-bitmap and end-of-file records of an enhanced metafile.
#include "platform/image/EmfWriter.h"

#include "platform/image/ByteIo_p.h"
#include "platform/image/Dib_p.h"
#include "platform/image/ImageError.h"
#include "platform/image/ImageLimits.h"

#include <cmath>
#include <stdexcept>

namespace orvane::image {
namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrStretchDiBits = 81;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520u;  // " EMF"
constexpr std::uint32_t kEnhancedVersion = 0x00010000u;
constexpr std::uint32_t kHeaderSize = 108;  // with the pixel format and micrometre fields
constexpr std::uint32_t kStretchDiBitsFixedSize = 80;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kEofSize = 20;
constexpr std::uint32_t kDibRgbColors = 0;
constexpr std::uint32_t kSourceCopy = 0x00CC0020u;
// The reference device: 960 pixels on 254 mm, 96 pixels an inch exactly.
constexpr std::int32_t kDevicePixels = 960;
constexpr std::int32_t kDeviceMillimetres = 254;

// Hundredths of a millimetre of `pixels` on the reference device.
std::int32_t himetric(std::int32_t pixels) {
    return static_cast<std::int32_t>(
        std::lround(static_cast<double>(pixels) * kDeviceMillimetres * 100 / kDevicePixels));
}

}  // namespace

std::vector<std::uint8_t> writeEnhancedMetafile(const canvas::RasterImage& picture,
                                                std::int32_t frameWidth, std::int32_t frameHeight) {
    if (picture.isNull() || !picture.isValid())
        throw std::invalid_argument("writeEnhancedMetafile: the picture is empty or invalid");
    if (frameWidth < 1 || frameHeight < 1 || frameWidth > kMaxImageDimension ||
        frameHeight > kMaxImageDimension)
        throw std::invalid_argument("writeEnhancedMetafile: the frame is empty or too large");
    const std::uint64_t bitsSize = std::uint64_t{4} * static_cast<std::uint64_t>(picture.width) *
                                   static_cast<std::uint64_t>(picture.height);
    const std::uint64_t total =
        kHeaderSize + kStretchDiBitsFixedSize + kInfoHeaderSize + bitsSize + kEofSize;
    if (total > kMaxPictureBytes)
        throw ImageError::tooLarge("the metafile of the picture would be too large");
    const auto bitsRecordSize =
        static_cast<std::uint32_t>(kStretchDiBitsFixedSize + kInfoHeaderSize + bitsSize);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(total));
    detail::ByteWriter out(bytes);

    // Header: bounds in device pixels (inclusive), frame in hundredths of a millimetre.
    out.u32(kEmrHeader);
    out.u32(kHeaderSize);
    out.i32(0);
    out.i32(0);
    out.i32(frameWidth - 1);
    out.i32(frameHeight - 1);
    out.i32(0);
    out.i32(0);
    out.i32(himetric(frameWidth));
    out.i32(himetric(frameHeight));
    out.u32(kEnhancedSignature);
    out.u32(kEnhancedVersion);
    out.u32(static_cast<std::uint32_t>(total));
    out.u32(3);  // records
    out.u16(1);  // handles: the reserved handle zero only
    out.u16(0);
    out.u32(0);  // no description
    out.u32(0);
    out.u32(0);  // no palette
    out.i32(kDevicePixels);
    out.i32(kDevicePixels);
    out.i32(kDeviceMillimetres);
    out.i32(kDeviceMillimetres);
    out.u32(0);  // no pixel format
    out.u32(0);
    out.u32(0);  // not OpenGL
    out.i32(kDeviceMillimetres * 1000);
    out.i32(kDeviceMillimetres * 1000);

    // The picture over the whole frame.
    out.u32(kEmrStretchDiBits);
    out.u32(bitsRecordSize);
    out.i32(0);
    out.i32(0);
    out.i32(frameWidth - 1);
    out.i32(frameHeight - 1);
    out.i32(0);  // destination
    out.i32(0);
    out.i32(0);  // source rectangle
    out.i32(0);
    out.i32(picture.width);
    out.i32(picture.height);
    out.u32(kStretchDiBitsFixedSize);
    out.u32(kInfoHeaderSize);
    out.u32(kStretchDiBitsFixedSize + kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(bitsSize));
    out.u32(kDibRgbColors);
    out.u32(kSourceCopy);
    out.i32(frameWidth);
    out.i32(frameHeight);
    detail::writeDib(out, picture, 32);

    out.u32(kEmrEof);
    out.u32(kEofSize);
    out.u32(0);  // no palette entries
    out.u32(16);
    out.u32(kEofSize);
    return bytes;
}

}  // namespace orvane::image
