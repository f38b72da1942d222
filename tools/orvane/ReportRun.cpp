// ReportRun.cpp: a report built by the tool, headless, with progress on a terminal.
#include "tools/orvane/ReportRun.h"

#include "dialogs/DialogAnswers.h"
#include "dialogs/DialogPageRunner.h"
#include "dialogs/database/TrgADODatabase.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgCompositeReport.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "platform/gui/MessageBox.h"
#include "tools/orvane/TerminalProgress.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace orvane::tool {
namespace {

// The build's progress: the pass, the page, pages per second and, in a final pass after a
// first one, the total.
std::string buildProgressText(const TrgReport& report, std::int32_t page, double seconds) {
    std::string line = report.FinalPass ? "building" : "1st pass";
    line += ": page " + std::to_string(page);
    if (report.FinalPass && report.TwoPass != 0 && Engine().TotalPages > 0)
        line += " of " + std::to_string(Engine().TotalPages);
    if (seconds > 0.2)
        line +=
            ", " + std::to_string(static_cast<int>(report.EMFPages.Count() / seconds)) + " pages/s";
    return line;
}

// A message of the engine as lines: its lines are separated by carriage returns.
std::string asLines(std::string text) {
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

}  // namespace

bool runReport(const std::string& fileName, TrgReport& report, const ReportRunOptions& options) {
    EngineContext& engine = Engine();
    for (const auto& [name, value] : options.variables)
        engine.GlobalVariables().SetVariable(name, Value::string(value));
    // A composite report's objects are those of the reports it chains.
    std::vector<TrgReport*> reports{&report};
    if (auto* composite = dynamic_cast<TrgCompositeReport*>(&report)) reports = composite->Reports;
    for (const auto& [name, connectionString] : options.connections) {
        TrgADODatabase* database = nullptr;
        for (TrgReport* each : reports)
            if (database == nullptr)
                database = dynamic_cast<TrgADODatabase*>(each->FindObject(name));
        if (database == nullptr) {
            std::cerr << "orvane: " << fileName << ": --connection " << name
                      << ": the report has no database component of that name\n";
            return false;
        }
        const bool connected = database->ConnectedWanted();
        try {
            database->SetConnected(false);
            database->SetDatabaseName(connectionString);
            if (connected) database->SetConnected(true);
        } catch (const std::exception& error) {
            std::cerr << "orvane: " << fileName << ": --connection " << name << ": " << error.what()
                      << '\n';
            return false;
        }
    }
    DialogAnswers answers;
    for (const auto& [control, value] : options.dialogAnswers) {
        // PAGE.CONTROL names the control; control names are unique in a report.
        const std::size_t dot = control.rfind('.');
        answers.Set(dot == std::string::npos ? control : control.substr(dot + 1), value);
    }
    // The tool's session shows dialog pages without answers already; answers replace that.
    if (!answers.Empty()) InstallDialogPages(std::move(answers));

    // The error report of the build, and anything else the engine would tell the user, goes to
    // standard error; nobody is asked anything.
    bool told = false;
    gui::ScopedMessageBoxHandler tell([&](const gui::MessageBoxRequest& request) {
        std::cerr << "orvane: " << fileName << ": " << asLines(request.text) << '\n';
        told = true;
        return request.defaultButton;
    });
    InterruptCatcher interrupt;
    ProgressLine progress(!options.quiet && isatty(STDERR_FILENO) != 0);
    report.OnProgress = [&](std::int32_t page) {
        if (InterruptCatcher::interrupted()) report.Terminated = true;
        progress.show(buildProgressText(report, page, progress.seconds()));
    };
    bool built = false;
    try {
        built = report.Prepare();
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << fileName << ": " << error.what() << '\n';
        return false;
    }
    report.OnProgress = nullptr;
    if (InterruptCatcher::interrupted()) {
        std::cerr << "\norvane: " << fileName << ": stopped (Ctrl-C); nothing written\n";
        return false;
    }
    if (!built) {
        if (!told) std::cerr << "orvane: " << fileName << ": the build was cancelled\n";
        return false;
    }
    return true;
}

}  // namespace orvane::tool
