// TrgReportBuild.h: the building of one report's pages, pass by pass, and what it serves to the
// engine's lower layers while a pass runs.
//
// A report build keeps the run-time state of the report's pages from the first pass of a
// two-pass build to the last (TrgPageBuild.h). While a pass runs it is the engine's build
// control (NEWPAGE, NEWCOLUMN, SHOWBAND, CURY after a break, PROGRESS), the aggregate
// functions' context and the data layer's band hook, and the report answers the evaluator's
// names and functions. The sheets go to the store of the master report (a composite report
// gathers the sheets of all its reports); the state that joins one report page, or one
// composed report, to the previous sheet is shared (TrgBuildState).
//
//     TrgBuildState state{&report};
//     TrgReportBuild build(report, state, progress);
//     build.BuildReport();       // one pass
//
// Not here: the passes, events, progress window and error report around it (Preparation.h).
#pragma once

#include "engine/build/TrgPageBuild.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "engine/data/DataAccess.h"
#include "engine/expr/AggregateFunctions.h"
#include "engine/expr/TrgParser.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class TrgEMFPages;
class TrgReport;
class TrgView;

// What the reports of one preparation share.
struct TrgBuildState {
    TrgReport* Master = nullptr;  // whose store receives the sheets
    // The next report page continues on the current sheet, at SavedY above SavedBottom;
    // FooterDone: that sheet's page footer is printed already.
    bool AppendToPrevious = false;
    std::int32_t SavedY = 0;
    std::int32_t SavedBottom = 0;
    bool FooterDone = false;
    bool NextAppends = false;  // a composite's next report starts on this report's last sheet
    std::vector<TrgView*> PrintListeners{};
    // Progress with a page number (the preparation's ReportProgress); may be empty.
    std::function<void(std::int32_t)> Progress{};
    // PROGRESS := text from a script: the progress window's second line; may be empty.
    std::function<void(const std::string&)> ProgressText{};
};

class TrgReportBuild : public TrgBuildControl,
                       public TrgAggregateContext,
                       public TrgBandDatasetHook {
public:
    TrgReportBuild(TrgReport& report, TrgBuildState& state);
    ~TrgReportBuild() override;
    TrgReportBuild(const TrgReportBuild&) = delete;
    TrgReportBuild& operator=(const TrgReportBuild&) = delete;

    TrgReport& Report;
    TrgBuildState& State;

    // One pass over the report's pages: dialog pages first, then (in a one-pass build or the
    // first pass) the aggregate collection, then every visible report page formed, once or,
    // for a report of type rtMultiple, once per record of its Dataset. The pages' bands stay
    // for a final pass after a first one; otherwise they are released at the end.
    void BuildReport();
    // Releases the pages' bands (at the end of the build).
    void ReleasePages();

    // The store the sheets go to: the master report's.
    TrgEMFPages& Sheets() const;

    TrgPageBuild* CurrentPageBuild = nullptr;
    TrgBand* ScanningBand = nullptr;  // the band the aggregate-collection pass scans for

    bool Terminated() const;
    // Records the first error of the build in the engine's error report, composed with the
    // report's and the object's names, and ends the build.
    void ReportError(const std::exception& error, const TrgView* object);

    // The page build of the design page at `pageIndex` (from 0), or nullptr.
    TrgPageBuild* PageBuild(int pageIndex) const;
    // Sets the engine's CurrentBand and the record counters of its counting band.
    void SetCurrentBand(TrgBand* band);

    // --- TrgBuildControl ---

    TrgPrintingBand PrintingBand() override;
    void NewPageRequested() override;
    void NewColumnRequested() override;
    void ShowBand(const std::string& name) override;
    bool HasPendingBreak() override;
    void KeepCurYAfterBreak() override;
    void SetModalResult(std::int32_t result) override;
    void ShowProgress(const std::string& text) override;

    // --- TrgAggregateContext ---

    bool CollectingAggregates() const override;
    std::optional<TrgAggregateBand> HoldingBand() const override;
    std::optional<TrgAggregateBand> ScannedBand() const override;
    void RegisterAggregate(const std::string& key, const Value& initial) override;
    std::optional<TrgAggregateBand> AggregateBand() const override;
    Value StoredAggregate(const std::string& key) const override;
    Value AggregateRecordCount() const override;
    std::int32_t CrossColumn() const override;

    // --- TrgBandDatasetHook ---

    int BandType(const TrgBand& band) override;
    TrgDataset* FirstBandDataset(const TrgPage& page, int bandType) override;

    // Installs this build's services in the engine for the life of the object (print mode,
    // the report answering the evaluator, the build control, the aggregate context, the band
    // hook) and puts back what was there. BuildReport holds one for each pass; code that
    // stands where a build stands (tests of objects that behave differently in a build) may
    // hold one too.
    class Services;

private:
    // Shows a dialog page (TrgProgressWindow.h's runner); false when the user cancelled it.
    bool showDialogPage(TrgPage& page);
    void initPages();
    void formPages();

    std::vector<std::unique_ptr<TrgPageBuild>> pages_;
};

class TrgReportBuild::Services {
public:
    explicit Services(TrgReportBuild& build);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

private:
    EngineContext& engine_;
    TrgParser& parser_;
    TrgBuildControl* buildControl_;
    TrgReport* currentReport_;
    TValueEvent onValue_;
    TFunctionEvent onFunction_;
    TrgAggregateContext* aggregates_;
};

// The aggregate rules' view of a band.
TrgAggregateBand AggregateBandOf(const TrgBand& band);

}  // namespace orvane
