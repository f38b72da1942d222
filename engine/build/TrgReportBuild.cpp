// TrgReportBuild.cpp: one build of a report's pages, and the build's services to the engine.
#include "engine/build/TrgReportBuild.h"

#include "engine/build/TrgProgressWindow.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgControl.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/TrgDataset.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgFunctionLibrary.h"
#include "engine/expr/TrgParser.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

namespace orvane {

// Runs one pass of a report's build and serves the engine while that pass runs. BuildReport
// installs a Services object for the pass. initPages then makes one TrgPageBuild per design page,
// or rewinds them on a final pass, shows dialog pages, and prepares report pages and their
// aggregates. formPages forms the pages and decides whether each next page continues on the
// current sheet. The build-control, aggregate and band-hook methods all act on the engine's
// CurrentBand, which SetCurrentBand keeps together with its record counters.
TrgAggregateBand AggregateBandOf(const TrgBand& band) {
    return {band.Name, band.BandType, band.HoldsCrossObjects};
}

// The initialiser list saves the engine's build control, current report, parser callbacks and
// aggregate context before the body overwrites them, so the destructor can put them back.
TrgReportBuild::Services::Services(TrgReportBuild& build)
    : engine_(Engine()),
      parser_(engine_.GlobalParser()),
      buildControl_(engine_.BuildControl),
      currentReport_(engine_.CurrentReport),
      onValue_(parser_.OnValue),
      onFunction_(parser_.OnFunction),
      aggregates_(FunctionLibraries().Aggregates) {
    TrgReport& report = build.Report;
    engine_.CurrentReport = &report;
    engine_.BuildControl = &build;
    engine_.PrintMode = true;
    // The report answers the evaluator's names and functions while it builds.
    parser_.OnValue = [&report](const std::string& name, Value& value) {
        report.LookupValue(name, value);
    };
    parser_.OnFunction = [&report](const std::string& name, const Value& p1, const Value& p2,
                                   const Value& p3,
                                   Value& val) { report.CallFunction(name, p1, p2, p3, val); };
    FunctionLibraries().Aggregates = &build;
    SetBandDatasetHook(&build);
}

// The saved values are restored, but CurrentBand and the position are cleared to null and the band
// hook removed, whatever they were before.
TrgReportBuild::Services::~Services() {
    engine_.BuildControl = buildControl_;
    engine_.CurrentReport = currentReport_;
    engine_.CurrentBand = nullptr;
    engine_.SetPosition(nullptr);
    parser_.OnValue = onValue_;
    parser_.OnFunction = onFunction_;
    FunctionLibraries().Aggregates = aggregates_;
    SetBandDatasetHook(nullptr);
}

TrgReportBuild::TrgReportBuild(TrgReport& report, TrgBuildState& state)
    : Report(report), State(state) {}

TrgReportBuild::~TrgReportBuild() { ReleasePages(); }

TrgEMFPages& TrgReportBuild::Sheets() const {
    // A composite report sets Master, so the sheets of all its reports go to one store; without a
    // master they go to this report's own store.
    return State.Master != nullptr ? State.Master->EMFPages : Report.EMFPages;
}

bool TrgReportBuild::Terminated() const {
    // Termination of the master stops every report composed into it, and ReportError marks both.
    return Report.Terminated || (State.Master != nullptr && State.Master->Terminated);
}

void TrgReportBuild::ReportError(const std::exception& error, const TrgView* object) {
    EngineContext& engine = Engine();
    // Only the first error since BuildReport cleared ErrorOccurred builds a message; later errors
    // still terminate the report but keep the first text.
    if (!engine.ErrorOccurred) {
        const resources::TrgLocale& locale = resources::RgLocale();
        // Lines are separated by a carriage return alone.
        std::string message = locale.LoadStr(resources::kStrCalculationError);
        if (object != nullptr)
            for (const std::string& line : object->Memo) message += "\r" + line;
        message += "\r\r" + locale.LoadStr(resources::kStrReport) + " " + Report.Name + "\r";
        if (object != nullptr)
            message += locale.LoadStr(resources::kStrObject) + " " + object->Name() + "\r";
        message += "\r";
        message += error.what();
        engine.ErrorOccurred = true;
        engine.ErrorMessage = std::move(message);
    }
    Report.Terminated = true;
    if (State.Master != nullptr) State.Master->Terminated = true;
}

TrgPageBuild* TrgReportBuild::PageBuild(int pageIndex) const {
    // Negative or too-large indexes give nullptr rather than failing.
    if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(pageIndex)].get();
}

void TrgReportBuild::SetCurrentBand(TrgBand* band) {
    EngineContext& engine = Engine();
    engine.CurrentBand = band;
    if (band == nullptr) return;
    // The counting band: this band when it has a data source, else the first of its chain. A
    // child band prints as part of its parent's record and counts with it.
    const TrgBand* counting = band;
    // Follows Parent links up from a child band, so a child of a child of a data band counts with
    // the data band; the 64-step limit ends the walk even if the links form a loop.
    for (int depth = 0;
         counting->BandType == kBandChild && counting->Parent != nullptr && depth < 64; ++depth)
        counting = counting->Parent;
    // A band without a data source takes the counters of the first band of its chain, e.g. a
    // second data band that prints along with the first one's records.
    if (counting->Dataset == nullptr)
        while (counting->Prev != nullptr) counting = counting->Prev;
    engine.LineNo = counting->LineNo;
    engine.LineThrough = counting->LineThrough;
}

void TrgReportBuild::ReleasePages() {
    // Each page's DonePage runs before its page build is destroyed.
    for (auto& page : pages_) page->DonePage();
    pages_.clear();
}

bool TrgReportBuild::showDialogPage(TrgPage& page) {
    // When no runner is installed, any object that is not a non-visual control makes the build
    // fail.
    if (const TrgDialogPageRunner& runner = DialogPageRunner()) return runner(page);
    // Without dialog windows, only a page that shows nothing (database components) passes.
    for (int i = 0; i < page.Objects.Count(); ++i)
        if (dynamic_cast<const TrgNonVisualControl*>(&page.Objects[i]) == nullptr)
            throw EngineError("The dialog page " + page.Name +
                              " cannot be shown: this program has no dialog windows");
    return true;
}

void TrgReportBuild::initPages() {
    // The pages' bands survive a first pass; a final pass only rewinds their datasets.
    if (!pages_.empty()) {
        for (auto& page : pages_) page->RestartPage();
        return;
    }
    State.PrintListeners.clear();
    Engine().DialogCancelled = false;
    for (int i = 0; i < Report.Pages.Count(); ++i)
        pages_.push_back(std::make_unique<TrgPageBuild>(*this, Report.Pages[i], i + 1));
    // Dialog pages ask first; a cancel ends the build before any report page is formed.
    for (auto& page : pages_) {
        if (page->Page.PageType != ptDialog) continue;
        // The cancel flag makes BuildReport skip formPages.
        if (!showDialogPage(page->Page)) {
            Engine().DialogCancelled = true;
            return;
        }
    }
    if (Report.OnBeforeBuild) Report.OnBeforeBuild();
    for (auto& page : pages_)
        if (page->Page.PageType == ptReport) page->InitPage();
    // Aggregates are collected only after every report page has its bands, and not once an error
    // has ended the build.
    for (auto& page : pages_)
        if (page->Initialised && !Terminated()) page->CollectAggregates();
}

void TrgReportBuild::formPages() {
    EngineContext& engine = Engine();
    TrgDataset* dataset = Report.Dataset();
    // Only an rtMultiple report with a dataset repeats its pages once per record.
    const bool repeating = dataset != nullptr && Report.ReportType == TrgReportType::rtMultiple;
    const auto progress = [this](std::int32_t page) {
        if (State.Progress) State.Progress(page);
    };
    if (repeating) {
        dataset->Init();
        dataset->First();
    }
    while (!Terminated()) {
        progress(engine.PageNo + 1);
        for (std::size_t i = 0; i < pages_.size() && !Terminated(); ++i) {
            TrgPageBuild& page = *pages_[i];
            engine.CurrentPage = &page.Page;
            // An invisible page forms nothing, yet its script still runs on each repetition.
            if (!page.Page.Visible) {
                page.RunPageScript();
                continue;
            }
            if (!page.FormsOnItsOwn()) continue;
            page.FormPage();
            // Does the next report page continue on this sheet?
            State.AppendToPrevious = false;
            // The next page formed on its own: sub-report pages, dialog pages and invisible
            // pages in between are not.
            std::size_t next = i + 1;
            while (next < pages_.size() && !pages_[next]->FormsOnItsOwn()) ++next;
            // For the last page, the next report appends only when the state asks for it and, if
            // repeating, only after the last record; otherwise the next page's PrintToPrevPage
            // decides.
            const bool appends = next == pages_.size()
                                     ? State.NextAppends && (!repeating || dataset->Eof())
                                     : pages_[next]->Page.PrintToPrevPage != 0;
            // Appending steps PageNo back so the next page reuses the current sheet's number.
            // Otherwise PageNo becomes the sheet count, e.g. 3 after three sheets.
            if (appends && engine.PageNo > 0) {
                --engine.PageNo;
                State.AppendToPrevious = true;
            } else {
                engine.PageNo = Sheets().Count();
                progress(engine.PageNo);
            }
        }
        progress(engine.PageNo);
        // A repeating report moves to the next record and stops at Eof, so each record forms all
        // pages once.
        if (!repeating || Terminated()) break;
        dataset->Next();
        if (dataset->Eof()) break;
    }
    // Exit is called only when Init was called above.
    if (repeating) dataset->Exit();
}

void TrgReportBuild::BuildReport() {
    Services services(*this);
    Report.CanRebuild = true;
    Report.Dictionary.ClearCache();
    Engine().ErrorOccurred = false;
    try {
        initPages();
        if (!Terminated() && !Engine().DialogCancelled) formPages();
    } catch (const std::exception& error) {
        // The object named in the error is the view the engine was evaluating when the exception
        // left.
        ReportError(error, Engine().CurrentView);
    }
    // A first pass keeps the pages for the final one.
    if (!Engine().FirstPass) ReleasePages();
}

// --- TrgBuildControl ---

TrgPrintingBand TrgReportBuild::PrintingBand() {
    const TrgBand* band = Engine().CurrentBand;
    if (band == nullptr) return {};
    TrgPrintingBand printing;
    printing.Valid = true;
    printing.Top = band->Top;
    // A MeasuredHeight of -1 means the band has not been measured, so the design height is
    // reported.
    printing.Height = band->MeasuredHeight >= 0 ? band->MeasuredHeight : band->Height;
    printing.Width = band->Width;
    // Cross bands are the types from kBandCrossHeader to kBandCrossFooter inclusive.
    printing.IsCross = band->BandType >= kBandCrossHeader && band->BandType <= kBandCrossFooter;
    printing.Stretched = band->Stretched;
    printing.LooseObjects = band->BandType == kBandNone;
    return printing;
}

void TrgReportBuild::NewPageRequested() {
    // A request with no current band is dropped; otherwise the band counts it and acts on it when
    // it prints.
    if (TrgBand* band = Engine().CurrentBand) ++band->NewPageRequests;
}

void TrgReportBuild::NewColumnRequested() {
    if (TrgBand* band = Engine().CurrentBand) ++band->NewColumnRequests;
}

void TrgReportBuild::ShowBand(const std::string& name) {
    // Without a current page build the request is ignored.
    if (CurrentPageBuild != nullptr) CurrentPageBuild->ShowBandByName(name);
}

bool TrgReportBuild::HasPendingBreak() {
    const TrgBand* band = Engine().CurrentBand;
    return band != nullptr && (band->NewPageRequests > 0 || band->NewColumnRequests > 0);
}

void TrgReportBuild::KeepCurYAfterBreak() {
    if (TrgBand* band = Engine().CurrentBand) band->KeepCurYAfterBreak = true;
}

void TrgReportBuild::SetModalResult(std::int32_t) {
    // Dialog pages are not shown by this build.
}

void TrgReportBuild::ShowProgress(const std::string& text) {
    if (State.ProgressText) State.ProgressText(text);
}

// --- TrgAggregateContext ---

bool TrgReportBuild::CollectingAggregates() const { return Engine().CollectingAggregates; }

std::optional<TrgAggregateBand> TrgReportBuild::HoldingBand() const {
    const TrgBand* band = Engine().CurrentBand;
    if (band == nullptr) return std::nullopt;
    return AggregateBandOf(*band);
}

std::optional<TrgAggregateBand> TrgReportBuild::ScannedBand() const {
    if (ScanningBand == nullptr) return std::nullopt;
    return AggregateBandOf(*ScanningBand);
}

// A key already registered keeps its first initial value, so the same aggregate met twice does not
// reset it.
void TrgReportBuild::RegisterAggregate(const std::string& key, const Value& initial) {
    if (ScanningBand == nullptr) return;
    if (ScanningBand->Aggregates.IndexOf(key) < 0)
        ScanningBand->Aggregates.SetVariable(key, initial);
    // Links the band holding the aggregate expression to the scanned band, whose Aggregates and
    // AggregateCount StoredAggregate and AggregateRecordCount later read.
    if (TrgBand* holding = Engine().CurrentBand) holding->AggregateBand = ScanningBand;
}

std::optional<TrgAggregateBand> TrgReportBuild::AggregateBand() const {
    const TrgBand* band = Engine().CurrentBand;
    if (band == nullptr || band->AggregateBand == nullptr) return std::nullopt;
    return AggregateBandOf(*band->AggregateBand);
}

Value TrgReportBuild::StoredAggregate(const std::string& key) const {
    const TrgBand* band = Engine().CurrentBand;
    // Without a linked band the aggregate reads as null and the record count as 0.
    if (band == nullptr || band->AggregateBand == nullptr) return Value::null();
    return band->AggregateBand->Aggregates.GetVariable(key);
}

Value TrgReportBuild::AggregateRecordCount() const {
    const TrgBand* band = Engine().CurrentBand;
    if (band == nullptr || band->AggregateBand == nullptr) return Value::integer(0);
    return Value::integer(band->AggregateBand->AggregateCount);
}

std::int32_t TrgReportBuild::CrossColumn() const { return Engine().Position().CrossColumn; }

// --- TrgBandDatasetHook ---

int TrgReportBuild::BandType(const TrgBand& band) { return band.BandType; }

TrgDataset* TrgReportBuild::FirstBandDataset(const TrgPage& page, int bandType) {
    for (const auto& build : pages_) {
        // Pages without bands yet give nullptr, as does a band type outside 0..kBandTypeCount-1.
        if (&build->Page != &page || !build->Initialised) continue;
        if (bandType < 0 || bandType >= kBandTypeCount) return nullptr;
        return build->Band(bandType).Dataset;
    }
    return nullptr;
}

}  // namespace orvane
