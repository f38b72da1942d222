// UpgradeCommand.cpp: `orvane upgrade OLD NEW`: reads a report or template file of any readable
// version and writes it again in the current format (version 24).
//
// NEW is written whole or not at all: the engine writes it under a temporary name in NEW's
// directory and renames it, and nothing is written when the load raised any message or error.
// A template stays a template (its description and picture are kept); a report stays a report,
// whatever NEW's extension. Not here: prepared reports and dictionary files.
#include "engine/core/format/ReportForm.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"

#include <exception>
#include <iostream>

namespace orvane::tool {
namespace {

void printUpgradeHelp(std::ostream& out) {
    out << "usage: orvane upgrade OLD NEW\n"
           "\n"
           "Reads the report (.rgf) or template (.rgt) file OLD, of any readable version\n"
           "(21 to 24), and writes it to NEW in the current format (version 24). A template\n"
           "keeps its description and picture. OLD and NEW may be the same file.\n"
           "\n"
           "Anything the loader would tell the user goes to standard error; the exit status is\n"
           "then 1 and NEW is not written. A file holding objects of add-in kinds this program\n"
           "does not have is not upgraded either, since saving it would drop those objects.\n"
           "NEW is written under a temporary name beside it and renamed, so it is never left\n"
           "half-written.\n";
}

}  // namespace

int runUpgrade(const Arguments& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printUpgradeHelp(std::cout);
        return kExitSuccess;
    }
    if (args.size() != 2 || args[0].empty() || args[1].empty() || args[0][0] == '-' ||
        args[1][0] == '-') {
        std::cerr << "orvane: upgrade takes OLD and NEW (see orvane upgrade --help)\n";
        return kExitUsage;
    }
    const std::string& oldName = args[0];
    const std::string& newName = args[1];
    EngineSession engine;
    LoadedDesign design;
    switch (loadDesignFile(oldName, design)) {
    case DesignLoadResult::Complete: break;
    case DesignLoadResult::MissingComponents:
        // Saving would write the file without the objects of the missing kinds.
        std::cerr << "orvane: " << oldName
                  << ": not upgraded: it holds objects of kinds this program does not have, "
                     "which saving would drop\n";
        return kExitFailure;
    case DesignLoadResult::Failed: return kExitFailure;
    }
    try {
        if (design.kind == DesignFileKind::Template) {
            design.report.SaveTemplate(newName, design.description, design.picture);
        } else {
            design.report.SaveToFile(newName);
        }
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << newName << ": " << error.what() << '\n';
        return kExitFailure;
    }
    std::cout << "orvane: " << oldName << " (version " << static_cast<int>(design.version)
              << ") written to " << newName << " (version "
              << static_cast<int>(kCurrentStreamVersion) << ")\n";
    return kExitSuccess;
}

}  // namespace orvane::tool
