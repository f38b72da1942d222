// FinishedReport.cpp: reading or building the finished pages of the tool's FILE arguments.
#include "tools/orvane/FinishedReport.h"

#include "engine/core/prepared/TrgEMFPages.h"
#include "tools/orvane/Command.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;

// Prints "orvane: FILE: MESSAGE" to standard error and returns kExitFailure, so callers can return
// its result directly.
int failWith(const std::string& fileName, const std::string& message) {
    std::cerr << "orvane: " << fileName << ": " << message << '\n';
    return kExitFailure;
}

}  // namespace

// `inputs` must not be empty, since its first file decides the kind. Checks run in order: every
// file exists, several files are all reports (kExitUsage), the first is not a template or
// dictionary, and a prepared report gets no build options. Only then is anything loaded.
int FinishedReport::open(const std::vector<std::string>& inputs, const ReportRunOptions& options,
                         const std::string& command) {
    const std::string& input = inputs.front();
    std::error_code error;
    // The error_code overload reports a failure as false instead of throwing.
    for (const std::string& file : inputs)
        if (!fs::is_regular_file(file, error)) return failWith(file, "no such file");
    const DesignFileKind kind = designFileKindOf(input);
    if (inputs.size() > 1) {
        for (const std::string& file : inputs)
            if (designFileKindOf(file) != DesignFileKind::Report) {
                std::cerr << "orvane: " << command
                          << ": several FILEs are reports (.rgf) built one after another; " << file
                          << " is not one (see orvane " << command << " --help)\n";
                return kExitUsage;
            }
    }
    if (kind == DesignFileKind::Template || kind == DesignFileKind::Dictionary)
        return failWith(input, "only reports (.rgf) and prepared reports (.rgp) can be " +
                                   std::string(command == "print"     ? "printed"
                                               : command == "preview" ? "previewed"
                                                                      : "exported"));
    if (kind == DesignFileKind::PreparedReport &&
        (!options.variables.empty() || !options.dialogAnswers.empty() ||
         !options.connections.empty()))
        return failWith(input,
                        "--var, --dialog and --connection are for building a report, and a "
                        "prepared report is built already");

    if (kind == DesignFileKind::PreparedReport) {
        // Each design sits behind a unique_ptr, so growing designs_ never moves a report that
        // built_ or composite_.Reports already points to.
        designs_.push_back(std::make_unique<LoadedDesign>());
        built_ = &designs_.back()->report;
        if (!loadPreparedFile(input, *built_)) return kExitFailure;
    } else {
        for (const std::string& file : inputs) {
            designs_.push_back(std::make_unique<LoadedDesign>());
            TrgReport& report = designs_.back()->report;
            if (loadDesignFile(file, *designs_.back()) != DesignLoadResult::Complete)
                return kExitFailure;
            report.FileName = file;
            // The error report names the report: by its file.
            if (report.Name.empty()) report.Name = fs::path(file).stem().string();
            composite_.Reports.push_back(&report);
        }
        // Several reports are built one after another into one sequence of pages.
        built_ = designs_.size() == 1 ? &designs_.front()->report : &composite_;
        if (!runReport(input, *built_, options)) return kExitFailure;
    }
    // Checked for both a read and a built report.
    if (built_->EMFPages.Count() == 0) return failWith(input, "the prepared report has no pages");
    return kExitSuccess;
}

}  // namespace orvane::tool
