// ControlPainting.cpp: a control drawn on the engine's canvas as its widget looks: the widget is
// sized to the object, rendered into a picture on the button face colour, and the picture is
// drawn at the object's place (stretched by the draw scale of finished pages).
//
// Not here: the widgets' own painting (Qt's), the designer's selection marks.
#include "dialogs/DialogHostWindow.h"
#include "dialogs/TrgStdControl.h"
#include "engine/core/EngineContext.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Color.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

// The largest side a control is rendered at; a larger object shows its picture stretched, so a
// damaged file with a huge control cannot ask for an image of gigabytes.
constexpr std::int32_t kMaxRenderedSide = 4096;

canvas::RasterImage rasterOf(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    canvas::RasterImage raster(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        std::memcpy(&raster.pixels[static_cast<std::size_t>(y) * argb.width()],
                    argb.constScanLine(y), static_cast<std::size_t>(argb.width()) * 4);
    }
    return raster;
}

}  // namespace

void TrgStdControl::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    if (Engine().FirstPass) return;
    QWidget* widget = Widget();
    const int width = std::clamp(Width, 0, kMaxRenderedSide);
    const int height = std::clamp(Height, 0, kMaxRenderedSide);

    // A widget shown on a dialog page's window is painted where it is; any other is painted
    // from the hidden host window, which must be showing (never on the screen) for its
    // children to be laid out and styled.
    QWidget& host = DialogHostWindow();
    const bool onPage = widget->parentWidget() != nullptr && widget->parentWidget() != &host;
    if (!onPage) {
        if (widget->parentWidget() != &host) ReturnToHostWindow();
        UpdateWidget();
        widget->move(0, 0);
        if (!host.isVisible()) host.show();
    }
    const QSize savedSize = widget->size();
    widget->resize(width, height);

    QImage image(width + 1, height + 1, QImage::Format_ARGB32);
    const std::optional<std::uint32_t> face = canvas::resolveColor(kColorButtonFace);
    image.fill(QColor::fromRgba(face.value_or(0xFFC0C0C0)));
    if (width > 0 && height > 0) {
        // A hidden widget (Visible false) is still drawn in the designer.
        const bool hidden = widget->isHidden();
        if (hidden) widget->show();
        widget->render(&image, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (hidden) widget->hide();
    }
    if (onPage) widget->resize(savedSize);

    ApplyDrawScale();
    const auto edge = [](std::int64_t value) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    };
    const canvas::Rect target{Left, Top, edge(std::int64_t{Left} + Width + 1),
                              edge(std::int64_t{Top} + Height + 1)};
    canvas.drawImage(target, rasterOf(image));
    RestoreDesignCoords();
}

}  // namespace orvane
