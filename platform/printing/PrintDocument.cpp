// PrintDocument.cpp: a document as one QPainter on the printer's QPrinter, with one QtCanvas
// per sheet on that painter.
#include "platform/printing/PrintDocument.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/printing/Printer.h"
#include "platform/printing/Printer_p.h"
#include "platform/printing/PrintingError.h"

#include <QPainter>
#include <QStringList>
#include <QVariant>

#include <cups/cups.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace orvane::printing {

struct PrintDocument::State {
    QPainter painter;
    std::unique_ptr<canvas::QtCanvas> sheet;
    int sheetCount = 0;
    std::string partialFile;  // PDF file printers: where the file is written until end()
    std::string title;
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

// The newest held job of this user titled `title` on the queue `printer` (0: none): the job a
// document was handed over as.
int heldJob(const std::string& printer, const std::string& title) {
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.c_str(), 1, CUPS_WHICHJOBS_ACTIVE);
    int newest = 0;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].state == IPP_JSTATE_HELD && jobs[i].title != nullptr && title == jobs[i].title)
            newest = std::max(newest, jobs[i].id);
    }
    cupsFreeJobs(count, jobs);
    return newest;
}

// Lets the held job `id` print. False when the spooler refuses.
bool releaseJob(const std::string& printer, int id) {
    ipp_t* request = ippNewRequest(IPP_OP_RELEASE_JOB);
    const std::string uri = "ipp://localhost/printers/" + printer;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// Qt's spooler engine cannot abort a document: ending its painter hands the job over whatever
// happened. So a queue's documents are handed over held; end() releases the job and abort()
// cancels it, and nothing of an aborted document is printed.
void holdJobs(QPrinter& device, bool hold) {
    QPrintEngine& engine = *device.printEngine();
    QStringList options = engine.property(kSpoolerJobOptions).toStringList();
    for (int i = 0; i + 1 < options.size();) {
        if (options[i] == QStringLiteral("job-hold-until")) options.remove(i, 2);
        else i += 2;
    }
    if (hold) options << QStringLiteral("job-hold-until") << QStringLiteral("indefinite");
    engine.setProperty(kSpoolerJobOptions, options);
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
    state->title = settings.title;
    QPrinter& device = *printer.device;
    device.setDocName(QString::fromStdString(settings.title));
    device.setCreator(QStringLiteral("Orvane"));
    device.setCopyCount(printer.format.copies);
    device.setCollateCopies(settings.collate);
    if (printer.pdfFile) {
        state->partialFile = partialFileFor(printer.name);
        device.setOutputFileName(QString::fromStdString(state->partialFile));
    }
    if (!printer.pdfFile) holdJobs(device, true);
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
    holdJobs(*printer.device, false);
    const int job = failed ? 0 : heldJob(printer.name, state->title);
    if (job == 0 || !releaseJob(printer.name, job)) {
        if (job != 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.name.c_str(), job, 0);
        throw PrintingError("The printer \"" + printer.name + "\" did not take the document" +
                            (failed ? std::string() : ": " + std::string(cupsLastErrorString())));
    }
}

void PrintDocument::abort() noexcept {
    if (!state_) return;
    Printer::Impl& printer = *printer_.impl_;
    std::unique_ptr<State> state = std::move(state_);
    state->sheet.reset();
    if (state->painter.isActive() && !printer.pdfFile) {
        // The job is handed over held, and cancelled.
        state->painter.end();
        holdJobs(*printer.device, false);
        if (const int job = heldJob(printer.name, state->title); job != 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.name.c_str(), job, 0);
    } else {
        printer.device->abort();
    }
    if (state->painter.isActive()) state->painter.end();
    printer.printing = false;
    if (!state->partialFile.empty()) removeQuietly(state->partialFile);
}

}  // namespace orvane::printing
