// TrgReportBuild.cpp: one build of a report's pages, and the build's services to the engine.
#include "engine/build/TrgReportBuild.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/data/TrgDataset.h"
#include "engine/expr/TrgFunctionLibrary.h"
#include "engine/expr/TrgParser.h"

#include <sstream>
#include <string>
#include <utility>

namespace orvane {

TrgAggregateBand AggregateBandOf(const TrgBand& band) {
    return {band.Name, band.BandType, band.HoldsCrossObjects};
}

TrgReportBuild::TrgReportBuild(TrgReport& report) : Report(report) {
    EngineContext& engine = Engine();
    engine.CurrentReport = &report;
    if (engine.MasterReport == nullptr) engine.MasterReport = &report;
    engine.BuildControl = this;
    engine.PrintMode = true;
    // The report answers the evaluator's names and functions while it builds.
    TrgParser& parser = engine.GlobalParser();
    savedOnValue_ = parser.OnValue;
    savedOnFunction_ = parser.OnFunction;
    parser.OnValue = [&report](const std::string& name, Value& value) {
        report.LookupValue(name, value);
    };
    parser.OnFunction = [&report](const std::string& name, const Value& p1, const Value& p2,
                                  const Value& p3,
                                  Value& val) { report.CallFunction(name, p1, p2, p3, val); };
    FunctionLibraries().Aggregates = this;
    SetBandDatasetHook(this);
}

TrgReportBuild::~TrgReportBuild() {
    pages_.clear();
    EngineContext& engine = Engine();
    engine.BuildControl = nullptr;
    engine.GlobalParser().OnValue = savedOnValue_;
    engine.GlobalParser().OnFunction = savedOnFunction_;
    engine.CurrentBand = nullptr;
    engine.CurrentView = nullptr;
    engine.CurrentPage = nullptr;
    engine.SetPosition(nullptr);
    engine.PrintMode = false;
    if (engine.MasterReport == &Report) engine.MasterReport = nullptr;
    FunctionLibraries().Aggregates = nullptr;
    SetBandDatasetHook(nullptr);
}

bool TrgReportBuild::Terminated() const { return Report.Terminated; }

void TrgReportBuild::ReportError(const std::exception& error, const TrgView* object) {
    EngineContext& engine = Engine();
    if (!engine.ErrorOccurred) {
        engine.ErrorOccurred = true;
        engine.ErrorMessage = object != nullptr && !object->Name().empty()
                                  ? object->Name() + ": " + error.what()
                                  : std::string(error.what());
    }
    Report.Terminated = true;
}

TrgPageBuild* TrgReportBuild::PageBuild(int pageIndex) const {
    if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(pageIndex)].get();
}

void TrgReportBuild::SetCurrentBand(TrgBand* band) {
    EngineContext& engine = Engine();
    engine.CurrentBand = band;
    if (band == nullptr) return;
    // The counting band: this band when it has a data source, else the first of its chain.
    const TrgBand* counting = band;
    if (band->Dataset == nullptr)
        while (counting->Prev != nullptr) counting = counting->Prev;
    engine.LineNo = counting->LineNo;
    engine.LineThrough = counting->LineThrough;
}

void TrgReportBuild::Run() {
    EngineContext& engine = Engine();
    // The build moves objects into their bands; the design is restored from its own copy.
    std::ostringstream design;
    Report.SaveToStream(design);

    Report.EMFPages.Clear();
    Report.Terminated = false;
    engine.ErrorOccurred = false;
    engine.ErrorMessage.clear();
    engine.PageNo = 0;
    AppendToPrevious = false;
    pages_.clear();
    for (int i = 0; i < Report.Pages.Count(); ++i)
        pages_.push_back(std::make_unique<TrgPageBuild>(*this, Report.Pages[i], i + 1));

    try {
        for (auto& page : pages_)
            if (page->Page.Visible) page->InitPage();
        for (auto& page : pages_)
            if (page->Initialised && !Terminated()) page->CollectAggregates();
        for (std::size_t i = 0; i < pages_.size() && !Terminated(); ++i) {
            TrgPageBuild& page = *pages_[i];
            if (!page.Initialised || page.IsSubReportPage) continue;
            AppendToPrevious =
                i > 0 && page.Page.PrintToPrevPage != 0 && Report.EMFPages.Count() > 0;
            if (AppendToPrevious && engine.PageNo > 0) engine.PageNo = Report.EMFPages.Count() - 1;
            page.FormPage();
        }
    } catch (const std::exception& error) {
        ReportError(error, engine.CurrentView);
    }
    for (auto& page : pages_) page->DonePage();

    std::istringstream restore(design.str());
    engine.CurrentView = nullptr;
    // Loading clears the engine's error report; the build's error stays.
    const bool errorOccurred = engine.ErrorOccurred;
    std::string errorMessage = std::move(engine.ErrorMessage);
    Report.LoadFromStream(restore);
    engine.ErrorOccurred = errorOccurred;
    engine.ErrorMessage = std::move(errorMessage);
}

// --- TrgBuildControl ---

TrgPrintingBand TrgReportBuild::PrintingBand() {
    const TrgBand* band = Engine().CurrentBand;
    if (band == nullptr) return {};
    TrgPrintingBand printing;
    printing.Valid = true;
    printing.Top = band->Top;
    printing.Height = band->MeasuredHeight >= 0 ? band->MeasuredHeight : band->Height;
    printing.Width = band->Width;
    printing.IsCross = band->BandType >= kBandCrossHeader && band->BandType <= kBandCrossFooter;
    printing.Stretched = band->Stretched;
    printing.LooseObjects = band->BandType == kBandNone;
    return printing;
}

void TrgReportBuild::NewPageRequested() {
    if (TrgBand* band = Engine().CurrentBand) ++band->NewPageRequests;
}

void TrgReportBuild::NewColumnRequested() {
    if (TrgBand* band = Engine().CurrentBand) ++band->NewColumnRequests;
}

void TrgReportBuild::ShowBand(const std::string& name) {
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

void TrgReportBuild::ShowProgress(const std::string& text) { ProgressText = text; }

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

void TrgReportBuild::RegisterAggregate(const std::string& key, const Value& initial) {
    if (ScanningBand == nullptr) return;
    if (ScanningBand->Aggregates.IndexOf(key) < 0)
        ScanningBand->Aggregates.SetVariable(key, initial);
    if (TrgBand* holding = Engine().CurrentBand) holding->AggregateBand = ScanningBand;
}

std::optional<TrgAggregateBand> TrgReportBuild::AggregateBand() const {
    const TrgBand* band = Engine().CurrentBand;
    if (band == nullptr || band->AggregateBand == nullptr) return std::nullopt;
    return AggregateBandOf(*band->AggregateBand);
}

Value TrgReportBuild::StoredAggregate(const std::string& key) const {
    const TrgBand* band = Engine().CurrentBand;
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
        if (&build->Page != &page || !build->Initialised) continue;
        if (bandType < 0 || bandType >= kBandTypeCount) return nullptr;
        return build->Band(bandType).Dataset;
    }
    return nullptr;
}

}  // namespace orvane
