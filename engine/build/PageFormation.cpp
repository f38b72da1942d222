// PageFormation.cpp: a report page formed into finished pages: its initialisation, the page's
// form (title, page and column headers, the data loop, column footer and summary, the footers
// of its sheets), new pages and columns, and bands shown by name.
#include "engine/build/TrgPageBuild.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/scripting/TInterpretator.h"
#include "engine/data/TrgDataset.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/Ascii.h"

#include <algorithm>

namespace orvane {

TrgPageBuild::TrgPageBuild(TrgReportBuild& build, TrgPage& page, int pageIndex)
    : Build(build), Page(page), PageIndex(pageIndex) {}

// DonePage returns at once unless the page was initialised, so destroying an unused build does
// nothing.
TrgPageBuild::~TrgPageBuild() { DonePage(); }

// Only visible report pages that are not used as subreport pages are formed by themselves.
bool TrgPageBuild::FormsOnItsOwn() const {
    return Page.Visible && Page.PageType == ptReport && !IsSubReportPage;
}

std::int32_t TrgPageBuild::UsableLeft() const { return Page.UsableLeft(); }
std::int32_t TrgPageBuild::UsableTop() const { return Page.UsableTop(); }
std::int32_t TrgPageBuild::UsableRight() const { return Page.UsableRight(); }
// A valid page footer's height is taken off the bottom so bands stop above it.
std::int32_t TrgPageBuild::UsableBottom() const {
    const TrgBand* footer = Bands[kBandPageFooter];
    const std::int32_t bottom = Page.UsableBottom();
    return footer != nullptr && footer->IsValid() ? AddSaturated(bottom, -footer->Height) : bottom;
}

// Points the engine and the report build at this page build; FormPage calls this first.
void TrgPageBuild::MakeCurrent() {
    Engine().CurrentPage = &Page;
    Engine().SetPosition(this);
    Build.CurrentPageBuild = this;
}

std::string& TrgPageBuild::CurrentStream() {
    TrgEMFPages& pages = Build.Sheets();
    // PageNo is clamped to the existing sheets: with 3 sheets, a PageNo of 5 writes to sheet 2.
    const int index = std::clamp(Engine().PageNo, 0, pages.Count() - 1);
    return pages[index].Stream;
}

void TrgPageBuild::AddPreparedPage() {
    // The store raises OnBeginPage for the new sheet.
    Build.Sheets().Add(Page);
}

// --- Life ---

void TrgPageBuild::InitPage() {
    // Does nothing until DonePage has cleared an earlier run; non-report pages get no bands.
    if (Initialised || Page.PageType != ptReport) return;
    for (int type = 0; type < kBandTypeCount; ++type)
        Bands[static_cast<std::size_t>(type)] = &newBand(type);
    // At least one column; e.g. usable width 1000, 3 columns and gap 20 give a ColumnWidth of
    // (1000 - 40) / 3 = 320.
    Columns = std::max(1, Page.ColumnCount);
    ColumnWidth = Saturate(
        (std::int64_t{UsableRight()} - UsableLeft() - std::int64_t{Columns - 1} * Page.ColumnGap) /
        Columns);
    try {
        buildBands();
    } catch (...) {
        // Bands made so far go now, while the datasets they name still exist (those of
        // dialog-page components go when the build restores the design).
        Initialised = true;
        DonePage();
        throw;
    }
    RecordCounter = 1;
    CrossColumn = 1;
    Initialised = true;
}

void TrgPageBuild::RestartPage() {
    if (!Initialised) return;
    // Only the band stored for each type is rewound; bands chained after it through Next are not.
    for (TrgBand* band : Bands)
        if (band != nullptr && band->Dataset != nullptr) band->Dataset->First();
    RecordCounter = 1;
    CrossColumn = 1;
}

void TrgPageBuild::RunPageScript() {
    if (Page.Script.empty()) return;
    std::vector<std::string> compiled;
    std::vector<std::string> errors;
    TInterpretator& interpreter = Engine().GlobalInterpreter();
    if (!interpreter.PrepareScript(Page.Script, compiled, errors))
        throw EParserError(errors.empty() ? "Script error" : errors.front());
    interpreter.DoScript(compiled);
}

void TrgPageBuild::DonePage() {
    if (!Initialised) return;
    // Page objects lose their pointers into the bands before the bands are destroyed.
    for (int i = 0; i < Page.Objects.Count(); ++i) Page.Objects[i].Band = nullptr;
    Bands.fill(nullptr);
    // Chains and datasets go with their bands.
    allBands_.clear();
    pending_.clear();
    PlayList.clear();
    Initialised = false;
}

// --- Forming the page ---

void TrgPageBuild::FormPage() {
    TrgReport& report = Build.Report;
    EngineContext& engine = Engine();
    MakeCurrent();

    // 1. An empty master data set skips the page.
    if (!report.PrintIfEmpty) {
        bool empty = true;
        // A master dataset that throws while opening counts as empty.
        try {
            if (TrgDataset* master = Band(kBandMasterData).Dataset) {
                master->First();
                empty = master->Eof();
            }
        } catch (const std::exception&) {
            empty = true;
        }
        if (empty) {
            // The page still takes a page number when it appends to the previous one.
            if (Build.State.AppendToPrevious) ++engine.PageNo;
            return;
        }
    }

    SuppressRepeats = false;
    if (!RecordMode) {
        RunPageScript();
        // When the previous page ended exactly at its saved bottom, there is no room to append, so
        // this page starts a fresh sheet numbered after the existing ones.
        if (Build.State.AppendToPrevious && Build.State.SavedY == Build.State.SavedBottom) {
            Build.State.AppendToPrevious = false;
            Build.State.FooterDone = false;
            engine.PageNo = Build.Sheets().Count();
        }
        // Appending under a page whose footer has printed keeps that page's limit; otherwise the
        // page footer's height is reserved.
        BottomLimit = Build.State.AppendToPrevious && Build.State.FooterDone
                          ? Build.State.SavedBottom
                          : UsableBottom();
        CurrentColumn = 0;
        ColumnOffset = UsableLeft();
        if (Build.State.AppendToPrevious) {
            CurrentY = Build.State.SavedY;
        } else {
            AddPreparedPage();
            CurrentY = UsableTop();
            ShowBand(&Band(kBandOverlay));
            ShowBand(&Band(kBandNone));
        }
        if (!report.OnManualBuild) {
            const int pageBefore = engine.PageNo;
            ShowBand(&Band(kBandReportTitle));
            // If the title started a new page, NewPage has already shown the page and column
            // headers.
            if (engine.PageNo == pageBefore) {
                TrgBand& header = Band(kBandPageHeader);
                if (header.IsValid() && header.OnFirstPage()) ShowBand(&header);
                ShowBand(&Band(kBandColumnHeader));
            }
        }
    }

    if (!report.OnManualBuild) {
        pending_.clear();
        deepestLevel_ = 0;
        // deepestLevel_ is the highest level with a valid data band; the data loop flushes records
        // at that level.
        for (int level = 1; level <= 3; ++level)
            if (dataBandOfLevel(level)->IsValid()) deepestLevel_ = level;
        dataLoop(1);
    }

    if (!RecordMode) {
        if (report.OnManualBuild) {
            report.OnManualBuild(Page);
        } else {
            // SuppressRepeats keeps NewPage from printing the column footer again, and NewColumn
            // from repeating group headers, while the column footer and summary print.
            SuppressRepeats = true;
            ShowBand(&Band(kBandColumnFooter));
            TrgBand& columnFooter = Band(kBandColumnFooter);
            const std::int32_t footerHeight = columnFooter.Height;
            // Splitting bands reserve the column footer's height, so it is zeroed to let the
            // summary use that space.
            columnFooter.Height = 0;
            ShowBand(&Band(kBandReportSummary));
            columnFooter.Height = footerHeight;
            SuppressRepeats = false;
        }
        Build.State.SavedY = CurrentY;
        Build.State.SavedBottom = BottomLimit;
        // SavedY at the usable bottom makes a page that ended in a later column look full to the
        // next page's append check.
        if (CurrentColumn > 0) Build.State.SavedY = UsableBottom();
        CurrentColumn = 0;
        ColumnOffset = UsableLeft();

        const int n = engine.PageNo;
        Build.State.FooterDone = false;
        TrgBand& footer = Band(kBandPageFooter);
        // The footer prints here when it goes on the last page, or when PageNo is still 0 and the
        // footer allows the first page.
        if (!report.OnManualBuild && (footer.OnLastPage() || (n == 0 && footer.OnFirstPage()))) {
            const std::uint16_t flags = footer.Flags;
            // Forced on so that FinishPages, which tests OnFirstPage for sheet 0, prints it; the
            // flags are restored afterwards.
            footer.Flags |= kBandOnFirstPage;
            Build.State.FooterDone = footer.IsValid();
            if (Build.State.FooterDone) FinishPages();
            footer.Flags = flags;
        }
        if (report.OnEndPage) report.OnEndPage(engine.PageNo);
        // FinishPages left PageNo at the sheet count; n + 1 is stored instead.
        engine.PageNo = n + 1;
    }
    LastPrintedBand = nullptr;
}

void TrgPageBuild::ShowBand(TrgBand* band) {
    // After STOPREPORT, a cancel or an error, nothing more prints.
    if (band == nullptr || Build.Terminated()) return;
    // In RecordMode bands are only queued on PlayList, as in the data loop.
    if (RecordMode) {
        PlayList.push_back({band, Action::Print});
        return;
    }
    band->PrintBand();
}

// Matches names case-insensitively in ASCII among bands that have a view, then prints the first
// match and stops. It calls PrintBand directly, so RecordMode and termination are not checked.
void TrgPageBuild::ShowBandByName(const std::string& name) {
    for (int type = 0; type < kBandTypeCount; ++type)
        for (TrgBand* band = Bands[static_cast<std::size_t>(type)]; band != nullptr;
             band = band->Next)
            if (band->View != nullptr && text::equalsIgnoringAsciiCase(band->Name, name)) {
                band->PrintBand();
                return;
            }
}

void TrgPageBuild::NewPage() {
    // A band that does not fit on the page being started (a page header taller than the sheet)
    // prints where it is rather than starting pages without end.
    if (startingPage_) return;
    startingPage_ = true;
    // Clears startingPage_ on every exit, including an exception thrown by a band or a handler.
    struct EndStart {
        bool& flag;
        ~EndStart() { flag = false; }
    } endStart{startingPage_};
    TrgReport& report = Build.Report;
    EngineContext& engine = Engine();
    if (report.OnProgress) report.OnProgress(engine.PageNo + 1);
    if (!SuppressRepeats) ShowBand(&Band(kBandColumnFooter));
    // Earlier sheets get their OnEndPage and footers before the new sheet is added.
    FinishPages();
    BottomLimit = UsableBottom();
    AddPreparedPage();
    Build.State.AppendToPrevious = false;
    ShowBand(&Band(kBandOverlay));
    CurrentY = UsableTop();
    ShowBand(&Band(kBandPageHeader));
    ShowBand(&Band(kBandColumnHeader));
}

void TrgPageBuild::NewColumn(TrgBand& breaking) {
    // A child band that starts a column or page belongs to the record of the band it follows:
    // headers repeat for that band.
    TrgBand* owner = &breaking;
    // Follows at most 64 parent links, so a cycle of child bands cannot hang the loop.
    for (int depth = 0; owner->BandType == kBandChild && owner->Parent != nullptr && depth < 64;
         ++depth)
        owner = owner->Parent;
    TrgBand& band = *owner;
    if (CurrentColumn < Columns - 1) {
        ShowBand(&Band(kBandColumnFooter));
        ++CurrentColumn;
        // E.g. an offset of 40 with ColumnWidth 320 and gap 20 moves to 380.
        ColumnOffset = Saturate(std::int64_t{ColumnOffset} + ColumnWidth + Page.ColumnGap);
        // Each new column restarts at ColumnTop, not at the page's top.
        CurrentY = ColumnTop;
        ShowBand(&Band(kBandColumnHeader));
    } else {
        NewPage();
    }
    // Group headers from the first one up to the breaking band are reprinted when they repeat;
    // RepeatPrint is set only for that print.
    for (TrgBand* group = &Band(kBandGroupHeader); group != nullptr && group != &band;
         group = group->Next) {
        if (!group->RepeatHeader() || SuppressRepeats || !group->IsValid()) continue;
        group->RepeatPrint = true;
        ShowBand(group);
        group->RepeatPrint = false;
    }
    if (band.IsDataBand() && band.Header != nullptr && band.Header->RepeatHeader()) {
        band.Header->RepeatPrint = true;
        ShowBand(band.Header);
        band.Header->RepeatPrint = false;
    }
}

void TrgPageBuild::FinishPages() {
    TrgReport& report = Build.Report;
    EngineContext& engine = Engine();
    CurrentColumn = 0;
    ColumnOffset = UsableLeft();
    TrgBand& footer = Band(kBandPageFooter);
    // The first sheet has its page footer only when the footer asks for it; every sheet ends
    // (OnEndPage), so that handlers see each one.
    const bool footers = engine.PageNo != 0 || footer.OnFirstPage();
    // -1 matches no sheet. A sheet is skipped only when appending under a footer that has already
    // printed, so that sheet's footer and OnEndPage are not repeated.
    const int appendedSheet =
        Build.State.AppendToPrevious && Build.State.FooterDone ? engine.PageNo : -1;
    while (engine.PageNo < Build.Sheets().Count()) {
        if (engine.PageNo != appendedSheet) {
            if (report.OnEndPage) report.OnEndPage(engine.PageNo);
            if (footers) ShowBand(&footer);
        }
        ++engine.PageNo;
    }
    // PageNo ends at the sheet count.
    engine.PageNo = Build.Sheets().Count();
}

}  // namespace orvane
