// TrgReportPreparer.h: what builds a report into finished pages.
//
// Building needs the bands, page formation and datasets, which live in layers above the report
// model (engine/build over engine/data). So TrgReport::Prepare hands its work to the preparer
// the engine context holds (EngineContext::Preparer); engine/build installs its own
// (InstallReportBuilding()), as the automation server, the orvane tool and tests do at start.
//
// Not here: the build itself (engine/build/TrgReportBuild.h).
#pragma once

namespace orvane {

class TrgReport;

class TrgReportPreparer {
public:
    virtual ~TrgReportPreparer() = default;
    // Builds `report` (an ordinary or a composite report) into its finished pages; false when
    // a dialog page or the progress window was cancelled.
    virtual bool Prepare(TrgReport& report) = 0;
};

}  // namespace orvane
