// MeasuringCanvas.cpp: the process's 96-dpi measuring canvas, made on first use and kept until
// the process ends (it is never destroyed, so it cannot outlive the Qt application's fonts).
#include "platform/canvas/MeasuringCanvas.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/gui/Application.h"

#include <QImage>

namespace orvane::canvas {

Canvas& measuringCanvas() {
    static QtCanvas* canvas = [] {
        gui::ensureApplication();
        auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        constexpr int kDotsPerMeterAt96Dpi = 3780;  // 96.012 dpi, read back as 96
        image->setDotsPerMeterX(kDotsPerMeterAt96Dpi);
        image->setDotsPerMeterY(kDotsPerMeterAt96Dpi);
        image->fill(Qt::white);
        return new QtCanvas(*image);
    }();
    return *canvas;
}

}  // namespace orvane::canvas
