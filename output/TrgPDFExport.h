// TrgPDFExport.h: finished pages as a PDF document, each page as it is drawn: text stays text
// (selectable, its fonts embedded), and each page has its own paper size and orientation.
//
// It is an export filter like the others, so the Save dialog offers it ("PDF document
// (*.pdf)") and OnBeforeExport and OnAfterExport work for it; but instead of collecting the
// pages' text it draws each page onto the document's next sheet. It has no options dialog.
#pragma once

#include "output/TrgExportFilter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

namespace canvas {
class PdfWriter;
}

class TrgPDFExport : public TrgExportFilter {
public:
    // Registers "PDF document (*.pdf)".
    explicit TrgPDFExport(std::string name = {});
    ~TrgPDFExport() override;

    std::string_view FilterClassName() const override { return "TrgPDFExport"; }

    // Pixels per inch of the canvas the pages are drawn on, 72 to 1200.
    std::int32_t Resolution = 96;

    std::vector<TrgExportOption> PublishedOptions() override;
    void StartDocument() override;
    void FinishDocument() override;
    void ExportPage(TrgEMFPages& pages, int index) override;

private:
    std::unique_ptr<canvas::PdfWriter> writer_;
};

}  // namespace orvane
