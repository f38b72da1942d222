// TrgPrintJob.cpp: the print job: the pages picked, copies, parity, a document per paper
// format, each page drawn at device resolution, progress and Cancel.
#include "output/TrgPrintJob.h"

#include "engine/build/TrgProgressWindow.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgReportPrinter.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "output/FinishedPageDrawing.h"
#include "output/PageList.h"
#include "output/SystemPrinterDevice.h"
#include "platform/printing/PrintDocument.h"
#include "platform/printing/Printer.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

namespace orvane {
namespace {

std::string loadString(int id) { return resources::RgLocale().LoadStr(id); }

long roundHalfEven(double value) { return static_cast<long>(std::nearbyint(value)); }

// Where a page is drawn on its sheet, in device pixels from the corner of the printable area:
// the whole sheet, or, stretched to the printable area, the sheet scaled into it less the
// page's margins.
canvas::Rect targetOnSheet(const TrgPreparedPage& page) {
    const TrgPageMetrics& m = page.Metrics;
    if (page.UseMargins)
        return {-m.DevOffsetX, -m.DevOffsetY, m.DevSheetWidth - m.DevOffsetX,
                m.DevSheetHeight - m.DevOffsetY};
    const double sx = m.PrintWidth > 0 ? double(m.DevPrintWidth) / m.PrintWidth : 1.0;
    const double sy = m.PrintHeight > 0 ? double(m.DevPrintHeight) / m.PrintHeight : 1.0;
    return {static_cast<std::int32_t>(roundHalfEven(page.Margins.Left * sx)),
            static_cast<std::int32_t>(roundHalfEven(page.Margins.Top * sy)),
            static_cast<std::int32_t>(m.DevPrintWidth - roundHalfEven(page.Margins.Right * sx)),
            static_cast<std::int32_t>(m.DevPrintHeight - roundHalfEven(page.Margins.Bottom * sy))};
}

// One print job of one report.
class PrintJob {
public:
    PrintJob(TrgReport& report, TrgPrintRequest request)
        : report_(report), request_(std::move(request)) {}

    void run() {
        EngineContext& engine = Engine();
        engine.CurrentReport = &report_;
        engine.MasterReport = &report_;
        report_.Terminated = false;
        std::unique_ptr<TrgProgressWindow> window;
        if (!report_.OnProgress && report_.ShowProgress) window = CreateProgressWindow();
        if (window == nullptr) {
            // Window messages may be processed while the job runs (a host's OnProgress may
            // yield): the pointer must not reach the report's objects meanwhile.
            TMouseOverObjectEvent mouseOver = std::move(report_.OnMouseOverObject);
            report_.OnMouseOverObject = nullptr;
            struct Reattach {
                TrgReport& report;
                TMouseOverObjectEvent& handler;
                ~Reattach() { report.OnMouseOverObject = std::move(handler); }
            } reattach{report_, mouseOver};
            printPages(nullptr);
            return;
        }
        std::string caption = loadString(resources::kStrPreparingReport);
        if (!report_.Title.empty()) caption += " - " + report_.Title;
        linePrefix_ = loadString(resources::kStrPrintingPage);
        std::exception_ptr error;
        window->Run(
            caption, linePrefix_,
            [&] {
                try {
                    printPages(window.get());
                } catch (...) {
                    error = std::current_exception();
                }
                window->Close(error == nullptr && !report_.Terminated);
            },
            [this] { report_.Terminated = true; });
        if (error) std::rethrow_exception(error);
    }

private:
    // The job: the pages in document order, in passes for collated copies, a document per run
    // of pages of one paper format.
    void printPages(TrgProgressWindow* window) {
        window_ = window;
        TrgPrinter& printer = Engine().GlobalPrinter();
        // The printer list and the selected printer's settings as they are now (the driver's
        // properties dialog may have changed them).
        printer.AttachPrinter(printer.Target());
        auto* system = dynamic_cast<SystemPrinterDevice*>(printer.Target());
        if (system == nullptr || printer.VirtualPrinter == 0)
            throw EngineError(
                "No printer to print on: none is installed, or the print scheduler cannot be "
                "reached");
        if (printer.IsVirtualPrinterSelected())
            throw EngineError("The virtual printer cannot print: select an installed printer");
        device_ = &system->SelectedDevice();

        TrgEMFPages& pages = report_.EMFPages;
        const std::vector<int> selected = PagesToPrint(pages, request_);
        const std::int32_t copies = std::max(request_.Copies, 1);
        if (pages.Count() > 0) {
            TrgPreparedPage& first = pages[0];
            printer.SetPageFormat(first.PaperSize, first.PaperWidth, first.PaperHeight,
                                  first.PaperBin, first.Orientation, true);
            printer.FillPageMetrics(first.Metrics);
        }
        title_ = report_.Title.empty() ? loadString(resources::kStrUntitled) : report_.Title;
        if (report_.OnPrintReport) report_.OnPrintReport();
        deviceCopies_ = request_.Collate ? 1 : copies;
        // A selection of no page prints nothing: no empty sheet goes to the printer.
        if (selected.empty()) return;
        beginDocument();
        const int passes = request_.Collate ? copies : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (const int index : selected) {
                printPage(index);
                if (report_.Terminated) {
                    // The page in progress is done; what was drawn is discarded.
                    document_->abort();
                    return;
                }
            }
        }
        document_->end();
    }

    void beginDocument() {
        // The device makes the uncollated copies; every document of the job asks for them.
        printing::SheetFormat format = device_->sheetFormat();
        format.copies = deviceCopies_;
        device_->applySheetFormat(format);
        document_ = std::make_unique<printing::PrintDocument>(*device_);
        document_->begin({title_, request_.Collate});
    }

    void printPage(int index) {
        TrgPrinter& printer = Engine().GlobalPrinter();
        TrgEMFPages& pages = report_.EMFPages;
        TrgPreparedPage& page = pages[index];
        if (!printer.MatchesPageFormat(page.PaperSize, page.PaperWidth, page.PaperHeight,
                                       page.PaperBin, page.Orientation)) {
            // Another paper or orientation: the document so far goes (unless it has no sheet
            // yet: nothing blank is sent), a new one begins.
            if (document_->sheetCount() > 0) document_->end();
            else document_->abort();
            printer.SetPageFormat(page.PaperSize, page.PaperWidth, page.PaperHeight, page.PaperBin,
                                  page.Orientation, true);
            beginDocument();
        }
        printer.FillPageMetrics(page.Metrics);
        canvas::Canvas& sheet = document_->newSheet();
        DrawPageWithObjects(pages, index, sheet, targetOnSheet(page));
        if (report_.OnProgress) {
            report_.OnProgress(index + 1);
        } else if (window_ != nullptr) {
            window_->SetLine(linePrefix_ + "  " + std::to_string(index + 1));
            window_->ProcessMessages();
        }
    }

    TrgReport& report_;
    TrgPrintRequest request_;
    TrgProgressWindow* window_ = nullptr;
    std::string linePrefix_;
    std::string title_;
    std::int32_t deviceCopies_ = 1;
    printing::Printer* device_ = nullptr;
    std::unique_ptr<printing::PrintDocument> document_;
};

class PrintJobs final : public TrgReportPrinter {
public:
    void PrintPrepared(TrgReport& report, const std::string& pageList, std::int32_t copies,
                       bool collate, TrgPageParity parity) override {
        PrintJob(report, TrgPrintRequest{pageList, copies, collate, parity}).run();
    }
};

PrintJobs g_printJobs;

}  // namespace

std::vector<int> PagesToPrint(const TrgEMFPages& pages, const TrgPrintRequest& request) {
    const int count = pages.Count();
    std::string list = request.PageList;
    std::erase(list, ' ');
    std::vector<bool> named(static_cast<std::size_t>(count), list.empty());
    if (!list.empty())
        for (const int index : ParsePageList(list, count))
            named[static_cast<std::size_t>(index)] = true;
    std::vector<int> selected;
    for (int index = 0; index < count; ++index) {
        const int number = index + 1;
        if (!named[static_cast<std::size_t>(index)]) continue;
        if (request.Parity == TrgPageParity::PrintOdd && number % 2 == 0) continue;
        if (request.Parity == TrgPageParity::PrintEven && number % 2 != 0) continue;
        selected.push_back(index);
    }
    return selected;
}

void InstallPrintJobs() { Engine().PrintJobs = &g_printJobs; }

}  // namespace orvane
