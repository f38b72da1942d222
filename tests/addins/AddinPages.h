// AddinPages.h: what the add-in objects' picture tests share: a picture's pixels as engine
// colours, one object drawn onto a picture, and the first finished page of a report drawn onto
// a picture at a resolution.
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "output/FinishedPageDrawing.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/QtCanvas.h"

#include <QColor>
#include <QImage>

#include <cmath>

namespace orvane::testing {

// Device pixels per design unit at `dpi` (18 units = 5 mm).
constexpr double pixelsPerUnit(int dpi) { return dpi * 5.0 / (18 * 25.4); }

inline canvas::Color pixel(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return canvas::rgb(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                       static_cast<std::uint8_t>(qBlue(rgb)));
}

// `view` drawn at scale 1 on a `width` × `height` picture of `background`, in print mode or in
// the designer.
inline QImage drawnView(TrgView& view, bool printing, int width, int height, QColor background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    Engine().PrintMode = printing;
    view.DrawScaleX = view.DrawScaleY = 1.0;
    view.DrawOffsetX = view.DrawOffsetY = 0;
    {
        canvas::QtCanvas canvas(image);
        view.Draw(canvas);
    }
    Engine().PrintMode = false;
    return image;
}

// Finished page 0 of `report` drawn at `dpi` on a `width` × `height` picture of `background`.
inline QImage drawnFirstPage(TrgReport& report, int dpi, int width, int height,
                             QColor background = Qt::white) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(background);
    canvas::QtCanvas canvas(image);
    DrawFinishedPage(report.EMFPages, 0, canvas, dpi);
    return image;
}

}  // namespace orvane::testing
