// PdfDocument.cpp: PDF files of canvas-drawn pages, through QPdfWriter, written beside the
// final name and moved into place when complete.
#include "platform/canvas/PdfDocument.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/gui/Application.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace orvane::canvas {

void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage)
{
    if (pageCount < 1 || pageCount > 100000)
        throw CanvasError("a PDF needs 1 to 100000 pages");
    if (setup.paperWidth < 10 || setup.paperHeight < 10 || setup.paperWidth > 100000 ||
        setup.paperHeight > 100000)
        throw CanvasError("PDF paper size out of range");
    if (setup.dpi < 72 || setup.dpi > 1200)
        throw CanvasError("PDF resolution out of range");
    gui::ensureApplication();

    QString fileName = QString::fromStdString(path);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw CanvasError("cannot write " + path + ": " + file.errorString().toStdString());

    {
        QPdfWriter writer(&file);
        writer.setResolution(setup.dpi);
        writer.setTitle(QString::fromStdString(setup.title));
        writer.setCreator(QStringLiteral("Orvane"));
        QPageSize pageSize(QSizeF(setup.paperWidth / 10.0, setup.paperHeight / 10.0),
                           QPageSize::Millimeter);
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));

        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            throw CanvasError("cannot start a PDF in " + path);
        }
        try {
            for (int page = 0; page < pageCount; ++page) {
                if (page > 0)
                    writer.newPage();
                QtCanvas canvas(painter, CanvasKind::Pdf, Size{writer.width(), writer.height()},
                                writer.logicalDpiX(), writer.logicalDpiY());
                drawPage(canvas, page);
            }
        } catch (...) {
            painter.end();
            file.cancelWriting();
            throw;
        }
        painter.end();
    }
    if (!file.commit())
        throw CanvasError("cannot write " + path + ": " + file.errorString().toStdString());
}

} // namespace orvane::canvas
