// ReportRun.h: building a report file's report for a command of the tool, with no window: the
// values given on the command line set as variables, progress drawn on a terminal, Ctrl-C
// stopping the build, and the build's error report written on standard error.
//
// Not here: loading the report (DesignFile.h), writing what was built (ExportCommand.cpp).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvane {
class TrgReport;
}

namespace orvane::tool {

struct ReportRunOptions {
    // NAME=VALUE pairs set as global variables (String values), as the automation host does.
    std::vector<std::pair<std::string, std::string>> variables;
    // CONTROL=VALUE pairs (a control of a dialog page, optionally named PAGE.CONTROL): what the
    // user would have entered, so that a dialog page need not be shown.
    std::vector<std::pair<std::string, std::string>> dialogAnswers;
    // NAME=STRING pairs: the database component NAME connects through STRING instead of its
    // stored connection string (a report designed against one database run against another).
    std::vector<std::pair<std::string, std::string>> connections;
    bool quiet = false;  // no progress, even on a terminal
};

// Builds `report`, loaded from `fileName`, into its finished pages. False, with the reason on
// standard error as "orvane: FILE: ...", when the build failed (the composed error report), was
// stopped by Ctrl-C or a dialog page was cancelled; the finished pages are then not to be used.
bool runReport(const std::string& fileName, TrgReport& report, const ReportRunOptions& options);

}  // namespace orvane::tool
