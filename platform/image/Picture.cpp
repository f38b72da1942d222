// Picture.cpp: telling a picture's kind by its first bytes, decoding on load, and drawing.
#include "platform/image/Picture.h"

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageError.h"
#include "platform/image/ImageLimits.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace orvane::image {

// Built once and then held through a shared_ptr to const, so copies of a Picture share the same
// decoded image and bytes, and nothing can change them afterwards.
struct Picture::Content {
    PictureKind kind = PictureKind::None;
    // Stays empty for metafiles, whose bytes live inside `metafile`; bytes() picks whichever of
    // the two holds them.
    std::vector<std::uint8_t> bytes;          // raster kinds (a metafile keeps its own)
    canvas::RasterImage raster;               // bitmaps, JPEG images, icons
    std::optional<WindowsMetafile> metafile;  // metafiles
};

namespace {

// A function-local static, so bytes() can return a reference that stays valid for an empty
// picture.
const std::vector<std::uint8_t>& noBytes() {
    static const std::vector<std::uint8_t> empty;
    return empty;
}

// Maps a kind to its ImageError factory so a failure names the kind of picture involved; None
// falls through to unknownFormat.
ImageError errorOfKind(PictureKind kind, std::string reason) {
    switch (kind) {
    case PictureKind::Bitmap: return ImageError::invalidBitmap(std::move(reason));
    case PictureKind::Icon: return ImageError::invalidIcon(std::move(reason));
    case PictureKind::Jpeg: return ImageError::invalidJpeg(std::move(reason));
    case PictureKind::Metafile: return ImageError::invalidMetafile(std::move(reason));
    case PictureKind::None: break;
    }
    return ImageError::unknownFormat(std::move(reason));
}

}  // namespace

// Checks the signatures in order and returns the first match; each check tests the size before
// reading, so short or empty input gives None.
PictureKind Picture::detectKind(std::span<const std::uint8_t> bytes) noexcept {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureKind::Bitmap;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return PictureKind::Jpeg;
    if (WindowsMetafile::startsLikeMetafile(bytes)) return PictureKind::Metafile;
    // Icon: a zero word, type 1 or 2 in the next word, then a nonzero image count.
    if (bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && (bytes[2] == 1 || bytes[2] == 2) &&
        bytes[3] == 0 && (bytes[4] != 0 || bytes[5] != 0))
        return PictureKind::Icon;
    return PictureKind::None;
}

Picture Picture::fromBytes(std::vector<std::uint8_t> bytes) {
    // The limit is checked before detection, so an oversized buffer is refused as too large rather
    // than by its content.
    if (bytes.size() > kMaxPictureBytes)
        throw ImageError::tooLarge("the picture file is larger than 64 MB");
    const PictureKind kind = detectKind(bytes);
    if (kind == PictureKind::None)
        throw ImageError::unknownFormat(
            bytes.empty() ? "the data is empty"
                          : "the data is not a bitmap, JPEG image, icon or metafile");
    return fromBytes(std::move(bytes), kind);
}

Picture Picture::fromBytes(std::vector<std::uint8_t> bytes, PictureKind kind) {
    // Kind None gives an empty picture without looking at the bytes, even when there are some.
    if (kind == PictureKind::None) return Picture();
    // Checked again because this overload can be called directly, without going through detection.
    if (bytes.size() > kMaxPictureBytes)
        throw ImageError::tooLarge("the picture file is larger than 64 MB");
    // The content is filled before it is attached, so a decoder that throws leaves no half-built
    // picture behind.
    auto content = std::make_shared<Content>();
    content->kind = kind;
    switch (kind) {
    case PictureKind::Bitmap: content->raster = decodeBmp(bytes); break;
    case PictureKind::Icon: content->raster = decodeIco(bytes); break;
    case PictureKind::Jpeg: content->raster = decodeJpeg(bytes); break;
    case PictureKind::Metafile:
        // The metafile keeps the bytes itself.
        content->metafile = WindowsMetafile::fromBytes(std::move(bytes));
        break;
    case PictureKind::None: break;
    }
    // In the metafile case `bytes` was already moved from, so the bytes are kept here only when no
    // metafile took them.
    if (!content->metafile) content->bytes = std::move(bytes);
    Picture picture;
    picture.content_ = std::move(content);
    return picture;
}

Picture Picture::fromStream(std::istream& in) {
    std::vector<std::uint8_t> bytes;
    char chunk[65536];
    while (in) {
        // At the end of the stream the last read sets failbit and ends the loop, but gcount still
        // counts the partial chunk, which is appended first.
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        // The limit is tested before each append, so no more than kMaxPictureBytes are ever held.
        if (bytes.size() + got > kMaxPictureBytes)
            throw ImageError::tooLarge("the picture is larger than 64 MB");
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // bad() marks a read error; reaching the end only sets eof and fail, which is the normal way
    // out of the loop.
    if (in.bad()) throw ImageError::unknownFormat("the picture could not be read");
    return fromBytes(std::move(bytes));
}

Picture Picture::fromRaster(const canvas::RasterImage& image, PictureKind kind, int jpegQuality) {
    std::vector<std::uint8_t> bytes;
    switch (kind) {
    case PictureKind::Bitmap: {
        // all_of over an empty pixel vector is true, so an image with no pixels is written as
        // 24-bit.
        const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                        [](std::uint32_t p) { return (p >> 24) == 0xFF; });
        bytes = encodeBmp(image, opaque ? 24 : 32);
        break;
    }
    case PictureKind::Icon: bytes = encodeIco(image); break;
    case PictureKind::Jpeg: bytes = encodeJpeg(image, jpegQuality); break;
    case PictureKind::Metafile:
    case PictureKind::None:
        throw std::invalid_argument(
            "a decoded image can only become a bitmap, icon or JPEG picture");
    }
    // The encoded bytes go back through fromBytes, so they are decoded again and the picture holds
    // exactly what save() will write.
    return fromBytes(std::move(bytes), kind);
}

PictureKind Picture::kind() const noexcept { return content_ ? content_->kind : PictureKind::None; }

const std::vector<std::uint8_t>& Picture::bytes() const noexcept {
    if (!content_) return noBytes();
    // Metafiles keep their bytes inside the WindowsMetafile; Content::bytes is empty for them.
    return content_->metafile ? content_->metafile->bytes() : content_->bytes;
}

void Picture::save(std::ostream& out) const {
    const auto& data = bytes();
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    // An empty picture writes nothing; if the stream fails, errorOfKind reports it as
    // unknownFormat.
    if (!out) throw errorOfKind(kind(), "the picture could not be written");
}

canvas::Size Picture::size() const noexcept {
    if (!content_) return {};
    // A metafile's size is its physical size at 96 dpi; rasters report their decoded dimensions.
    if (content_->metafile) return content_->metafile->pixelSize();
    return {content_->raster.width, content_->raster.height};
}

const canvas::RasterImage* Picture::raster() const noexcept {
    return content_ && !content_->metafile && content_->kind != PictureKind::None
               ? &content_->raster
               : nullptr;
}

const WindowsMetafile* Picture::metafile() const noexcept {
    return content_ && content_->metafile ? &*content_->metafile : nullptr;
}

void Picture::draw(canvas::Canvas& canvas, const canvas::Rect& target) const {
    if (!content_) return;
    // Metafiles are replayed into the target on every draw; rasters are stretched by the canvas.
    if (content_->metafile) content_->metafile->play(canvas, target);
    else canvas.drawImage(target, content_->raster);
}

bool operator==(const Picture& a, const Picture& b) noexcept {
    // Because the comparison is by bytes, two empty pictures are equal (both None, both noBytes),
    // and so are two pictures loaded from the same file, whether or not they share content.
    return a.kind() == b.kind() && a.bytes() == b.bytes();
}

}  // namespace orvane::image
