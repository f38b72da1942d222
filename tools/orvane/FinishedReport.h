// FinishedReport.h: the finished pages the tool's `export`, `print` and `preview` commands take:
// those of a prepared report file (.rgp) read, or of report files (.rgf) built, several one after
// another into one sequence of pages (a composite report).
//
//     FinishedReport finished;
//     if (const int status = finished.open(files, runOptions, "print"); status != kExitSuccess)
//         return status;
//     finished.report().PrintPrepared(...);
//
// Not here: building (ReportRun.h), reading files (DesignFile.h).
#pragma once

#include "engine/core/model/TrgCompositeReport.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/ReportRun.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane::tool {

class FinishedReport {
public:
    // Reads or builds `inputs` for `command`. kExitSuccess, or the exit status with the reason
    // on standard error: a missing file, a file of another kind, build options for a prepared
    // report, a failed load or build, a report without pages (kExitFailure); several files
    // that are not all reports (kExitUsage).
    int open(const std::vector<std::string>& inputs, const ReportRunOptions& options,
             const std::string& command);

    // The report holding the finished pages; valid after a successful open().
    TrgReport& report() { return *built_; }

private:
    std::vector<std::unique_ptr<LoadedDesign>> designs_;
    TrgCompositeReport composite_;
    TrgReport* built_ = nullptr;
};

}  // namespace orvane::tool
