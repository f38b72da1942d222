// WindowsMetafile.cpp: the headers of the three metafile formats, the frame and physical size
// they give, and playing onto a canvas through MetafilePlayback.
#include "platform/image/WindowsMetafile.h"

#include "platform/image/ByteIo_p.h"
#include "platform/image/ImageLimits.h"
#include "platform/image/MetafilePlayback_p.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane::image {
namespace {

using detail::ByteReader;

// Placeable metafiles start with this 32-bit key, read little-endian at offset 0; their header
// takes kPlaceableHeaderSize bytes before the 16-bit header.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520u;  // " EMF"
// The enhanced header must reach at least to the end of the reference size in millimetres read
// below, which ends at byte 88.
constexpr std::uint32_t kEnhancedHeaderMinimum = 88;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr double kHimetricPerInch = 2540;
constexpr double kScreenDpi = 96;
// Frames beyond this many units (or hundredths of a millimetre: 10 km) are refused as absurd.
constexpr double kMaxFrameExtent = 1e9;

// A little-endian read that gives 0 past the end, so short input never matches the nonzero values
// it is compared with.
std::uint32_t peek32(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 4 <= b.size()
               ? std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) |
                     (std::uint32_t(b[at + 2]) << 16) | (std::uint32_t(b[at + 3]) << 24)
               : 0;
}

std::uint16_t peek16(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)) : 0;
}

// Accepts type 1 or 2, a header length of 9 words, and one of two version words.
bool isWindowsHeaderAt(std::span<const std::uint8_t> b, std::size_t at) {
    const std::uint16_t type = peek16(b, at);
    return (type == 1 || type == 2) && peek16(b, at + 2) == 9 &&
           (peek16(b, at + 4) == 0x0100 || peek16(b, at + 4) == 0x0300);
}

// Clamping before lround keeps every result, even an infinite one, inside int32, since 1e9 is
// below 2^31.
std::int32_t roundToInt(double value) {
    return static_cast<std::int32_t>(
        std::lround(std::clamp(value, -kMaxFrameExtent, kMaxFrameExtent)));
}

// Reads the 16-bit header at the reader's position: the object table size and where the
// records start.
void readWindowsHeader(ByteReader& in, std::size_t& objectCount, std::size_t& recordsOffset) {
    // Offsets are counted from `start`, so the same code reads a header at 0 or after a placeable
    // header.
    const std::size_t start = in.position();
    const std::uint16_t type = in.u16();
    const std::uint16_t headerWords = in.u16();
    const std::uint16_t version = in.u16();
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        in.fail("the metafile header is damaged");
    in.u32();  // size in words: often wrong, the records end at their end record or the data's end
    objectCount = in.u16();
    // Since headerWords must be 9, the records start 18 bytes after the header: at 18 for a plain
    // metafile, and at 40 after a placeable one.
    recordsOffset = start + headerWords * 2u;
    in.seek(recordsOffset);
}

// A plain 16-bit metafile has no frame of its own: it is the window its first records set.
bool findWindow(std::span<const std::uint8_t> records, double& x, double& y, double& width,
                double& height) {
    // Scans every record up to the limit and keeps the last origin and extent it sees, not the
    // first.
    ByteReader in(records, &ImageError::invalidMetafile);
    bool haveExtent = false;
    x = y = 0;
    for (std::size_t count = 0; count < kMaxMetafileRecords && in.remaining() >= 6; ++count) {
        // The size is in 16-bit words and includes the 6-byte record header; widening to 64 bits
        // keeps the doubling of a 32-bit value from overflowing.
        const std::uint64_t size = std::uint64_t(in.u32()) * 2;
        const std::uint16_t function = in.u16();
        // Function 0, a record too small for its own header, or one longer than the remaining data
        // ends the scan; whatever was found so far still counts.
        if (function == 0 || size < 6 || size - 6 > in.remaining()) break;
        ByteReader parameters(in.bytes(static_cast<std::size_t>(size - 6)),
                              &ImageError::invalidMetafile);
        if ((function == kSetWindowOrg || function == kSetWindowExt) &&
            parameters.remaining() >= 4) {
            // The parameters are stored y before x (height before width), so the first read is the
            // second coordinate.
            const double second = parameters.i16();
            const double first = parameters.i16();
            if (function == kSetWindowOrg) {
                x = first;
                y = second;
            } else if (first != 0 && second != 0) {
                width = first;
                height = second;
                haveExtent = true;
            }
        }
    }
    return haveExtent;
}

}  // namespace

bool WindowsMetafile::startsLikeMetafile(std::span<const std::uint8_t> bytes) noexcept {
    if (peek32(bytes, 0) == kPlaceableKey) return true;
    // Enhanced: the header record's type 1 at offset 0 and the signature at offset 40.
    if (peek32(bytes, 0) == 1 && peek32(bytes, 40) == kEnhancedSignature) return true;
    return isWindowsHeaderAt(bytes, 0);
}

WindowsMetafile WindowsMetafile::fromBytes(std::vector<std::uint8_t> bytes) {
    if (bytes.size() > kMaxPictureBytes)
        throw ImageError::invalidMetafile("the metafile is too large");
    WindowsMetafile metafile;
    ByteReader in(bytes, &ImageError::invalidMetafile);
    const std::span<const std::uint8_t> all(bytes);

    if (peek32(all, 0) == kPlaceableKey) {
        metafile.format_ = MetafileFormat::Placeable;
        in.skip(6);  // key, handle
        const double left = in.i16(), top = in.i16(), right = in.i16(), bottom = in.i16();
        // Read before the seek; a value of 0 is refused just below, because it divides the
        // physical size.
        const double unitsPerInch = in.u16();
        in.seek(kPlaceableHeaderSize);
        if (unitsPerInch == 0) in.fail("the placeable header gives no units per inch");
        // min and max accept bounds given in either order.
        metafile.frameLeft_ = std::min(left, right);
        metafile.frameRight_ = std::max(left, right);
        metafile.frameTop_ = std::min(top, bottom);
        metafile.frameBottom_ = std::max(top, bottom);
        readWindowsHeader(in, metafile.objectCount_, metafile.recordsOffset_);
        // This is the physical size in hundredths of a millimetre: bounds 0..1440 at 1440 units
        // per inch give 1440 × 2540 / 1440 = 2540, which pixelSize turns into 96 pixels.
        metafile.physicalSize_ = {roundToInt((metafile.frameRight_ - metafile.frameLeft_) *
                                             kHimetricPerInch / unitsPerInch),
                                  roundToInt((metafile.frameBottom_ - metafile.frameTop_) *
                                             kHimetricPerInch / unitsPerInch)};
    } else if (peek32(all, 0) == 1 && peek32(all, 40) == kEnhancedSignature) {
        metafile.format_ = MetafileFormat::Enhanced;
        in.u32();
        const std::uint32_t headerSize = in.u32();
        // The header size must fit inside the data and cover every field read below.
        if (headerSize < kEnhancedHeaderMinimum || headerSize > bytes.size())
            in.fail("the header size is damaged");
        in.skip(16);  // bounds in device pixels
        // The frame, in hundredths of a millimetre, starting at byte 24.
        const double left = in.i32(), top = in.i32(), right = in.i32(), bottom = in.i32();
        in.skip(4 + 4 + 4 + 4);  // signature, version, size, record count
        metafile.objectCount_ = in.u16();
        in.skip(2 + 4 + 4 + 4);  // reserved, description, palette entries
        const double deviceWidth = in.i32(), deviceHeight = in.i32();
        const double millimetresWidth = in.i32(), millimetresHeight = in.i32();
        if (deviceWidth <= 0 || deviceHeight <= 0 || millimetresWidth <= 0 ||
            millimetresHeight <= 0)
            in.fail("the reference device has no size");
        if (right <= left || bottom <= top) in.fail("the frame is empty");
        // Reference pixels per hundredth of a millimetre: a device 1920 pixels wide and 508 mm
        // across gives 1920 / 50800 ≈ 0.0378.
        metafile.devicePerHimetricX_ = deviceWidth / (millimetresWidth * 100);
        metafile.devicePerHimetricY_ = deviceHeight / (millimetresHeight * 100);
        // The frame becomes reference pixels: 0..25400 at that ratio becomes 0..960.
        metafile.frameLeft_ = left * metafile.devicePerHimetricX_;
        metafile.frameRight_ = right * metafile.devicePerHimetricX_;
        metafile.frameTop_ = top * metafile.devicePerHimetricY_;
        metafile.frameBottom_ = bottom * metafile.devicePerHimetricY_;
        // The physical size stays in unscaled hundredths of a millimetre: 25400 here, which
        // pixelSize gives as 960 pixels.
        metafile.physicalSize_ = {roundToInt(right - left), roundToInt(bottom - top)};
        metafile.recordsOffset_ = 0;  // the header is a record too
    } else if (isWindowsHeaderAt(all, 0)) {
        metafile.format_ = MetafileFormat::Windows;
        readWindowsHeader(in, metafile.objectCount_, metafile.recordsOffset_);
        double x = 0, y = 0, width = 0, height = 0;
        // `width` and `height` stay 0 unless an extent is found, and a metafile without one is
        // refused.
        if (!findWindow(all.subspan(metafile.recordsOffset_), x, y, width, height))
            in.fail("a metafile without a placeable header must set its window extent");
        // Even with a negative extent, the frame keeps left < right and top < bottom.
        metafile.frameLeft_ = std::min(x, x + width);
        metafile.frameRight_ = std::max(x, x + width);
        metafile.frameTop_ = std::min(y, y + height);
        metafile.frameBottom_ = std::max(y, y + height);
        // Its units are unknown: they are taken to be pixels of a 96-dpi screen.
        metafile.physicalSize_ = {roundToInt(std::fabs(width) * kHimetricPerInch / kScreenDpi),
                                  roundToInt(std::fabs(height) * kHimetricPerInch / kScreenDpi)};
    } else {
        in.fail("the data does not start like a metafile");
    }

    const double frameWidth = metafile.frameRight_ - metafile.frameLeft_;
    const double frameHeight = metafile.frameBottom_ - metafile.frameTop_;
    // Shared by all three formats; the negated test refuses any width or height that is not
    // positive, such as a placeable header with equal edges.
    if (!(frameWidth > 0 && frameHeight > 0)) in.fail("the frame is empty");
    // roundToInt clamps physical sizes to exactly kMaxFrameExtent, so the >= test also refuses
    // sizes that were clamped.
    if (frameWidth > kMaxFrameExtent || frameHeight > kMaxFrameExtent ||
        metafile.physicalSize_.width <= 0 || metafile.physicalSize_.height <= 0 ||
        metafile.physicalSize_.width >= kMaxFrameExtent ||
        metafile.physicalSize_.height >= kMaxFrameExtent)
        in.fail("the frame size is absurd");
    // An integer copy of the frame; playback uses the double edges.
    metafile.frame_ = {roundToInt(metafile.frameLeft_), roundToInt(metafile.frameTop_),
                       roundToInt(metafile.frameRight_), roundToInt(metafile.frameBottom_)};
    // Caps the object table that playback allocates, whatever the header claims.
    metafile.objectCount_ = std::min(metafile.objectCount_, kMaxMetafileObjects);
    // The bytes are moved only after all reads, since `in` and `all` view this vector's storage.
    metafile.bytes_ = std::move(bytes);
    return metafile;
}

// Each side is at least 1 pixel: 2540 hundredths of a millimetre give 2540 × 96 / 2540 = 96, while
// 13 or fewer round to 0 and are raised to 1.
canvas::Size WindowsMetafile::pixelSize() const noexcept {
    auto toPixels = [](std::int32_t himetric) {
        return std::max<std::int32_t>(
            1, static_cast<std::int32_t>(std::lround(himetric * kScreenDpi / kHimetricPerInch)));
    };
    return {toPixels(physicalSize_.width), toPixels(physicalSize_.height)};
}

MetafilePlayResult WindowsMetafile::play(canvas::Canvas& canvas, const canvas::Rect& target) const {
    // An empty target returns an empty result without playing, so no placeholder is drawn either.
    if (target.normalized().isEmpty()) return {};
    const bool enhanced = format_ == MetafileFormat::Enhanced;
    // The playback state, object table included, is built fresh for each call, so nothing carries
    // over from one play to the next.
    detail::MetafilePlayback playback(canvas, target,
                                      {frameLeft_, frameTop_, frameRight_, frameBottom_}, enhanced,
                                      devicePerHimetricX_, devicePerHimetricY_, objectCount_);
    // Enhanced records start at 0, because the header is itself the first record; 16-bit records
    // start after the header.
    const auto records = std::span<const std::uint8_t>(bytes_).subspan(recordsOffset_);
    if (enhanced) detail::playEnhancedRecords(playback, records);
    else detail::playWindowsRecords(playback, records);
    // finish() draws the placeholder when no record was drawn, then returns the drawn and skipped
    // counts.
    return playback.finish();
}

}  // namespace orvane::image
