// TrgPreviewFormCommands.cpp: the preview's commands that reach beyond the view: opening a
// prepared report, saving it or exporting it through a filter, printing, setting up the page
// (and building the report again), searching for text, and editing, adding and deleting pages.
//
// Printing, saving, exporting and editing a page work on the report: the pages are handed back
// to it for the time of the command and taken again afterwards, also when the command fails. A
// command that fails tells the user and leaves the pages shown as they were.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/TrgExportFilter.h"
#include "output/TrgPrintForm.h"
#include "platform/gui/MessageBox.h"
#include "preview/PreparedPageEditing.h"
#include "preview/PreviewFileDialogs.h"
#include "preview/TrgPreviewForm.h"
#include "preview/TrgPreviewSearchForm.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QScrollBar>
#include <QToolButton>

#include <exception>
#include <tuple>

namespace orvane {
namespace {

// The sheet the engine's printer is set to, for telling whether the page set-up changed it.
auto sheetOf(const TrgPrinter& printer) {
    return std::make_tuple(printer.CurrentPrinter, printer.SheetCode, printer.SheetWidth,
                           printer.SheetHeight, printer.SheetOrientation, printer.SheetBin);
}

}  // namespace

void TrgPreviewForm::withPagesHandedBack(const std::function<void()>& action) {
    if (ShownReport == nullptr || heldPages_ == nullptr) return;
    TrgReport& report = *ShownReport;
    DisconnectPreview();
    try {
        action();
    } catch (const std::exception& error) {
        ConnectPreview(report);
        RefreshView(false);
        showError(error.what());
        return;
    }
    ConnectPreview(report);
    RefreshView(false);
}

void TrgPreviewForm::OpenReport() {
    if (!hasPages()) return;
    const std::optional<std::string> fileName = AskOpenFileName(this);
    if (!fileName) return;
    TrgReport& report = *ShownReport;
    const bool couldRebuild = report.CanRebuild;
    try {
        report.LoadPreparedFile(*fileName);
    } catch (const std::exception& error) {
        // What was read of a damaged file is dropped; the pages shown stay.
        report.EMFPages.Clear();
        report.CanRebuild = couldRebuild;
        showError(error.what());
        return;
    }
    ConnectPreview(report);
    Found.reset();
    Search.Page = 0;
    Search.Record = 0;
    ShownPageNo = hasPages() ? 1 : 0;
    LayoutPages();
    UpdatePageLabel();
    ScrollToCurrentPage();
    TrgPBox->update();
}

void TrgPreviewForm::SaveReport() {
    if (!hasPages()) return;
    const std::vector<TrgSaveChoice> choices = SaveDialogChoices();
    const std::optional<TrgSaveAnswer> answer = AskSaveFileName(this, choices);
    if (!answer) return;
    const TrgSaveChoice& choice = choices[answer->Choice];
    const std::string fileName = FileNameForMask(answer->FileName, choice.Mask);
    TrgReport& report = *ShownReport;
    withPagesHandedBack([&] {
        if (choice.Filter == nullptr) report.SavePreparedFile(fileName);
        else ExportPrepared(report, *choice.Filter, fileName);
    });
}

void TrgPreviewForm::PrintReport() {
    if (!hasPages() || !PrintBtn->isEnabled()) return;
    TrgReport& report = *ShownReport;
    TrgPrintRequest request;
    try {
        if (!AskPrintRequest(report, ShownPageNo, request)) return;
    } catch (const std::exception& error) {
        showError(error.what());
        return;
    }
    withPagesHandedBack([&] {
        report.PrintPrepared(request.PageList, request.Copies, request.Collate, request.Parity);
    });
}

void TrgPreviewForm::PageSetup() {
    if (!hasPages() || !PageSetupBtn->isEnabled()) return;
    TrgReport& report = *ShownReport;
    TrgPrinter& printer = Engine().GlobalPrinter();
    const auto before = sheetOf(printer);
    try {
        printer.ShowPrinterProperties();
        printer.Refresh();
    } catch (const std::exception& error) {
        showError(error.what());
        return;
    }
    // A dialog cancelled, or closed without a change, leaves the report as it is.
    if (sheetOf(printer) == before) return;

    // Every report page takes the sheet chosen; a custom size keeps the chosen dimensions.
    const bool custom = printer.SheetCode == 256;
    for (int i = 0; i < report.Pages.Count(); ++i) {
        TrgPage& page = report.Pages[i];
        if (page.PageType != 0) continue;
        page.ChangePaper(printer.SheetCode, custom ? printer.SheetWidth : 0,
                         custom ? printer.SheetHeight : 0, printer.SheetBin,
                         printer.SheetOrientation);
    }
    // Pages read from a prepared report file have no design to be built from again.
    if (!report.CanRebuild) return;
    try {
        report.Prepare();
    } catch (const std::exception& error) {
        report.EMFPages.Clear();
        showError(error.what());
        return;
    }
    // A build that failed (it told the user) or was cancelled leaves the pages shown.
    if (report.EMFPages.Count() == 0) return;
    ConnectPreview(report);
    RefreshView(true);
}

void TrgPreviewForm::FindText() {
    if (!hasPages()) return;
    TrgSearchRequest request{Search.Text, Search.CaseSensitive, true};
    if (!AskSearch(request)) return;
    Search.Text = request.Text;
    Search.CaseSensitive = request.CaseSensitive;
    if (request.FromFirstPage) {
        Search.Page = 0;
        Search.Record = 0;
    } else if (ShownPageNo != Search.Page + 1) {
        Search.Page = ShownPageNo - 1;
        Search.Record = 0;
    }
    FindNext();
}

void TrgPreviewForm::FindNext() {
    if (!hasPages() || Search.Text.empty()) return;
    std::optional<TrgFoundText> found;
    PaintEnabled = false;
    try {
        found = FindNextText(*heldPages_, Search);
    } catch (const std::exception& error) {
        PaintEnabled = true;
        showError(error.what());
        return;
    }
    PaintEnabled = true;
    if (!found) return;  // nothing more to find: no message
    ShownPageNo = found->Page + 1;
    Found = TrgPageHighlight{found->Page, found->Bounds};
    UpdatePageLabel();
    scrollToFound();
    TrgPBox->update();
}

bool TrgPreviewForm::PageEditingOffered() const {
    return Engine().HasDesigner() && ShownReport != nullptr && ShownReport->ModifyPrepared;
}

void TrgPreviewForm::EditPage() {
    if (!hasPages() || !PageEditingOffered()) return;
    TrgReport& report = *ShownReport;
    const int index = ShownPageNo - 1;
    Found.reset();  // the page's texts may have moved
    withPagesHandedBack([&] { EditPreparedPage(report, index); });
}

void TrgPreviewForm::AddPage() {
    if (!hasPages() || !PageEditingOffered()) return;
    try {
        InsertEmptyPreparedPage(*heldPages_, *ShownReport, ShownPageNo - 1);
    } catch (const std::exception& error) {
        showError(error.what());
        return;
    }
    Found.reset();  // the pages after the new one have moved on by one
    RefreshView(false);
}

void TrgPreviewForm::DeletePage() {
    if (!hasPages() || !PageEditingOffered() || heldPages_->Count() < 2) return;
    resources::TrgLocale& locale = resources::RgLocale();
    const int answer = gui::messageBox(locale.LoadStr(resources::kStrRemovePageQuestion),
                                       locale.LoadStr(resources::kStrConfirm),
                                       gui::MB_YESNO | gui::MB_ICONQUESTION);
    if (answer != gui::IDYES) return;
    heldPages_->Delete(ShownPageNo - 1);
    RefreshView(true);
}

void TrgPreviewForm::scrollToFound() {
    if (!Found || !hasPages() || Found->Page >= heldPages_->Count()) return;
    const TrgPreparedPage& page = (*heldPages_)[Found->Page];
    const canvas::Rect content =
        PageContentRect(page.PreviewRect, page.Metrics, page.Margins, page.UseMargins, Zoom);
    const canvas::Rect text = PageUnitsToScreen(
        Found->Bounds, content, {page.Metrics.SheetWidth, page.Metrics.SheetHeight});
    keepPage_ = true;
    setVerticalPosition(
        ScrollPositionShowing(page.PreviewRect.top, text.bottom, TrgPBox->height()));
    setHorizontalPosition(
        ScrollPositionShowing(page.PreviewRect.left, text.right, TrgPBox->width()));
    keepPage_ = false;
}

}  // namespace orvane
