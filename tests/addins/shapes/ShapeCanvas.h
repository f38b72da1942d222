// ShapeCanvas.h: a white 200 × 160 picture to draw one object on at scale 1, in print mode or
// in the designer, and its pixels as engine colours.
#pragma once

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgView.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/QtCanvas.h"

#include <QImage>

namespace orvane::testing {

inline constexpr canvas::Color kRed = canvas::rgb(255, 0, 0);
inline constexpr canvas::Color kBlue = canvas::rgb(0, 0, 255);
inline constexpr canvas::Color kGrey = canvas::rgb(128, 128, 128);
inline constexpr canvas::Color kYellow = canvas::rgb(255, 255, 0);
inline constexpr canvas::Color kWhite = canvas::kColorWhite;
inline constexpr canvas::Color kBackground = canvas::rgb(0, 128, 0);  // dark green

// Draws `view` on a picture filled with kBackground; `printing` picks print mode or the
// designer.
inline QImage drawn(TrgView& view, bool printing, int width = 200, int height = 160) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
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

inline canvas::Color pixel(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return canvas::rgb(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                       static_cast<std::uint8_t>(qBlue(rgb)));
}

}  // namespace orvane::testing
