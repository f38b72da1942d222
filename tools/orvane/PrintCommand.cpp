// PrintCommand.cpp: `orvane print FILE... [--printer NAME] [--copies N] [--no-collate]
// [--pages LIST] [--odd | --even] [--var NAME=VALUE]... [--dialog CONTROL=VALUE]...
// [--connection NAME=STRING]... [--quiet]`: builds the report of a report file (several one
// after another), or reads a prepared report, and prints its pages on an installed printer
// through the engine's print job (output/TrgPrintJob.h).
//
// The printer is the one named, else the print scheduler's default. A line on standard error
// shows the page being printed on a terminal; Ctrl-C stops the job after the page in progress
// and nothing of it is printed. Every outcome is reported: what was sent where, or why nothing
// was.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "output/SystemPrinterDevice.h"
#include "output/TrgPrintJob.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/FinishedReport.h"
#include "tools/orvane/ReportRun.h"
#include "tools/orvane/TerminalProgress.h"

#include <unistd.h>

#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace orvane::tool {
namespace {

void printPrintHelp(std::ostream& out) {
    out << "usage: orvane print FILE... [--printer NAME] [--copies N] [--no-collate]\n"
           "                   [--pages LIST] [--odd | --even] [--var NAME=VALUE]...\n"
           "                   [--dialog CONTROL=VALUE]... [--connection NAME=STRING]... "
           "[--quiet]\n"
           "\n"
           "Builds the report of the report file FILE (.rgf), several one after another into\n"
           "one sequence of pages, or reads the finished pages of the prepared report FILE\n"
           "(.rgp), and prints them, each page on a sheet of its own paper and orientation.\n"
           "\n"
           "  --printer NAME  the installed printer to print on (default: the print\n"
           "                  scheduler's default printer; `orvane printers` lists them)\n"
           "  --copies N      copies, 1 to 9999 (default 1)\n"
           "  --no-collate    the printer repeats each sheet N times, instead of printing\n"
           "                  the whole selection N times over\n"
           "  --pages LIST    the pages to print (default: all), in the report's order:\n"
           "                  numbers and ranges separated by commas, e.g. \"1,3,5-7\"; \"4-\"\n"
           "                  runs to the last page; \"3-1\" names none\n"
           "  --odd, --even   only the odd or the even page numbers of the report\n"
           "  --var, --dialog, --connection  as for orvane export: values for building\n"
           "  --quiet         no progress line on standard error\n"
           "\n"
           "A missing or damaged FILE, a printer that is not installed or cannot be reached,\n"
           "a page list that is not one or names none of the pages, or a printer that refuses\n"
           "the job gives a message on standard error and exit status 1; a wrong command line\n"
           "gives exit status 2. Ctrl-C stops the job after the page being printed, and\n"
           "nothing of it is printed.\n";
}

// An empty printer means no --printer was given. The request carries the page list, copies,
// collation and parity to both PagesToPrint and PrintPrepared.
struct PrintOptions {
    std::vector<std::string> inputs;
    std::optional<std::string> printer;
    TrgPrintRequest request;
    ReportRunOptions run;
};

// Returns the usage message, or nullopt when the line is good. A repeated option overrides the
// earlier one (--copies 2 --copies 3 gives 3), except --odd and --even, which may appear only once
// between them. The page list is not checked here; PagesToPrint checks it later.
std::optional<std::string> parsePrintArguments(const Arguments& args, PrintOptions& options) {
    bool parityGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--quiet") {
            options.run.quiet = true;
        } else if (word == "--no-collate") {
            options.request.Collate = false;
        } else if (word == "--odd" || word == "--even") {
            // This also refuses the same parity given twice, such as --odd --odd.
            if (parityGiven) return std::string("print: --odd and --even go alone");
            parityGiven = true;
            options.request.Parity =
                word == "--odd" ? TrgPageParity::PrintOdd : TrgPageParity::PrintEven;
        } else if (word == "--var" || word == "--dialog" || word == "--connection") {
            if (i + 1 >= args.size()) return "print: " + word + " needs NAME=VALUE";
            const std::string& pair = args[++i];
            // The split is at the first '=': "A=b=c" gives the name "A" and the value "b=c". The
            // name must not be empty, but the value may be: "X=" gives "X" and "".
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0)
                return "print: " + word + " takes NAME=VALUE, not '" + pair + "'";
            auto& list = word == "--var"      ? options.run.variables
                         : word == "--dialog" ? options.run.dialogAnswers
                                              : options.run.connections;
            list.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (word == "--printer" || word == "--copies" || word == "--pages") {
            if (i + 1 >= args.size()) return "print: " + word + " needs a value";
            // The next word is taken as the value even if it starts with a dash, so --printer
            // --quiet names a printer called "--quiet".
            const std::string& value = args[++i];
            if (word == "--printer") {
                options.printer = value;
            } else if (word == "--pages") {
                options.request.PageList = value;
            } else {
                std::int32_t copies = 0;
                const char* end = value.data() + value.size();
                // The whole value must be a plain decimal number: "12x" fails because last != end,
                // "+5" is not parsed by from_chars, and "0" or "-3" fall outside 1 to 9999.
                const auto [last, error] = std::from_chars(value.data(), end, copies);
                if (value.empty() || error != std::errc() || last != end || copies < 1 ||
                    copies > 9999)
                    return "print: --copies wants a number from 1 to 9999, not '" + value + "'";
                options.request.Copies = copies;
            }
        } else if (word.empty() || word[0] == '-') {
            return "print: unknown argument '" + word + "'";
        } else {
            options.inputs.push_back(word);
        }
    }
    // Every input is kept, but only the first one is named in the later messages.
    if (options.inputs.empty()) return std::string("print: FILE is missing");
    return std::nullopt;
}

// Selects the printer to print on: the one named, else the scheduler's default, which the
// engine's printer selects when it attaches. The reason when there is none.
std::optional<std::string> selectPrinter(const std::optional<std::string>& name) {
    // VirtualPrinter is used here as the count of installed printers: the names listed below are
    // indexed from 0 up to it, so 0 means there are none.
    TrgPrinter& printer = Engine().GlobalPrinter();
    if (printer.VirtualPrinter == 0)
        return std::string(
            "no printer is installed, or the print scheduler cannot be reached "
            "(CUPS_SERVER, cupsd)");
    if (!name) {
        // With no name given, only a selected virtual printer is moved, to printer 0; any other
        // selection is left as it is.
        if (printer.IsVirtualPrinterSelected()) printer.SelectPrinter(0);
        return std::nullopt;
    }
    // As a report's printer name selects one; the virtual printer cannot print.
    if (printer.SetPrinterName(*name, false) && !printer.IsVirtualPrinterSelected())
        return std::nullopt;
    std::string known;
    // The installed names are joined with commas, so "A" and "B" give "A, B".
    for (std::int32_t i = 0; i < printer.VirtualPrinter; ++i)
        known += (known.empty() ? "" : ", ") + printer.PrinterNames[static_cast<std::size_t>(i)];
    return "no printer named '" + *name + "'; the installed printers are " + known;
}

}  // namespace

int runPrint(const Arguments& args) {
    // Help is given only when it is the sole argument; --help among other words is an unknown
    // argument and gives exit status 2.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printPrintHelp(std::cout);
        return kExitSuccess;
    }
    PrintOptions options;
    if (const auto wrong = parsePrintArguments(args, options)) {
        std::cerr << "orvane: " << *wrong << " (see orvane print --help)\n";
        return kExitUsage;
    }
    const std::string& input = options.inputs.front();

    EngineSession engine;
    AttachSystemPrinters();
    // Checked before opening, so a missing printer fails without building any report.
    if (const auto missing = selectPrinter(options.printer)) {
        std::cerr << "orvane: " << *missing << '\n';
        return kExitFailure;
    }
    FinishedReport finished;
    if (const int status = finished.open(options.inputs, options.run, "print");
        status != kExitSuccess)
        return status;
    TrgReport& report = finished.report();
    // The printer named wins over the one the report names.
    if (const auto missing = selectPrinter(options.printer)) {
        std::cerr << "orvane: " << *missing << '\n';
        return kExitFailure;
    }
    TrgPrinter& printer = Engine().GlobalPrinter();
    // The printer's name is taken now, before printing, for the closing message.
    const std::string printerName =
        printer.PrinterNames[static_cast<std::size_t>(printer.CurrentPrinter)];

    try {
        // The page selection is computed here only to refuse an empty one and to count pages;
        // PrintPrepared gets the same request fields. For example, --pages 3-1 selects nothing and
        // ends here with status 1.
        const std::vector<int> pages = PagesToPrint(report.EMFPages, options.request);
        if (pages.empty()) {
            std::cerr << "orvane: " << input << ": the pages asked for ("
                      << (options.request.PageList.empty() ? std::string("all")
                                                           : options.request.PageList)
                      << (options.request.Parity == TrgPageParity::PrintOdd    ? ", odd"
                          : options.request.Parity == TrgPageParity::PrintEven ? ", even"
                                                                               : "")
                      << ") are none of its " << report.EMFPages.Count() << " pages\n";
            return kExitFailure;
        }
        InterruptCatcher interrupt;
        // The progress line is shown only on a terminal and without --quiet.
        ProgressLine progress(!options.run.quiet && isatty(STDERR_FILENO) != 0);
        report.ShowProgress = false;
        // The callback captures report and progress by reference. It is cleared at 698, after
        // printing, before progress goes out of scope.
        report.OnProgress = [&](std::int32_t page) {
            // Ctrl-C is looked at once per page. Setting Terminated lets the job end after the
            // page in progress.
            if (InterruptCatcher::interrupted()) report.Terminated = true;
            progress.show("printing: page " + std::to_string(page));
        };
        // The title falls back to the file name without its extension: "sales.rgf" gives "sales".
        if (report.Title.empty()) report.Title = std::filesystem::path(input).stem().string();
        report.PrintPrepared(options.request.PageList, options.request.Copies,
                             options.request.Collate, options.request.Parity);
        report.OnProgress = nullptr;
        if (report.Terminated) {
            std::cerr << "\norvane: " << input << ": stopped (Ctrl-C); nothing was printed\n";
            return kExitFailure;
        }
        // The count is of selected pages in one copy: 3 pages with --copies 2 prints "3 page(s), 2
        // copies sent to" the printer.
        std::cout << "orvane: " << input << ": " << pages.size() << " page(s)";
        if (options.request.Copies > 1) std::cout << ", " << options.request.Copies << " copies";
        std::cout << " sent to " << printerName << '\n';
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << input << ": " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace orvane::tool
