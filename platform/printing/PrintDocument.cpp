// PrintDocument.cpp: a document as one QPainter on the printer's QPrinter, with one QtCanvas
// per sheet on that painter.
#include "platform/printing/PrintDocument.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/printing/Printer.h"
#include "platform/printing/Printer_p.h"
#include "platform/printing/PrintingError.h"

#include <QPainter>

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <system_error>

namespace orvane::printing {

struct PrintDocument::State {
    QPainter painter;
    std::unique_ptr<canvas::QtCanvas> sheet;
    int sheetCount = 0;
    std::string partialFile;  // PDF file printers: where the file is written until end()
};

namespace {

// The name a PDF file is written under until its document ends: beside the final name, so
// that the move to it cannot cross file systems.
std::string partialFileFor(const std::string& path) {
    return path + ".partial-" + std::to_string(::getpid());
}

void removeQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

PrintDocument::PrintDocument(Printer& printer) : printer_(printer) {}

PrintDocument::~PrintDocument() { abort(); }

bool PrintDocument::isOpen() const { return state_ != nullptr; }

int PrintDocument::sheetCount() const { return state_ ? state_->sheetCount : 0; }

void PrintDocument::begin(const DocumentSettings& settings) {
    if (state_) throw PrintingError("The document is already open");
    Printer::Impl& printer = *printer_.impl_;
    if (printer.printing)
        throw PrintingError("The printer \"" + printer.name + "\" is printing another document");

    auto state = std::make_unique<State>();
    QPrinter& device = *printer.device;
    device.setDocName(QString::fromStdString(settings.title));
    device.setCreator(QStringLiteral("Orvane"));
    device.setCopyCount(printer.format.copies);
    device.setCollateCopies(settings.collate);
    if (printer.pdfFile) {
        state->partialFile = partialFileFor(printer.name);
        device.setOutputFileName(QString::fromStdString(state->partialFile));
    }
    if (!state->painter.begin(&device)) {
        if (!state->partialFile.empty()) removeQuietly(state->partialFile);
        throw PrintingError("The printer \"" + printer.name + "\" cannot start a document");
    }
    printer.printing = true;
    state_ = std::move(state);
}

canvas::Canvas& PrintDocument::newSheet() {
    if (!state_) throw PrintingError("The document is not open");
    Printer::Impl& printer = *printer_.impl_;
    state_->sheet.reset();
    if (state_->sheetCount > 0 && !printer.device->newPage())
        throw PrintingError("The printer \"" + printer.name + "\" cannot start another sheet");
    ++state_->sheetCount;
    const DeviceGeometry geometry = printer_.geometry();
    state_->sheet = std::make_unique<canvas::QtCanvas>(
        state_->painter, canvas::CanvasKind::Printer,
        canvas::Size{geometry.printableWidth, geometry.printableHeight}, geometry.resolutionX,
        geometry.resolutionY);
    return *state_->sheet;
}

void PrintDocument::end() {
    if (!state_) throw PrintingError("The document is not open");
    Printer::Impl& printer = *printer_.impl_;
    std::unique_ptr<State> state = std::move(state_);
    state->sheet.reset();
    const bool ended = state->painter.end();
    printer.printing = false;
    const bool failed = !ended || printer.device->printerState() == QPrinter::Error;

    if (!state->partialFile.empty()) {
        if (failed) {
            removeQuietly(state->partialFile);
            throw PrintingError("The PDF file \"" + printer.name + "\" could not be written");
        }
        std::error_code error;
        std::filesystem::rename(state->partialFile, printer.name, error);
        if (error) {
            removeQuietly(state->partialFile);
            throw PrintingError("The PDF file \"" + printer.name +
                                "\" could not be written: " + error.message());
        }
        return;
    }
    if (failed)
        throw PrintingError("The printer \"" + printer.name + "\" did not take the document");
}

void PrintDocument::abort() noexcept {
    if (!state_) return;
    Printer::Impl& printer = *printer_.impl_;
    std::unique_ptr<State> state = std::move(state_);
    state->sheet.reset();
    printer.device->abort();
    if (state->painter.isActive()) state->painter.end();
    printer.printing = false;
    if (!state->partialFile.empty()) removeQuietly(state->partialFile);
}

}  // namespace orvane::printing
