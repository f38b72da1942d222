// PreviewCommand.cpp: `orvane preview FILE... [--var NAME=VALUE]... [--dialog CONTROL=VALUE]...
// [--connection NAME=STRING]... [--quiet]`: builds the report of a report file (several one
// after another), or reads a prepared report, and shows its pages in the preview window
// (preview/TrgPreviewForm.h) until the window is closed.
//
// The window's Save command offers the prepared report format and the export filters (text,
// RTF, CSV, HTML, PDF); its Print command prints on the installed printers. Without a display
// nothing could be seen: the command says so and builds nothing.
#include "engine/core/model/TrgReport.h"
#include "output/SystemPrinterDevice.h"
#include "output/TrgCSVExport.h"
#include "output/TrgHTMExport.h"
#include "output/TrgPDFExport.h"
#include "output/TrgRTFExport.h"
#include "output/TrgTextExport.h"
#include "platform/gui/Application.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/FinishedReport.h"
#include "tools/orvane/ReportRun.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace orvane::tool {
namespace {

void printPreviewHelp(std::ostream& out) {
    out << "usage: orvane preview FILE... [--var NAME=VALUE]... [--dialog CONTROL=VALUE]...\n"
           "                     [--connection NAME=STRING]... [--quiet]\n"
           "\n"
           "Builds the report of the report file FILE (.rgf), several one after another into\n"
           "one sequence of pages, or reads the finished pages of the prepared report FILE\n"
           "(.rgp), and shows them in the preview window until it is closed. From there the\n"
           "pages can be saved as a prepared report, exported (text, RTF, CSV, HTML, PDF) or\n"
           "printed.\n"
           "\n"
           "  --var, --dialog, --connection  as for orvane export: values for building\n"
           "  --quiet         no progress line on standard error while building\n"
           "\n"
           "Without a display (DISPLAY or WAYLAND_DISPLAY) the preview cannot be seen: the\n"
           "command says so and exits with status 1, as it does for a missing or damaged FILE\n"
           "or a failed build; a wrong command line gives exit status 2.\n";
}

struct PreviewOptions {
    std::vector<std::string> inputs;
    ReportRunOptions run;
};

std::optional<std::string> parsePreviewArguments(const Arguments& args, PreviewOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--quiet") {
            options.run.quiet = true;
        } else if (word == "--var" || word == "--dialog" || word == "--connection") {
            if (i + 1 >= args.size()) return "preview: " + word + " needs NAME=VALUE";
            const std::string& pair = args[++i];
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0)
                return "preview: " + word + " takes NAME=VALUE, not '" + pair + "'";
            auto& list = word == "--var"      ? options.run.variables
                         : word == "--dialog" ? options.run.dialogAnswers
                                              : options.run.connections;
            list.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (word.empty() || word[0] == '-') {
            return "preview: unknown argument '" + word + "'";
        } else {
            options.inputs.push_back(word);
        }
    }
    if (options.inputs.empty()) return std::string("preview: FILE is missing");
    return std::nullopt;
}

}  // namespace

int runPreview(const Arguments& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printPreviewHelp(std::cout);
        return kExitSuccess;
    }
    PreviewOptions options;
    if (const auto wrong = parsePreviewArguments(args, options)) {
        std::cerr << "orvane: " << *wrong << " (see orvane preview --help)\n";
        return kExitUsage;
    }
    const std::string& input = options.inputs.front();
    if (!gui::hasDisplay()) {
        std::cerr << "orvane: preview: no display to show the preview on (DISPLAY or "
                     "WAYLAND_DISPLAY)\n";
        return kExitFailure;
    }

    EngineSession engine;
    AttachSystemPrinters();
    // The Save command offers the filters in the order they are made.
    const TrgTextExport text;
    const TrgRTFExport rtf;
    const TrgCSVExport csv;
    const TrgHTMExport html;
    const TrgPDFExport pdf;

    FinishedReport finished;
    if (const int status = finished.open(options.inputs, options.run, "preview");
        status != kExitSuccess)
        return status;
    TrgReport& report = finished.report();
    if (report.Title.empty()) report.Title = std::filesystem::path(input).filename().string();
    report.ModalPreview = true;
    try {
        report.ShowPrepared();
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << input << ": " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace orvane::tool
