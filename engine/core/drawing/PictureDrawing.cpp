// PictureDrawing.cpp: drawing a picture object (stretched, keeping its aspect, centred, or at
// its own size), its empty look in the designer, and loading its image from a database field.
//
// Not here: the picture's stored image (TrgPictureView.cpp), decoding and playing images
// (platform/image).
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/drawing/EmptyContent.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/expr/EngineErrors.h"
#include "platform/canvas/Canvas.h"
#include "platform/image/ImageError.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

namespace orvane {

using canvas::Rect;

namespace {

// The image kind a database field of `blobType` holds.
image::PictureKind kindOfBlob(std::uint8_t blobType) {
    switch (blobType) {
    case btJPG: return image::PictureKind::Jpeg;
    case btICO: return image::PictureKind::Icon;
    case btWMF: return image::PictureKind::Metafile;
    default: return image::PictureKind::Bitmap;
    }
}

// Where a picture of `size` goes inside the object, as the object's flags say.
Rect pictureTarget(const TrgPictureView& view, canvas::Size size) {
    const Rect inner = view.TextRect;
    const bool centre = (view.Flags & kPictureCenter) != 0;
    if ((view.Flags & kFlagStretched) != 0) {
        Rect target = inner;
        if ((view.Flags & kPictureKeepAspect) != 0) {
            const double kx = static_cast<double>(view.Width) / size.width;
            const double ky = static_cast<double>(view.Height) / size.height;
            if (kx >= ky) target.right = AddSaturated(target.left, RoundToInt(size.width * ky));
            else target.bottom = AddSaturated(target.top, RoundToInt(size.height * kx));
            if (centre) {
                const std::int32_t dx = (inner.width() - target.width()) / 2;
                const std::int32_t dy = (inner.height() - target.height()) / 2;
                target = Rect{AddSaturated(target.left, dx), AddSaturated(target.top, dy),
                              AddSaturated(target.right, dx), AddSaturated(target.bottom, dy)};
            }
        }
        return target;
    }
    const std::int32_t width = RoundToInt(size.width * view.DrawScaleX);
    const std::int32_t height = RoundToInt(size.height * view.DrawScaleY);
    std::int32_t left = inner.left;
    std::int32_t top = inner.top;
    if (centre) {
        left = Saturate(left + (std::int64_t{inner.width()} - width) / 2);
        top = Saturate(top + (std::int64_t{inner.height()} - height) / 2);
    }
    return Rect{left, top, AddSaturated(left, width), AddSaturated(top, height)};
}

}  // namespace

const image::Picture& TrgPictureView::DecodedPicture() {
    if (decodedKind_ != Picture.Kind || decodedBytes_ != Picture.Bytes) {
        decoded_ = Picture.IsEmpty() ? image::Picture() : image::Picture::fromBytes(Picture.Bytes);
        decodedKind_ = Picture.Kind;
        decodedBytes_ = Picture.Bytes;
    }
    return decoded_;
}

void TrgPictureView::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    ApplyDrawScale();
    PaintFill();
    const image::Picture* picture = nullptr;
    try {
        picture = &DecodedPicture();
    } catch (const image::ImageError&) {
        picture = nullptr;  // a damaged image draws as an empty one
    }
    if (picture != nullptr && !picture->isEmpty() && picture->size().width > 0 &&
        picture->size().height > 0) {
        picture->draw(canvas, pictureTarget(*this, picture->size()));
    } else if (!Engine().PrintMode && !Engine().FirstPass) {
        DrawEmptyContent(canvas, *this, resources::RgLocale().LoadStr(resources::kStrPicture));
    }
    PaintFrame();
    RestoreDesignCoords();
}

void TrgPictureView::LoadFromField(const std::vector<std::uint8_t>& bytes, bool isNull) {
    if (isNull) {
        Picture.Clear();
        return;
    }
    // Decoded now, so that a field holding no image of the declared type fails here.
    image::Picture decoded = image::Picture::fromBytes(bytes, kindOfBlob(BlobType));
    Picture.Kind = static_cast<TrgPictureKind>(decoded.kind());
    Picture.Bytes = bytes;
}

}  // namespace orvane
