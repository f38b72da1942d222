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
#include "platform/text/Ascii.h"

#include <algorithm>

namespace orvane {

TrgPageBuild::TrgPageBuild(TrgReportBuild& build, TrgPage& page, int pageIndex)
    : Build(build), Page(page), PageIndex(pageIndex) {}

TrgPageBuild::~TrgPageBuild() { DonePage(); }

std::int32_t TrgPageBuild::UsableLeft() const { return Page.UsableLeft(); }
std::int32_t TrgPageBuild::UsableTop() const { return Page.UsableTop(); }
std::int32_t TrgPageBuild::UsableRight() const { return Page.UsableRight(); }
std::int32_t TrgPageBuild::UsableBottom() const {
    const TrgBand* footer = Bands[kBandPageFooter];
    const std::int32_t bottom = Page.UsableBottom();
    return footer != nullptr && footer->IsValid() ? AddSaturated(bottom, -footer->Height) : bottom;
}

void TrgPageBuild::MakeCurrent() {
    Engine().CurrentPage = &Page;
    Engine().SetPosition(this);
    Build.CurrentPageBuild = this;
}

std::string& TrgPageBuild::CurrentStream() {
    TrgEMFPages& pages = Build.Report.EMFPages;
    const int index = std::clamp(Engine().PageNo, 0, pages.Count() - 1);
    return pages[index].Stream;
}

void TrgPageBuild::AddPreparedPage() {
    TrgReport& report = Build.Report;
    report.EMFPages.Add(Page);
    if (report.OnBeginPage) report.OnBeginPage(Engine().PageNo);
}

// --- Life ---

void TrgPageBuild::InitPage() {
    if (Initialised || Page.PageType != ptReport) return;
    for (int type = 0; type < kBandTypeCount; ++type)
        Bands[static_cast<std::size_t>(type)] = &newBand(type);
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

void TrgPageBuild::DonePage() {
    if (!Initialised) return;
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
        try {
            if (TrgDataset* master = Band(kBandMasterData).Dataset) {
                master->First();
                empty = master->Eof();
            }
        } catch (const std::exception&) {
            empty = true;
        }
        if (empty) {
            if (Build.AppendToPrevious) ++engine.PageNo;
            return;
        }
    }

    SuppressRepeats = false;
    if (!RecordMode) {
        if (!Page.Script.empty()) {
            std::vector<std::string> compiled;
            std::vector<std::string> errors;
            TInterpretator& interpreter = engine.GlobalInterpreter();
            if (interpreter.PrepareScript(Page.Script, compiled, errors))
                interpreter.DoScript(compiled);
        }
        if (Build.AppendToPrevious && Build.SavedY == Build.SavedBottom) {
            Build.AppendToPrevious = false;
            Build.FooterDone = false;
            engine.PageNo = report.EMFPages.Count();
        }
        BottomLimit =
            Build.AppendToPrevious && Build.FooterDone ? Build.SavedBottom : UsableBottom();
        CurrentColumn = 0;
        ColumnOffset = UsableLeft();
        if (Build.AppendToPrevious) {
            CurrentY = Build.SavedY;
        } else {
            AddPreparedPage();
            CurrentY = UsableTop();
            ShowBand(&Band(kBandOverlay));
            ShowBand(&Band(kBandNone));
        }
        if (!report.OnManualBuild) {
            const int pageBefore = engine.PageNo;
            ShowBand(&Band(kBandReportTitle));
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
        for (int level = 1; level <= 3; ++level)
            if (dataBandOfLevel(level)->IsValid()) deepestLevel_ = level;
        dataLoop(1);
    }

    if (!RecordMode) {
        if (report.OnManualBuild) {
            report.OnManualBuild(Page);
        } else {
            SuppressRepeats = true;
            ShowBand(&Band(kBandColumnFooter));
            TrgBand& columnFooter = Band(kBandColumnFooter);
            const std::int32_t footerHeight = columnFooter.Height;
            columnFooter.Height = 0;
            ShowBand(&Band(kBandReportSummary));
            columnFooter.Height = footerHeight;
            SuppressRepeats = false;
        }
        Build.SavedY = CurrentY;
        Build.SavedBottom = BottomLimit;
        if (CurrentColumn > 0) Build.SavedY = UsableBottom();
        CurrentColumn = 0;
        ColumnOffset = UsableLeft();

        const int n = engine.PageNo;
        Build.FooterDone = false;
        TrgBand& footer = Band(kBandPageFooter);
        if (!report.OnManualBuild && (footer.OnLastPage() || (n == 0 && footer.OnFirstPage()))) {
            const std::uint16_t flags = footer.Flags;
            footer.Flags |= kBandOnFirstPage;
            Build.FooterDone = footer.IsValid();
            if (Build.FooterDone) FinishPages();
            footer.Flags = flags;
        }
        if (report.OnEndPage) report.OnEndPage(engine.PageNo);
        engine.PageNo = n + 1;
    }
    LastPrintedBand = nullptr;
}

void TrgPageBuild::ShowBand(TrgBand* band) {
    // After STOPREPORT, a cancel or an error, nothing more prints.
    if (band == nullptr || Build.Terminated()) return;
    if (RecordMode) {
        PlayList.push_back({band, Action::Print});
        return;
    }
    band->PrintBand();
}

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
    struct EndStart {
        bool& flag;
        ~EndStart() { flag = false; }
    } endStart{startingPage_};
    TrgReport& report = Build.Report;
    EngineContext& engine = Engine();
    if (report.OnProgress) report.OnProgress(engine.PageNo + 1);
    if (!SuppressRepeats) ShowBand(&Band(kBandColumnFooter));
    FinishPages();
    BottomLimit = UsableBottom();
    AddPreparedPage();
    Build.AppendToPrevious = false;
    ShowBand(&Band(kBandOverlay));
    CurrentY = UsableTop();
    ShowBand(&Band(kBandPageHeader));
    ShowBand(&Band(kBandColumnHeader));
}

void TrgPageBuild::NewColumn(TrgBand& band) {
    if (CurrentColumn < Columns - 1) {
        ShowBand(&Band(kBandColumnFooter));
        ++CurrentColumn;
        ColumnOffset = Saturate(std::int64_t{ColumnOffset} + ColumnWidth + Page.ColumnGap);
        CurrentY = ColumnTop;
        ShowBand(&Band(kBandColumnHeader));
    } else {
        NewPage();
    }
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
    if (engine.PageNo != 0 || footer.OnFirstPage()) {
        const int appendedSheet = Build.AppendToPrevious && Build.FooterDone ? engine.PageNo : -1;
        while (engine.PageNo < report.EMFPages.Count()) {
            if (engine.PageNo != appendedSheet) {
                if (report.OnEndPage) report.OnEndPage(engine.PageNo);
                ShowBand(&footer);
            }
            ++engine.PageNo;
        }
    }
    engine.PageNo = report.EMFPages.Count();
}

}  // namespace orvane
