// CrossColumns.cpp: the cells of cross bands printed for a row band: the cross header's cells,
// one column per record of the cross data source, then the cross footer's cells, each at the
// running x; columns that do not fit the sheet continue on the next finished page at the same
// height (added when it does not exist yet).
#include "engine/build/TrgBand.h"
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/TrgDataset.h"

#include <algorithm>
#include <memory>

namespace orvane {

// Prints the cells shared by a cross band and a row band. Only views found in both bands' object
// lists print. Each is moved right by x and down to the row band's top for the print, then put
// back.
void TrgBand::printCells(TrgBand& crossBand, TrgBand& rowBand, std::int32_t x) {
    TrgReportBuild& build = Page.Build;
    // The cross band takes the row's line counters, so the cells print with the row's line
    // numbers.
    crossBand.LineNo = rowBand.LineNo;
    crossBand.LineThrough = rowBand.LineThrough;
    if (crossBand.BandType == kBandCrossData) crossBand.AggregateBand = &rowBand;
    for (TrgView* view : crossBand.Objects) {
        if (std::find(rowBand.Objects.begin(), rowBand.Objects.end(), view) ==
            rowBand.Objects.end())
            continue;
        Engine().CurrentView = view;
        try {
            // On the first pass only the scripts run; nothing is placed on a sheet.
            if (Engine().FirstPass) {
                view->RunScript();
                continue;
            }
            const std::int32_t left = view->Left;
            const std::int32_t top = view->Top;
            view->Left = AddSaturated(view->Left, x);
            view->Top = AddSaturated(rowBand.Top, view->Top);
            build.SetCurrentBand(&crossBand);
            view->PrintToPage(Page.CurrentStream());
            view->Left = left;
            view->Top = top;
            if (view->ObjectKind == kObjectKindMemo) notifyListeners(*view);
        } catch (const std::exception& error) {
            build.ReportError(error, view);
            // An error is reported once and the remaining cells of this band are skipped.
            return;
        }
    }
    build.SetCurrentBand(&rowBand);
}

// When a column of the given width would pass the usable right edge, printing moves to the left
// edge of the next sheet; e.g. x 700, width 150 and right edge 800 move on.
void TrgBand::crossColumnRoom(std::int32_t& x, std::int32_t width, int& pageNo) {
    if (std::int64_t{x} + width <= Page.UsableRight()) return;
    x = Page.UsableLeft();
    ++pageNo;
    EngineContext& engine = Engine();
    // Setting PageNo makes CurrentStream write to that sheet.
    engine.PageNo = pageNo;
    if (pageNo >= Page.Build.Sheets().Count()) {
        const std::int32_t y = Page.CurrentY;
        Page.AddPreparedPage();
        Page.ShowBand(&Page.Band(kBandOverlay));
        TrgBand& header = Page.Band(kBandPageHeader);
        if (pageNo != 0 || header.OnFirstPage()) Page.ShowBand(&header);
        // A new sheet gets its overlay and page header, but CurrentY is put back so the cells
        // print at the row's height.
        Page.CurrentY = y;
    }
    TrgBand& crossHeader = Page.Band(kBandCrossHeader);
    // A repeating cross header opens the columns on the new sheet before the data continues.
    if (crossHeader.IsValid() && crossHeader.RepeatHeader()) {
        printCells(crossHeader, *this, x);
        x = AddSaturated(x, crossHeader.Width);
    }
}

void TrgBand::drawCrossColumns() {
    TrgReportBuild& build = Page.Build;
    TrgReport& report = build.Report;
    EngineContext& engine = Engine();
    Page.CrossColumn = 1;
    std::int32_t x = 0;
    // pageNo follows the columns across sheets; PageNo is set back at the end so later rows
    // continue on the sheet where this row started.
    int pageNo = engine.PageNo;
    const int rememberedPage = pageNo;
    if (report.OnBeginColumn) report.OnBeginColumn(*this);

    TrgBand& header = Page.Band(kBandCrossHeader);
    if (header.IsValid()) {
        if (header.View != nullptr) header.View->RunScript();
        printCells(header, *this, header.Left);
        x = AddSaturated(header.Left, header.Width);
    }

    TrgBand& data = Page.Band(kBandCrossData);
    if (data.IsValid()) {
        // When no header has advanced x, the first column starts at the data band's own left.
        if (x == 0) x = data.Left;
        TrgDataset* columns = data.Dataset != nullptr ? data.Dataset : CrossDataset;
        std::unique_ptr<TrgDataset> counting;
        // In a master footer whose column source is exhausted, a counting dataset yields as many
        // columns as the most any row has printed.
        if (BandType == kBandMasterFooter && columns != nullptr && columns->Eof()) {
            counting = std::make_unique<TrgUserDataset>();
            auto& user = static_cast<TrgUserDataset&>(*counting);
            user.RangeEnd = TRangeEnd::reCount;
            user.RangeEndCount = data.MaxCrossColumns;
            user.Init();
            columns = counting.get();
        }
        if (columns != nullptr) {
            columns->First();
            std::int32_t records = 0;
            while (!columns->Eof() && !build.Terminated()) {
                engine.CurrentView = data.View;
                std::int32_t width = data.Width;
                // OnPrintColumn receives the 1-based column number and may change this column's
                // width, which is kept in data.Width.
                if (report.OnPrintColumn) report.OnPrintColumn(Page.CrossColumn, width);
                data.Width = width;
                if (data.View != nullptr) data.View->RunScript();
                crossColumnRoom(x, width, pageNo);
                printCells(data, *this, x);
                data.Accumulate();
                if (IsDataBand()) Accumulate();
                x = AddSaturated(x, width);
                ++Page.CrossColumn;
                ++records;
                columns->Next();
            }
            // Keeps the largest column count for the counting dataset above.
            data.MaxCrossColumns = std::max(data.MaxCrossColumns, records);
        }
    }

    TrgBand& footer = Page.Band(kBandCrossFooter);
    if (footer.IsValid()) {
        if (x == 0) x = footer.Left;
        if (footer.View != nullptr) footer.View->RunScript();
        crossColumnRoom(x, footer.Width, pageNo);
        printCells(footer, *this, x);
        // Footer aggregates restart after each row's footer cells print.
        footer.ResetAggregates();
    }
    engine.PageNo = rememberedPage;
}

}  // namespace orvane
