// TrgPage.cpp: a page of the design: creation in a paper format, the change-paper step, and
// finding objects.
#include "engine/core/TrgPage.h"

#include "engine/core/EngineContext_p.h"
#include "engine/core/PaperTable.h"
#include "engine/core/TrgPrinter.h"
#include "engine/core/TrgView.h"
#include "platform/text/CaseMapping.h"

#include <exception>

namespace orvane {

namespace {

// Pages keep "the printer's default bin" as 0xFFFF; callers may also ask for it as -1.
bool isDefaultBin(std::int32_t bin) {
    return (static_cast<std::uint32_t>(bin) & 0xFFFFu) == 0xFFFFu;
}

}  // namespace

TrgPage::TrgPage(std::int32_t sizeCode, std::int32_t width, std::int32_t height,
                 std::int32_t bin, std::uint8_t orientation) {
    ChangePaper(sizeCode, width, height, bin, orientation);
}

TrgPage::~TrgPage() {
    Objects.Clear();  // before the page's other fields go: objects may still look at the page
    if (EngineContext* engine = ExistingEngine(); engine != nullptr && engine->CurrentPage == this)
        engine->CurrentPage = nullptr;
}

void TrgPage::ChangePaper(std::int32_t sizeCode, std::int32_t width, std::int32_t height,
                          std::int32_t bin, std::uint8_t orientation) {
    TrgPrinter& printer = Engine().GlobalPrinter();
    try {
        printer.SetPageFormat(sizeCode, width, height, bin, orientation, false);
        printer.FillPageMetrics(Metrics);
    } catch (const std::exception&) {
        // A format the printer rejects falls back to a custom size with the same dimensions.
        printer.SetPageFormat(kCustomPaperCode, width, height, kDefaultPaperBin, orientation,
                              false);
        printer.FillPageMetrics(Metrics);
    }
    PaperSize = printer.SheetCode;
    PaperWidth = printer.SheetWidth;
    PaperHeight = printer.SheetHeight;
    Orientation = printer.SheetOrientation;
    PaperBin = isDefaultBin(bin) ? 0xFFFF : printer.SheetBin;
}

TrgView* TrgPage::FindObject(std::string_view name) const {
    for (int i = 0; i < Objects.Count(); ++i) {
        TrgView& view = Objects[i];
        if (text::equalsIgnoreCase(view.Name(), name)) return &view;
    }
    return nullptr;
}

int TrgPage::IndexOfId(std::int32_t id) const noexcept {
    for (int i = 0; i < Objects.Count(); ++i) {
        if (Objects[i].Id == id) return i;
    }
    return -1;
}

}  // namespace orvane
