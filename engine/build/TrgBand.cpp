// TrgBand.cpp: a run-time band's data source, measuring, room check, printing and drawing.
#include "engine/build/TrgBand.h"

#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgStretcheable.h"
#include "engine/data/DataAccess.h"
#include "engine/data/TrgDataset.h"
#include "engine/expr/TrgParser.h"

#include <algorithm>

namespace orvane {
namespace {

bool isStretchable(const TrgView& view) {
    return dynamic_cast<const TrgStretcheable*>(&view) != nullptr;
}

}  // namespace

TrgBand::TrgBand(TrgPageBuild& page, int bandType) : BandType(bandType), Page(page) {}

// Both the data and cross datasets are exited. A failure to exit is swallowed so the destructor
// does not throw.
TrgBand::~TrgBand() {
    for (TrgDataset* dataset : {Dataset, CrossDataset}) {
        if (dataset == nullptr) continue;
        try {
            dataset->Exit();
        } catch (const std::exception&) {
            // A dataset that fails to close is released all the same.
        }
    }
}

// A band is valid when it has a design view, or when it is the kBandNone band holding objects.
bool TrgBand::IsValid() const noexcept {
    return View != nullptr || (BandType == kBandNone && !Objects.empty());
}

bool TrgBand::IsDataBand() const noexcept {
    return BandType == kBandMasterData || BandType == kBandDetailData ||
           BandType == kBandSubdetailData;
}

bool TrgBand::IsPageFooter() const noexcept { return BandType == kBandPageFooter; }

// A group header takes the text as its condition, compiled to postfix, and empty text clears the
// condition. For other bands, text containing ';' leaves the dataset unchanged. Otherwise the old
// dataset is exited before being replaced. A master data band of a simple report that resolves no
// dataset falls back to the report's Dataset.
void TrgBand::SetDataSource(const std::string& text) {
    if (BandType == kBandGroupHeader) {
        GroupCondition = text.empty() ? std::string() : Engine().GlobalParser().ToPostfix(text);
        return;
    }
    if (text.find(';') != std::string::npos) return;
    if (Dataset != nullptr) Dataset->Exit();
    TrgBandDataset resolved = ResolveBandDataset(text);
    Dataset = resolved.Dataset;
    OwnedDataset = std::move(resolved.Owned);
    TrgReport& report = Page.Build.Report;
    if (Dataset == nullptr && BandType == kBandMasterData &&
        report.ReportType == TrgReportType::rtSimple && report.Dataset() != nullptr) {
        Dataset = report.Dataset();
        Dataset->Init();
    }
}

// --- Measuring ---

std::int32_t TrgBand::MeasureObjects(bool allObjects) {
    Page.Build.SetCurrentBand(this);
    std::int64_t result = Height;
    for (TrgView* view : Objects) {
        if (!isStretchable(*view)) continue;
        if (!allObjects && view->Band != this) continue;
        auto& stretchable = static_cast<TrgStretcheable&>(*view);
        const std::int32_t needed = stretchable.MeasureHeight();
        result = std::max(result, std::int64_t{view->Top} + needed);
        if (allObjects) stretchable.StretchMode = TrgStretchMode::Normal;
    }
    return Saturate(result);
}

// A cross band is measured once per cross column: CrossColumn counts from 1, OnPrintColumn is
// raised for each column, and the tallest measurement wins. Other bands measure only their own
// objects.
std::int32_t TrgBand::stretchMeasurement() {
    std::int32_t result = 0;
    if (HoldsCrossObjects && !IsPageFooter()) {
        TrgPagePosition& position = Page;
        position.CrossColumn = 1;
        TrgReport& report = Page.Build.Report;
        if (report.OnBeginColumn) report.OnBeginColumn(*this);
        result = Height;
        TrgBand& crossData = Page.Band(kBandCrossData);
        TrgDataset* columns = crossData.Dataset != nullptr ? crossData.Dataset : CrossDataset;
        if (crossData.IsValid() && columns != nullptr) {
            columns->First();
            while (!columns->Eof() && !Page.Build.Terminated()) {
                std::int32_t width = 0;
                if (report.OnPrintColumn) report.OnPrintColumn(position.CrossColumn, width);
                result = std::max(result, MeasureObjects(true));
                ++position.CrossColumn;
                columns->Next();
            }
        }
    } else {
        result = MeasureObjects(false);
    }
    MeasuredHeight = result;
    return result;
}

// A data band followed by bands with no dataset of their own prints together with them, so the
// chain's heights are summed. Each stretched band in the chain is measured, and the others count
// their design Height.
std::int32_t TrgBand::MeasureBand() {
    if (IsDataBand() && Next != nullptr && Next->Dataset == nullptr) {
        std::int64_t sum = 0;
        for (TrgBand* band = this; band != nullptr; band = band->Next) {
            band->MeasuredHeight = band->Height;
            sum += band->Stretched ? band->stretchMeasurement() : band->Height;
        }
        return Saturate(sum);
    }
    MeasuredHeight = Height;
    return Stretched ? stretchMeasurement() : Height;
}

// Room is kept for the column footer. Example: top 900, height 50, footer 30 and BottomLimit 970
// give 980 > 970, so the band does not fit and, unless testOnly, a new column starts. A column
// footer never reports a lack of room.
bool TrgBand::CheckBandFits(std::int32_t top, std::int32_t height, bool testOnly) {
    if (BandType == kBandColumnFooter) return false;
    const std::int64_t needed = std::int64_t{top} + height + Page.Band(kBandColumnFooter).Height;
    const bool doesNotFit = Page.BottomLimit < needed;
    if (doesNotFit && !testOnly) Page.NewColumn(*this);
    return doesNotFit;
}

// --- Printing ---

bool TrgBand::PrintBand() {
    TrgReportBuild& build = Page.Build;
    TrgReport& report = build.Report;
    EngineContext& engine = Engine();
    engine.CurrentView = View;
    build.SetCurrentBand(this);
    MeasuredHeight = -1;
    NewPageRequests = NewColumnRequests = 0;
    // Counters are reset before OnBeginBand and the script, so each request counted below came
    // from this print.
    if (report.OnBeginBand) report.OnBeginBand(*this);

    // Records printed side by side by the band printed last end when another band prints: the
    // next band starts below their row, at the left of their columns.
    TrgBand* last = Page.LastPrintedBand;
    if (last != nullptr && last != this && last->IsValid() && last->ColumnIndex > 1) {
        Page.ColumnOffset = last->ColumnStartX;
        Page.CurrentY = AddSaturated(Page.CurrentY, last->Height);
        last->ColumnIndex = 1;
    }

    KeepCurYAfterBreak = false;
    if (!SkipScriptOnce && View != nullptr) {
        try {
            View->RunScript();
        } catch (const std::exception& error) {
            build.ReportError(error, View);
        }
    }
    SkipScriptOnce = false;
    const std::int32_t y0 = Page.CurrentY;
    if (build.Terminated()) return false;

    // Setting the last column first makes each NewColumn call move on to a new page.
    for (int i = 0; i < NewPageRequests; ++i) {
        Page.CurrentColumn = Page.Columns - 1;
        Page.NewColumn(*this);
    }
    for (int i = 0; i < NewColumnRequests; ++i) Page.NewColumn(*this);
    // KeepCurYAfterBreak keeps the band at the Y it had before the breaks.
    if (KeepCurYAfterBreak) Page.CurrentY = y0;
    NewPageRequests = NewColumnRequests = 0;

    bool result = false;
    if (Visible) {
        if (BandType == kBandColumnHeader) Page.ColumnTop = Page.CurrentY;
        if (IsPageFooter()) Top = Page.BottomLimit;
        if (IsValid()) {
            MeasuredHeight = Height;
            const bool ownPosition = IsPageFooter() || BandType == kBandOverlay ||
                                     BandType == kBandColumnFooter || BandType == kBandNone;
            if (!ownPosition) {
                std::int32_t h = 0;
                try {
                    h = MeasureBand();
                } catch (const std::exception& error) {
                    build.ReportError(error, engine.CurrentView);
                    return false;
                }
                // A band taller than the remaining room, and not Breaked, needs a break. On a
                // sub-report page it only returns true after OnEndBand, so the replay stops and
                // resumes later. Otherwise the fit check is forced with height 10000, which fails
                // whenever BottomLimit is below that, and a new column starts.
                if (std::int64_t{Page.CurrentY} + h > Page.BottomLimit && !Breaked) {
                    result = true;
                    if (Page.IsSubReportPage) {
                        if (report.OnEndBand) report.OnEndBand(*this);
                        return true;
                    }
                    CheckBandFits(0, 10000, false);
                }
            }
            Complete = true;
            // Chained data bands were measured together and are drawn together; FormNewPage and
            // Child are not handled on this path.
            if (IsDataBand() && Next != nullptr && Next->Dataset == nullptr && Dataset != nullptr) {
                for (TrgBand* band = this; band != nullptr; band = band->Next) band->DrawBand();
            } else {
                DrawBand();
                if (Child != nullptr) Child->PrintBand();
                if (!IsDataBand() && BandType != kBandGroupHeader && FormNewPage &&
                    !build.Terminated())
                    Page.NewPage();
            }
            // true tells the caller the band did not fit or is not complete.
            result = result || !Complete;
        }
    } else {
        if (Child != nullptr && PrintChildIfInvisible) Child->PrintBand();
        if (IsDataBand()) Accumulate();
    }

    // Aggregates reset after each print unless RepeatPrint is set. A page footer resets them only
    // on the last sheet, where PageNo equals the sheet count minus one.
    if (!RepeatPrint) {
        if (!IsPageFooter() || Engine().PageNo == build.Sheets().Count() - 1) ResetAggregates();
    }
    if (report.OnEndBand) report.OnEndBand(*this);
    return result;
}

void TrgBand::DrawBand() {
    if (!IsValid()) return;
    const bool ownPosition = IsPageFooter() || BandType == kBandOverlay || BandType == kBandNone;
    if (!ownPosition) Top = Page.CurrentY;
    if (MeasuredHeight < 0) MeasuredHeight = Height;

    subReportTookOver_ = false;
    // Stretched objects are grown to the measured height: with h 80 and Top 20, Height becomes 60.
    // All object heights are saved first and restored after drawing, even when the band is split.
    if (Stretched) {
        const std::int32_t h = MeasuredHeight;
        std::vector<std::int32_t> heights;
        for (TrgView* view : Objects) heights.push_back(view->Height);
        for (TrgView* view : Objects)
            if (isStretchable(*view) && (view->Flags & kFlagStretched) != 0 && view->Height > 0)
                view->Height = h - view->Top;
        PrintedHeight = h;
        if (!Breaked) {
            if (!ownPosition) CheckBandFits(Top, h, false);
            if (!ownPosition) Top = Page.CurrentY;
        }
        if (Breaked) {
            splitBand();
        } else {
            drawObjects();
            if (HoldsCrossObjects && !IsPageFooter()) drawCrossColumns();
            // When a sub-report took over, it has already moved CurrentY, so the band height is
            // not added again.
            if (!subReportTookOver_) Page.CurrentY = AddSaturated(Page.CurrentY, h);
        }
        for (std::size_t i = 0; i < Objects.size(); ++i) Objects[i]->Height = heights[i];
    } else {
        if (!Breaked && !ownPosition) {
            CheckBandFits(Top, Height, false);
            Top = Page.CurrentY;
        }
        if (Breaked) {
            PrintedHeight = MeasuredHeight;
            splitBand();
        } else {
            drawObjects();
            if (HoldsCrossObjects && !IsPageFooter()) drawCrossColumns();
            if (!subReportTookOver_ && !ownPosition)
                Page.CurrentY = AddSaturated(Page.CurrentY, Height);
        }
    }

    // Record columns: consecutive records side by side.
    if (Page.LastPrintedBand != this) ColumnIndex = 1;
    Page.LastPrintedBand = this;
    if (View != nullptr && View->Columns > 1 && View->NewColumnAfter == 1) {
        if (ColumnIndex == 1) ColumnStartX = Page.ColumnOffset;
        const std::int32_t k = ++ColumnIndex;
        if (k > View->Columns) {
            Page.ColumnOffset = ColumnStartX;
            ColumnIndex = 1;
        } else {
            Page.ColumnOffset =
                Saturate(std::int64_t{ColumnStartX} +
                         (std::int64_t{View->ColumnWidth} + View->ColumnGap) * (k - 1));
            Page.CurrentY = AddSaturated(Page.CurrentY, -MeasuredHeight);
        }
    }

    // Top returns to its design value for the next print.
    if (View != nullptr) Top = View->Top;
    if (IsDataBand()) Accumulate();
}

// The first visible sub-report takes over the rest of the band, and later objects are not drawn
// here. FirstSubReport tells StartSubReports where to begin scanning. If no page break happened
// and the sub-reports ended above the band's bottom, CurrentY moves to the band's bottom.
void TrgBand::drawObjects() {
    TrgReportBuild& build = Page.Build;
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        if (build.Terminated()) return;
        TrgView& view = *Objects[i];
        if (view.ObjectKind == kObjectKindSubReport && view.Visible != 0) {
            FirstSubReport = static_cast<int>(i);
            const std::int32_t start = Page.CurrentY;
            const int pageNo = Engine().PageNo;
            Page.StartSubReports(*this);
            Page.RunSubReports(*this);
            if (Engine().PageNo == pageNo && Page.CurrentY < std::int64_t{start} + Height)
                Page.CurrentY = AddSaturated(start, Height);
            subReportTookOver_ = true;
            return;
        }
        drawObject(view);
    }
}

// A first pass that is not Breaked only runs scripts, skipping stretchables already Measured, and
// prints nothing. Otherwise the object is moved into page coordinates for PrintToPage, and Restore
// resets Left and Top even if printing throws.
void TrgBand::drawObject(TrgView& view) {
    if (view.Band != this) return;  // a cell of a cross band prints with the cross columns
    TrgReportBuild& build = Page.Build;
    EngineContext& engine = Engine();
    Page.MakeCurrent();
    build.SetCurrentBand(this);
    try {
        if (engine.FirstPass && !Breaked) {
            engine.CurrentView = &view;
            const auto* stretchable = dynamic_cast<TrgStretcheable*>(&view);
            if (stretchable == nullptr || stretchable->StretchMode != TrgStretchMode::Measured)
                view.RunScript();
            return;
        }
        const std::int32_t left = view.Left;
        const std::int32_t top = view.Top;
        view.Left = Saturate(std::int64_t{Page.ColumnOffset} + view.Left - Page.UsableLeft());
        view.Top = AddSaturated(Top, view.Top);
        const auto* stretchable = dynamic_cast<TrgStretcheable*>(&view);
        const bool split =
            stretchable != nullptr && stretchable->StretchMode == TrgStretchMode::Split;
        struct Restore {
            TrgView& view;
            std::int32_t left, top;
            ~Restore() {
                view.Left = left;
                view.Top = top;
            }
        } restore{view, left, top};
        view.PrintToPage(Page.CurrentStream());
        if (view.ObjectKind == kObjectKindMemo && !split) notifyListeners(view);
    } catch (const std::exception& error) {
        build.ReportError(error, &view);
    }
}

// Each registered listener except the printed object itself is told the object printed.
void TrgBand::notifyListeners(TrgView& view) {
    for (TrgView* listener : Page.Build.State.PrintListeners)
        if (listener != &view) listener->NotifyObjectPrinted(view);
}

}  // namespace orvane
