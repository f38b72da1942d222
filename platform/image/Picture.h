// Picture.h: a picture of a report: a bitmap, JPEG image, icon or Windows metafile, kept as the
// bytes of its file, with its natural size, drawn stretched into a rectangle of any Canvas.
//
// The kind is told by the content, not by a name: "BM" starts a bitmap, FF D8 FF a JPEG image,
// a zero word and type 1 or 2 an icon, and the three metafile headers a metafile. Loading
// decodes the image at once, so a damaged picture is refused when it is loaded, never when it is
// drawn; the bytes are kept unchanged and saved back as they came. Pictures are values: copies
// share their decoded image and cost nothing.
//
// Not here: the codecs (ImageCodecs.h), playing metafiles (WindowsMetafile.h), placing a
// picture inside a report object (the engine's drawing code).
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Geometry.h"
#include "platform/canvas/RasterImage.h"
#include "platform/image/WindowsMetafile.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

namespace orvane::image {

// The kinds of picture, numbered as the engine's stored formats number them.
enum class PictureKind : std::uint8_t {
    None = 0,
    Bitmap = 1,
    Metafile = 2,
    Icon = 3,
    Jpeg = 4,
};

class Picture {
public:
    // An empty picture (kind None): it has no size and draws nothing.
    Picture() = default;

    // The kind the bytes start like; None when they start like none of them.
    static PictureKind detectKind(std::span<const std::uint8_t> bytes) noexcept;

    // A picture of the kind the bytes start like. Throws ImageError: "Unknown picture format"
    // for bytes of no known kind (empty bytes included), "Picture is too large" beyond
    // kMaxPictureBytes, or the error of the kind when the image cannot be decoded.
    static Picture fromBytes(std::vector<std::uint8_t> bytes);
    // A picture that must be of `kind` (a database field of a declared image type): bytes that
    // cannot be read as that kind give that kind's ImageError. Kind None gives an empty picture.
    static Picture fromBytes(std::vector<std::uint8_t> bytes, PictureKind kind);
    // Reads the stream to its end (at most kMaxPictureBytes), then as fromBytes.
    static Picture fromStream(std::istream& in);
    // Encodes a decoded image as a picture of `kind`: Bitmap (24-bit BMP, or 32-bit when some
    // pixel is not opaque), Icon (32-bit) or Jpeg (with `jpegQuality`, 1..100). Metafile and
    // None: std::invalid_argument.
    static Picture fromRaster(const canvas::RasterImage& image, PictureKind kind,
                              int jpegQuality = 90);

    PictureKind kind() const noexcept;
    bool isEmpty() const noexcept { return kind() == PictureKind::None; }
    // The file's bytes, as loaded or encoded: the picture saved in its own format.
    const std::vector<std::uint8_t>& bytes() const noexcept;
    // Writes bytes() to `out`. Throws ImageError when the stream fails.
    void save(std::ostream& out) const;

    // Natural size in pixels: the image's, or a metafile's size on a 96-dpi screen; 0 x 0 when
    // empty.
    canvas::Size size() const noexcept;
    // The decoded image of a bitmap, JPEG or icon; nullptr for metafiles and empty pictures.
    const canvas::RasterImage* raster() const noexcept;
    // The metafile of a metafile picture; nullptr otherwise.
    const WindowsMetafile* metafile() const noexcept;

    // Draws the picture stretched into `target` (crossed edges mirror it). Raster pictures go
    // through Canvas::drawImage; metafiles are played (a framed placeholder when none of their
    // records can be drawn). An empty picture draws nothing.
    void draw(canvas::Canvas& canvas, const canvas::Rect& target) const;

    // Pictures are equal when they are of the same kind with the same bytes.
    friend bool operator==(const Picture& a, const Picture& b) noexcept;

private:
    struct Content;
    std::shared_ptr<const Content> content_;
};

}  // namespace orvane::image
