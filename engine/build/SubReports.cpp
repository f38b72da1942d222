// SubReports.cpp: sub-report objects print the report page they name inside their band: the
// page is formed in record mode first (its data loop's actions are recorded, nothing prints),
// then its recorded bands are replayed at the object's place; a sub-report that does not fit
// continues at the top of the next sheet, beside the band's other sub-reports.
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/data/TrgDataset.h"

#include <algorithm>

namespace orvane {

// The scan starts at the band's FirstSubReport, with a negative value treated as 0. A sub-report
// is skipped when it is invisible, or when its page is missing, is this page, or is not
// initialised. Each page used is formed in record mode to fill its PlayList, then placed at the
// object's top inside the band, shifted by the object's left, in a single column.
void TrgPageBuild::StartSubReports(TrgBand& band) {
    subReportPages_.clear();
    for (std::size_t i = static_cast<std::size_t>(std::max(band.FirstSubReport, 0));
         i < band.Objects.size(); ++i) {
        TrgView& view = *band.Objects[i];
        if (view.ObjectKind != kObjectKindSubReport || view.Visible == 0) continue;
        const auto& sub = static_cast<const TrgSubReportView&>(view);
        TrgPageBuild* page = Build.PageBuild(sub.SubPageIndex);
        if (page == nullptr || page == this || !page->Initialised) continue;
        page->PlayList.clear();
        page->RecordMode = true;
        page->FormPage();
        page->RecordMode = false;
        page->CurrentY = AddSaturated(view.Top, band.Top);
        page->BottomLimit = BottomLimit;
        page->ColumnOffset = Saturate(std::int64_t{ColumnOffset} + view.Left);
        page->ColumnTop = page->CurrentY;
        page->Columns = 1;
        page->CurrentColumn = 0;
        page->ReplayPosition = 0;
        page->SubReportDone = false;
        page->LastPrintedBand = nullptr;
        subReportPages_.push_back(page);
    }
    // FormPage on the other pages changed the current page, so this page is made current again.
    MakeCurrent();
    WaitingBand = nullptr;
}

// Each round replays every unfinished sub-report page and tracks the lowest CurrentY. When all are
// done, the band continues below the tallest one. Otherwise a nested sub-report page parks the
// band in WaitingBand for the outer replay to resume, and a normal page starts a new sheet and
// loops.
void TrgPageBuild::RunSubReports(TrgBand& band) {
    std::vector<TrgPageBuild*> pages = subReportPages_;
    const std::int32_t startPage = Engine().PageNo;
    while (!Build.Terminated()) {
        // After a page break, every sub-report continues from this page's CurrentY, which is the
        // top of the new sheet.
        if (Engine().PageNo != startPage) {
            for (TrgPageBuild* page : pages) {
                page->CurrentY = CurrentY;
                page->BottomLimit = BottomLimit;
            }
        }
        band.Complete = true;
        std::int64_t lowest = CurrentY;
        for (TrgPageBuild* page : pages) {
            if (page->SubReportDone) continue;
            const bool stopped = page->replay();
            MakeCurrent();
            if (stopped) {
                band.Complete = false;
            } else {
                page->SubReportDone = true;
            }
            lowest = std::max<std::int64_t>(lowest, page->CurrentY);
        }
        if (band.Complete) {
            CurrentY = Saturate(lowest);
            break;
        }
        if (IsSubReportPage) {
            WaitingBand = &band;
            subReportPages_ = pages;
            return;
        }
        // The band's next PrintBand skips its script, as TrgBand::PrintBand shows.
        band.SkipScriptOnce = true;
        NewPage();
        MakeCurrent();
    }
    for (TrgPageBuild* page : pages) page->PlayList.clear();
    WaitingBand = nullptr;
}

// Returns true when the replay stopped with work left: a band that did not fit, or a resumed
// waiting band still waiting. ReplayPosition is not advanced in that case, so the same Print
// action runs again on the next call.
bool TrgPageBuild::replay() {
    MakeCurrent();
    while (ReplayPosition < PlayList.size() && !Build.Terminated()) {
        const Recorded action = PlayList[ReplayPosition];
        switch (action.What) {
        case Action::Print:
            if (WaitingBand != nullptr) {
                TrgBand& waiting = *WaitingBand;
                WaitingBand = nullptr;
                RunSubReports(waiting);
                if (WaitingBand != nullptr) return true;
            } else if (action.Band->PrintBand()) {
                return true;
            }
            break;
        case Action::Start:
            // Start rewinds the band's dataset and restarts its line numbers at 1; Next advances
            // the dataset and all counters by one record.
            if (action.Band->Dataset != nullptr) action.Band->Dataset->First();
            action.Band->LineNo = 1;
            break;
        case Action::Next:
            if (action.Band->Dataset != nullptr) action.Band->Dataset->Next();
            ++RecordCounter;
            ++action.Band->LineThrough;
            ++action.Band->LineNo;
            break;
        }
        ++ReplayPosition;
        MakeCurrent();
    }
    return false;
}

}  // namespace orvane
