// PageFiles.cpp: single pages as PNG pictures (a QImage saved by Qt's PNG writer) and SVG
// drawings (QSvgGenerator), each written through a QSaveFile so that only a complete file
// takes its name.
#include "platform/canvas/PageFiles.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RasterImage.h"
#include "platform/gui/Application.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>

namespace orvane::canvas {
namespace {

// Both bounds are inclusive. `format` only names the writer in the message.
void checkSetup(const PageFileSetup& setup, const char* format) {
    if (setup.paperWidth < 10 || setup.paperHeight < 10 || setup.paperWidth > 100000 ||
        setup.paperHeight > 100000)
        throw CanvasError(std::string(format) + " paper size out of range");
    if (setup.dpi < 72 || setup.dpi > 1200)
        throw CanvasError(std::string(format) + " resolution out of range");
}

// Opens the file that takes `path`'s name when committed.
void openSaveFile(QSaveFile& file, const std::string& path) {
    // Nothing takes the name `path` until commitSaveFile succeeds.
    if (!file.open(QIODevice::WriteOnly))
        throw CanvasError("cannot write " + path + ": " + file.errorString().toStdString());
}

// Only a successful commit gives the written file its final name; a failed one throws.
void commitSaveFile(QSaveFile& file, const std::string& path) {
    if (!file.commit())
        throw CanvasError("cannot write " + path + ": " + file.errorString().toStdString());
}

}  // namespace

// Tenths of a millimetre become inches by dividing by 254. For A4 at 96 dpi, 2100 gives 793.7,
// rounded to 794, and 2970 gives 1122.5, rounded to 1123.
Size sheetPixels(std::int32_t paperWidth, std::int32_t paperHeight, std::int32_t dpi) {
    auto pixels = [dpi](std::int32_t tenthsOfMm) {
        double exact = double(tenthsOfMm) * dpi / 254.0;
        return std::int32_t(std::max(1.0, std::round(exact)));
    };
    return Size{pixels(paperWidth), pixels(paperHeight)};
}

void writePng(const std::string& path, const PageFileSetup& setup,
              const std::function<void(Canvas& canvas)>& drawPage) {
    checkSetup(setup, "PNG");
    const Size size = sheetPixels(setup.paperWidth, setup.paperHeight, setup.dpi);
    // Checked before the QImage is allocated. The product is taken in 64 bits so a large page
    // cannot wrap past the limit.
    if (size.width > RasterImage::kMaxSide || size.height > RasterImage::kMaxSide ||
        std::int64_t(size.width) * size.height > RasterImage::kMaxPixels)
        throw CanvasError("a PNG page of " + std::to_string(size.width) + " x " +
                          std::to_string(size.height) + " pixels is too large");
    gui::ensureApplication();

    QImage image(size.width, size.height, QImage::Format_RGB32);
    // A null image here means the pixel buffer could not be allocated.
    if (image.isNull())
        throw CanvasError("no memory for a PNG page of " + std::to_string(size.width) + " x " +
                          std::to_string(size.height) + " pixels");
    // Dots per metre is dpi divided by 0.0254. At 96 dpi that is 3779.5, which lround makes 3780.
    const int dotsPerMeter = int(std::lround(setup.dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The RGB32 buffer starts with unspecified contents, so the sheet is whitened before drawing.
    image.fill(Qt::white);
    {
        // The canvas lives in its own block, so it is destroyed before the image is saved.
        QtCanvas canvas(image);
        drawPage(canvas);
    }

    QSaveFile file(QString::fromStdString(path));
    openSaveFile(file, path);
    // cancelWriting discards the partial file so nothing takes the name `path`.
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        throw CanvasError("cannot write " + path + ": the PNG writer failed");
    }
    commitSaveFile(file, path);
}

void writeSvg(const std::string& path, const PageFileSetup& setup,
              const std::function<void(Canvas& canvas)>& drawPage) {
    checkSetup(setup, "SVG");
    const Size size = sheetPixels(setup.paperWidth, setup.paperHeight, setup.dpi);
    gui::ensureApplication();

    // Unlike the PNG writer, the file is opened before drawing, because the generator writes into
    // it while the page is drawn.
    QSaveFile file(QString::fromStdString(path));
    openSaveFile(file, path);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(QSize(size.width, size.height));
        generator.setViewBox(QRect(0, 0, size.width, size.height));
        generator.setResolution(setup.dpi);
        generator.setTitle(QString::fromStdString(setup.title));
        QPainter painter;
        if (!painter.begin(&generator)) {
            file.cancelWriting();
            throw CanvasError("cannot start an SVG drawing in " + path);
        }
        try {
            // An exception from drawPage ends the painter and cancels the file before being
            // rethrown, so no partial drawing is committed.
            QtCanvas canvas(painter, CanvasKind::Svg, size, setup.dpi, setup.dpi);
            drawPage(canvas);
        } catch (...) {
            painter.end();
            file.cancelWriting();
            throw;
        }
        painter.end();  // the generator writes the drawing's end now
    }
    // Committed only after the generator's block has closed.
    commitSaveFile(file, path);
}

}  // namespace orvane::canvas
