// TrgPDFExport.cpp: the PDF filter: each finished page drawn onto the document's next sheet.
#include "output/TrgPDFExport.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/FinishedPageDrawing.h"
#include "platform/canvas/PdfDocument.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <filesystem>

namespace orvane {

// Registration happens on construction, and the base destructor removes the entry by address when
// this object goes.
TrgPDFExport::TrgPDFExport(std::string name) : TrgExportFilter(std::move(name)) {
    RegisterExportFilter(
        *this, resources::RgLocale().LoadStr(resources::kStrPdfDocument) + " (*.pdf)", "*.pdf");
}

TrgPDFExport::~TrgPDFExport() = default;

// Resolution is published with the bounds 72 and 1200, for setting it by name.
std::vector<TrgExportOption> TrgPDFExport::PublishedOptions() {
    return {{"Resolution", &Resolution, 72, 1200}};
}

// OutStream must already be set, as ExportRun does before StartDocument. The writer writes to it
// until FinishDocument.
void TrgPDFExport::StartDocument() {
    canvas::PdfPageSetup setup;
    setup.dpi = Resolution;
    // The document's title: the report's, else the file's name.
    const TrgReport* report = Engine().CurrentReport;
    setup.title = report != nullptr && !report->Title.empty()
                      ? report->Title
                      : std::filesystem::path(OutFileName).stem().string();
    writer_ = std::make_unique<canvas::PdfWriter>(*OutStream, setup);
}

// This replaces the replay: the page is drawn, not fed to AddObject or AddText, so LineBuckets
// stays unused. Each sheet takes its page's own paper width, height and orientation.
void TrgPDFExport::ExportPage(TrgEMFPages& pages, int index) {
    const TrgPreparedPage& entry = pages[index];
    canvas::Canvas& sheet = writer_->beginPage(
        canvas::PdfPaper{entry.PaperWidth, entry.PaperHeight, entry.Orientation == kLandscape});
    DrawFinishedPage(pages, index, sheet, Resolution);
}

// finish completes the document on OutStream before ExportRun's last passOn moves it to the file.
// The reset means only the next StartDocument makes a new writer.
void TrgPDFExport::FinishDocument() {
    writer_->finish();
    writer_.reset();
}

}  // namespace orvane
