// TrgPicturePreview.cpp: a picture shown shrunk to fit.
#include "designer/editors/TrgPicturePreview.h"

#include "designer/editors/EditorTexts_p.h"
#include "platform/canvas/QtCanvas.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <utility>

namespace orvane {
namespace {

// The rectangle of `natural` centred in `area`, shrunk to fit, never enlarged.
QRect fittedRect(canvas::Size natural, QRect area) {
    // The scale is the smaller of the two area-to-picture ratios, capped at 1. For example,
    // 800x600 fitted into a 400x400 area gives min(1, 0.5, 0.667) = 0.5, so the target is 400x300
    // placed 0 across and 50 down inside the area. Callers check hasSize first, so neither
    // division is by zero.
    const double scale = std::min({1.0, static_cast<double>(area.width()) / natural.width,
                                   static_cast<double>(area.height()) / natural.height});
    // Truncation could shrink a very thin picture's short side to 0 pixels, so each side is kept
    // at least 1 pixel.
    const int width = std::max(1, static_cast<int>(natural.width * scale));
    const int height = std::max(1, static_cast<int>(natural.height * scale));
    return {area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2,
            width, height};
}

// A picture counts as drawable only when it is not empty and both of its sides are positive.
bool hasSize(const image::Picture& picture) {
    const canvas::Size natural = picture.size();
    return !picture.isEmpty() && natural.width > 0 && natural.height > 0;
}

// Draws the picture into `area` of `painter`'s device; false when it cannot be drawn.
bool drawFitted(QPainter& painter, QSize device, const image::Picture& picture, QRect area) {
    const QRect target = fittedRect(picture.size(), area);
    // The canvas covers the whole device at 96 dpi on both axes. The target rectangle is therefore
    // given in device coordinates, not relative to the area.
    canvas::QtCanvas canvas(painter, canvas::CanvasKind::Screen, {device.width(), device.height()},
                            96, 96);
    // An exception from the image code while drawing is caught. Each caller decides what false
    // means: a blank preview, or a null thumbnail.
    try {
        picture.draw(canvas, canvas::Rect::fromSize(target.left(), target.top(), target.width(),
                                                    target.height()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// The preview is a sunken styled frame of at least 320x240 pixels. Auto-fill paints its white
// palette background behind every paint.
TrgPicturePreview::TrgPicturePreview(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Sunken | QFrame::StyledPanel);
    setMinimumSize(320, 240);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void TrgPicturePreview::SetPicture(image::Picture picture) {
    picture_ = std::move(picture);
    // update() only schedules a repaint; paintEvent then draws the new picture.
    update();
}

void TrgPicturePreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The picture and the placeholder text keep a 4-pixel margin inside the frame's contents.
    const QRect area = contentsRect().adjusted(4, 4, -4, -4);
    if (!hasSize(picture_)) {
        painter.setPen(Qt::gray);
        painter.drawText(area, Qt::AlignCenter, editors::textOf(resources::kStrNoPicture));
        return;
    }
    // A picture that cannot be drawn leaves the preview blank.
    drawFitted(painter, size(), picture_, area);
}

image::Picture DecodedOrEmpty(const TrgPictureData& picture) {
    // Empty data skips decoding altogether. Bytes that throw while decoding yield an empty picture
    // instead of propagating the exception.
    if (picture.IsEmpty()) return {};
    try {
        return image::Picture::fromBytes(picture.Bytes);
    } catch (const std::exception&) {
        return {};
    }
}

QPixmap PictureThumbnail(const image::Picture& picture, QSize size) {
    // An empty picture, an empty size or a failed draw each give a null pixmap. The image starts
    // fully transparent, so whatever lies outside the fitted rectangle stays transparent.
    if (!hasSize(picture) || size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const bool drawn = drawFitted(painter, size, picture, QRect(QPoint(0, 0), size));
    // Painting on the image ends here, before the image is copied into the pixmap.
    painter.end();
    return drawn ? QPixmap::fromImage(image) : QPixmap();
}

}  // namespace orvane
