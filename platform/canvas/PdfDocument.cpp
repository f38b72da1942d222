// PdfDocument.cpp: PDF files of canvas-drawn pages, through QPdfWriter, written beside the
// final name and moved into place when complete. Each page gets its own page layout before it
// begins; Qt's PDF engine writes text as text with subsets of the fonts embedded.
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
namespace {

void checkPaper(const PdfPaper& paper) {
    if (paper.width < 10 || paper.height < 10 || paper.width > 100000 || paper.height > 100000)
        throw CanvasError("PDF paper size out of range");
}

// The layout of a page of `paper`, without margins. A landscape page is the paper turned: its
// page size is given standing (height x width) and the layout lays it down.
QPageLayout pageLayoutOf(const PdfPaper& paper) {
    QSizeF millimetres = paper.landscape ? QSizeF(paper.height / 10.0, paper.width / 10.0)
                                         : QSizeF(paper.width / 10.0, paper.height / 10.0);
    QPageSize pageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

}  // namespace

void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage) {
    const PdfPaper paper{setup.paperWidth, setup.paperHeight, false};
    writePdf(
        path, pageCount, setup, [&paper](int) { return paper; }, drawPage);
}

void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<PdfPaper(int pageIndex)>& paperOf,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage) {
    if (pageCount < 1 || pageCount > 100000) throw CanvasError("a PDF needs 1 to 100000 pages");
    if (setup.dpi < 72 || setup.dpi > 1200) throw CanvasError("PDF resolution out of range");
    const PdfPaper firstPaper = paperOf(0);
    checkPaper(firstPaper);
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
        writer.setPageLayout(pageLayoutOf(firstPaper));

        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            throw CanvasError("cannot start a PDF in " + path);
        }
        try {
            for (int page = 0; page < pageCount; ++page) {
                if (page > 0) {
                    // The next page's layout is set just before the page begins.
                    const PdfPaper paper = paperOf(page);
                    checkPaper(paper);
                    if (!writer.setPageLayout(pageLayoutOf(paper)))
                        throw CanvasError("PDF page " + std::to_string(page + 1) +
                                          ": the paper cannot be set");
                    writer.newPage();
                }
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

}  // namespace orvane::canvas
