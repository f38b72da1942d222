// QtCanvas.h: the canvas over a Qt paint device: pictures in memory, widgets, printers, PDF.
//
// Platform code only (it includes Qt): the printing layer wraps each printed sheet in one, the
// preview each paint of its page area; the engine sees only Canvas.
//
// Device pixels are the painter's coordinates when the canvas starts: for a QImage its pixels,
// for a QPrinter or QPdfWriter the device's pixels at its resolution. A canvas that borrows a
// painter expects it untransformed and leaves it as it found it (its state is saved on creation
// and restored on destruction). Make a new canvas for each printed sheet or PDF page.
//
// Not here: the drawing conventions (Canvas.h).
#pragma once

#include "platform/canvas/Canvas.h"

#include <memory>

class QImage;
class QPainter;
class QPaintDevice;

namespace orvane::canvas {

class QtCanvas final : public Canvas {
public:
    // Draws on `image` (kind Image) with a painter of its own; the resolution is the image's
    // (QImage::dotsPerMeterX/Y, 96 dpi for a new image). The image must outlive the canvas and
    // must not be null.
    explicit QtCanvas(QImage& image);
    // Draws on any paint device with a painter of its own, opened now and closed with the
    // canvas. Throws CanvasError when the device cannot be painted on.
    QtCanvas(QPaintDevice& device, CanvasKind kind);
    // Draws through a painter that the caller keeps open (a widget's paint event; a printer
    // across its sheets). `size` is the drawable area in device pixels, dpiX/dpiY the device's
    // resolution (QPaintDevice::logicalDpiX/Y for printers and PDF writers).
    QtCanvas(QPainter& painter, CanvasKind kind, Size size, std::int32_t dpiX, std::int32_t dpiY);
    ~QtCanvas() override;

    QPainter& painter();

    CanvasKind kind() const override;
    Size size() const override;
    std::int32_t dpiX() const override;
    std::int32_t dpiY() const override;

protected:
    void paintLine(Point from, Point to) override;
    void paintPolyline(std::span<const Point> points) override;
    void paintPolygon(std::span<const Point> points) override;
    void paintRectangle(const Rect& rect) override;
    void paintRoundRect(const Rect& rect, std::int32_t cornerWidth,
                        std::int32_t cornerHeight) override;
    void paintEllipse(const Rect& bounds) override;
    void paintArc(const Rect& bounds, Point start, Point end, bool pie) override;
    void paintFillRect(const Rect& rect) override;
    void paintInvertRect(const Rect& rect) override;
    void paintImage(const Rect& target, const RasterImage& image, const Rect& source) override;
    void paintText(const TextRun& run) override;
    std::vector<double> measureFontAdvances(std::u32string_view text) override;
    FontMetrics measureFontMetrics() override;
    std::string fontFamilyInUse() override;

private:
    // The painter with the canvas's clip, pen, brush and background mode.
    QPainter& preparePainter();

    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace orvane::canvas
