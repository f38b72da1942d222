// ComposeCommand.cpp: `orvane compose REPORT.json OUT.rgf`: writes a report file from JSON of
// the shape `orvane dump` prints, so that reports can be kept as text. The report is built in
// memory by ReportJson.h and written by the report's own SaveToFile, which replaces OUT whole;
// on any error nothing is written. Not here: reading the JSON into the model (ReportJson.h,
// ObjectJson.h, FieldJson.h).
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/text/CaseMapping.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/ReportJson.h"

#include <exception>
#include <iostream>

namespace orvane::tool {
namespace {

void printComposeHelp(std::ostream& out) {
    out << "usage: orvane compose REPORT.json OUT.rgf\n"
           "\n"
           "Writes the report file OUT from REPORT.json, a report as `orvane dump` prints it:\n"
           "dumping a report and composing the JSON gives the report again, and the JSON may be\n"
           "kept and edited as text. OUT is always a report file in the current format\n"
           "(version 24).\n"
           "\n"
           "The members are the dump's: File, Format (\"report\"; templates, prepared reports\n"
           "and dictionaries cannot be composed) and Version describe the file dumped and are\n"
           "not used; then KeepPrinter, TwoPass, PrinterName, Pages (each with its fields and\n"
           "Objects) and Dictionary (Variables, FieldAliases, BandDatasources as {Name, Value}).\n"
           "An object names its kind by Class or ObjectKind (either will do). Any member may be\n"
           "left out: it then has the value of a new report, page or object, so a small file\n"
           "says only what differs. A member the dump would not write is an error, at any\n"
           "level, so that a misspelt key is caught.\n"
           "\n"
           "What the JSON does not hold cannot be composed, and is an error: a picture with an\n"
           "image (the dump gives only its Type and Length; {\"Type\": \"None\", \"Length\": 0}\n"
           "is an empty picture), and an add-in class this program does not have. An add-in's\n"
           "OwnData {Length, Hex} is read back by the add-in itself; its fields given beside it\n"
           "win. PrinterName selects that printer when this program lists it; the file names the\n"
           "printer selected, as every save does, and a name that is not listed (this program\n"
           "lists the virtual printer only) is noted on standard error.\n"
           "\n"
           "Errors name the member, as in \"Pages[1].Objects[3].Flags: expected an integer\", or\n"
           "the line and column of a JSON syntax error; the exit status is then 1 and OUT is\n"
           "not written (an existing OUT keeps its bytes). A wrong command line gives 2.\n";
}

// The file names the printer selected now; a named printer this program does not list has not
// been selected, and is told about so that a changed name is no surprise.
void noteUnlistedPrinter(const std::string& jsonName, const TrgReport& report) {
    if (report.PrinterName.empty()) return;
    const std::string stored =
        TrgPrinter::PrinterNameFromStored(Engine().GlobalPrinter().StoredPrinterName());
    if (text::equalsIgnoreCase(stored, report.PrinterName)) return;
    std::cerr << "orvane: " << jsonName << ": PrinterName: \"" << report.PrinterName
              << "\" is not a printer here; the file names \"" << stored << "\"\n";
}

}  // namespace

int runCompose(const Arguments& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printComposeHelp(std::cout);
        return kExitSuccess;
    }
    if (args.size() != 2 || args[0].empty() || args[1].empty() || args[0][0] == '-' ||
        args[1][0] == '-') {
        std::cerr << "orvane: compose takes REPORT.json and OUT.rgf (see orvane compose --help)\n";
        return kExitUsage;
    }
    const std::string& jsonName = args[0];
    const std::string& outName = args[1];
    // `dump` would read OUT by its extension: a report must not be named like another kind.
    if (designFileKindOf(outName) != DesignFileKind::Report) {
        std::cerr << "orvane: compose writes report files: " << outName
                  << " is named as a template, prepared report or dictionary\n";
        return kExitUsage;
    }

    EngineSession engine;
    TrgReport report;
    try {
        composeReportFile(jsonName, report);
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << jsonName << ": " << error.what() << '\n';
        return kExitFailure;
    }
    try {
        report.SaveToFile(outName);
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << outName << ": " << error.what() << '\n';
        return kExitFailure;
    }
    noteUnlistedPrinter(jsonName, report);
    return kExitSuccess;
}

}  // namespace orvane::tool
