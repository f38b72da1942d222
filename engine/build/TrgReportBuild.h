// TrgReportBuild.h: one build of a report's pages into finished pages, and what it serves to
// the engine's lower layers while it runs.
//
// For the build's duration it is the engine's build control (NEWPAGE, NEWCOLUMN, SHOWBAND,
// CURY after a break, PROGRESS), the aggregate functions' context (which band holds an
// expression, which band accumulates it) and the data layer's band hook (the current data
// source of a printing band). It keeps the state that joins one report page to the previous
// one, the build's print listeners, and reports the first error of an object, which ends the
// build.
//
//     TrgReportBuild build(report);
//     build.Run();              // every visible report page, design restored afterwards
//
// Not here: the preparation driver around it (passes, dialog pages, the progress window).
#pragma once

#include "engine/build/TrgPageBuild.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "engine/data/DataAccess.h"
#include "engine/expr/AggregateFunctions.h"
#include "engine/expr/TrgParser.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class TrgReport;
class TrgView;

class TrgReportBuild : public TrgBuildControl,
                       public TrgAggregateContext,
                       public TrgBandDatasetHook {
public:
    // Installs the build's services in the engine; the report becomes the current report.
    explicit TrgReportBuild(TrgReport& report);
    // Releases the pages' bands and removes the services.
    ~TrgReportBuild() override;
    TrgReportBuild(const TrgReportBuild&) = delete;
    TrgReportBuild& operator=(const TrgReportBuild&) = delete;

    TrgReport& Report;

    // Forms every visible report page that no sub-report prints, in order, into the report's
    // EMFPages (emptied first), in one pass; the design is saved before and restored after.
    // The first error of the build is in the engine's ErrorMessage; the finished pages up to
    // it stay.
    void Run();

    // --- State joining report pages ---

    bool AppendToPrevious = false;
    std::int32_t SavedY = 0;
    std::int32_t SavedBottom = 0;
    bool FooterDone = false;

    std::vector<TrgView*> PrintListeners;
    TrgBand* ScanningBand = nullptr;  // the band the aggregate-collection pass scans for
    TrgPageBuild* CurrentPageBuild = nullptr;
    std::string ProgressText;  // the last PROGRESS assignment

    bool Terminated() const;
    // Records the first error of the build (with the object's name when there is one) and
    // ends the build.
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

private:
    std::vector<std::unique_ptr<TrgPageBuild>> pages_;
    TValueEvent savedOnValue_;
    TFunctionEvent savedOnFunction_;
};

// The aggregate rules' view of a band.
TrgAggregateBand AggregateBandOf(const TrgBand& band);

}  // namespace orvane
