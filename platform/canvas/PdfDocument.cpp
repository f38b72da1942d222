// PdfDocument.cpp: PDF files of canvas-drawn pages, through QPdfWriter. Each page gets its own
// page layout before it begins; Qt's PDF engine writes text as text with subsets of the fonts
// embedded. PdfWriter feeds a std::ostream through a small device; writePdf writes a file
// beside its final name and moves it into place when complete.
#include "platform/canvas/PdfDocument.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/gui/Application.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>
#include <optional>
#include <ostream>

namespace orvane::canvas {
namespace {

constexpr int kMaxPdfPages = 100000;

void checkPaper(const PdfPaper& paper) {
    if (paper.width < 10 || paper.height < 10 || paper.width > 100000 || paper.height > 100000)
        throw CanvasError("PDF paper size out of range");
}

void checkResolution(const PdfPageSetup& setup) {
    if (setup.dpi < 72 || setup.dpi > 1200) throw CanvasError("PDF resolution out of range");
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

// A write-only device that hands everything on to a std::ostream.
class OstreamDevice final : public QIODevice {
public:
    explicit OstreamDevice(std::ostream& out) : out_(out) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        out_.write(data, static_cast<std::streamsize>(length));
        return out_ ? length : -1;
    }

private:
    std::ostream& out_;
};

// The pages of one PDF on a device: the writer, its painter and the canvas of the page
// being drawn.
class PdfPages {
public:
    PdfPages(QIODevice& device, const PdfPageSetup& setup) : writer_(&device) {
        writer_.setResolution(setup.dpi);
        writer_.setTitle(QString::fromStdString(setup.title));
        writer_.setCreator(QStringLiteral("Orvane"));
    }
    ~PdfPages() {
        canvas_.reset();
        if (painter_.isActive()) painter_.end();
    }

    Canvas& beginPage(const PdfPaper& paper) {
        checkPaper(paper);
        if (pageCount_ >= kMaxPdfPages) throw CanvasError("a PDF holds at most 100000 pages");
        canvas_.reset();
        // The page's layout is set just before the page begins.
        if (!writer_.setPageLayout(pageLayoutOf(paper)) && pageCount_ > 0)
            throw CanvasError("PDF page " + std::to_string(pageCount_ + 1) +
                              ": the paper cannot be set");
        if (pageCount_ == 0) {
            if (!painter_.begin(&writer_)) throw CanvasError("cannot start a PDF");
        } else if (!writer_.newPage()) {
            throw CanvasError("cannot write PDF page " + std::to_string(pageCount_ + 1));
        }
        ++pageCount_;
        canvas_.emplace(painter_, CanvasKind::Pdf, Size{writer_.width(), writer_.height()},
                        writer_.logicalDpiX(), writer_.logicalDpiY());
        return *canvas_;
    }

    void finish() {
        if (pageCount_ == 0) throw CanvasError("a PDF needs at least one page");
        canvas_.reset();
        if (!painter_.end()) throw CanvasError("cannot finish the PDF");
    }

private:
    QPdfWriter writer_;
    QPainter painter_;
    std::optional<QtCanvas> canvas_;
    int pageCount_ = 0;
};

}  // namespace

struct PdfWriter::Impl {
    Impl(std::ostream& stream, const PdfPageSetup& setup)
        : out(stream), device(stream), pages(device, setup) {}
    void checkStream() const {
        if (!out) throw CanvasError("cannot write the PDF: the stream failed");
    }
    std::ostream& out;
    OstreamDevice device;
    PdfPages pages;
};

PdfWriter::PdfWriter(std::ostream& out, const PdfPageSetup& setup) {
    checkResolution(setup);
    gui::ensureApplication();
    impl_ = std::make_unique<Impl>(out, setup);
}

PdfWriter::~PdfWriter() = default;

Canvas& PdfWriter::beginPage(const PdfPaper& paper) {
    Canvas& canvas = impl_->pages.beginPage(paper);
    impl_->checkStream();
    return canvas;
}

void PdfWriter::finish() {
    impl_->pages.finish();
    impl_->checkStream();
}

void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage) {
    const PdfPaper paper{setup.paperWidth, setup.paperHeight, false};
    writePdf(
        path, pageCount, setup, [&paper](int) { return paper; }, drawPage);
}

void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<PdfPaper(int pageIndex)>& paperOf,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage) {
    if (pageCount < 1 || pageCount > kMaxPdfPages)
        throw CanvasError("a PDF needs 1 to 100000 pages");
    checkResolution(setup);
    checkPaper(paperOf(0));
    gui::ensureApplication();

    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        throw CanvasError("cannot write " + path + ": " + file.errorString().toStdString());
    try {
        PdfPages pages(file, setup);
        for (int page = 0; page < pageCount; ++page) drawPage(pages.beginPage(paperOf(page)), page);
        pages.finish();
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw CanvasError("cannot write " + path + ": " + file.errorString().toStdString());
}

}  // namespace orvane::canvas
