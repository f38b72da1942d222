// The orvane command-line host: registers servers, hands report and design requests to
// Orvane.Brenlo, and through the engine itself dumps, composes, upgrades and evaluates reports,
// builds and exports reports and shows the printers. This file only picks the command and prints
// the overall help.
#include <iostream>
#include <string_view>

#include "tools/orvane/Command.h"

namespace orvane::tool {

// Writes the overall usage to standard output. main calls it both for a bare `orvane`, which then
// exits with kExitUsage, and for an explicit help request, which exits with kExitSuccess. Each
// command's own --help text lives with that command, so a new command needs a line here, a branch
// in main and a mention in the closing list of --help commands.
void printHelp() {
    std::cout
        << "usage: orvane COMMAND [ARGUMENTS]\n"
           "\n"
           "commands:\n"
           "  register [LIBRARY]     register an in-process server (default: the\n"
           "                         liborvane.so installed beside this tool)\n"
           "  unregister [LIBRARY]   remove that server's registration\n"
           "  report FILE [--var NAME=VALUE]... [--print [--copies N]]\n"
           "                         ask for the report FILE with up to ten NAME=VALUE\n"
           "                         variables, to preview it or print N copies (default\n"
           "                         1) on the default printer; the preview needs a\n"
           "                         display; a FILE that does not exist is skipped\n"
           "  design [FILE]          open the request window on FILE, or on a new report;\n"
           "                         its Design button opens the designer\n"
           "  dump FILE              print a report, template, prepared report or\n"
           "                         dictionary file as JSON\n"
           "  compose REPORT.json OUT.rgf\n"
           "                         write the report file OUT from JSON of the shape\n"
           "                         dump prints (reports kept as text)\n"
           "  export FILE... -o OUT [--var NAME=VALUE]... [--dialog CONTROL=VALUE]...\n"
           "                         [--connection NAME=STRING]... [--pages LIST] [--dpi N]\n"
           "                         build reports (.rgf), several one after another, or read\n"
           "                         a prepared one (.rgp), and write the pages into OUT: a\n"
           "                         prepared report, a PDF, text, RTF, CSV or HTML document,\n"
           "                         or one PNG or SVG file per page\n"
           "  print FILE... [--printer NAME] [--copies N] [--no-collate] [--pages LIST]\n"
           "                [--odd | --even] [--var NAME=VALUE]...\n"
           "                         build reports or read a prepared one and print the\n"
           "                         pages on an installed printer\n"
           "  preview FILE... [--var NAME=VALUE]... [--dialog CONTROL=VALUE]...\n"
           "                         build reports or read a prepared one and show the\n"
           "                         pages in the preview window (needs a display)\n"
           "  upgrade OLD NEW        rewrite a report or template file of any readable\n"
           "                         version in the current format\n"
           "  eval (EXPR | --script FILE) [--var NAME=VALUE]... [--report FILE [--object NAME]]\n"
           "                         evaluate an expression and print its kind and text,\n"
           "                         or run a script and print the variables it set\n"
           "  printers [--printer NAME] [--papers] [--metrics CODE[,W,H][,landscape]] [--json]\n"
           "                         list the printers as reports see them, a printer's\n"
           "                         papers and bins, and the page metrics of a format\n"
           "  help                   show this text\n"
           "\n"
           "report and design activate Orvane.Brenlo as registered by `orvane register`.\n"
           "Registration is kept under $ORVANE_REGISTRY_DIR, or $XDG_DATA_HOME/orvane\n"
           "(default ~/.local/share/orvane).\n"
           "`orvane dump --help`, `orvane compose --help`, `orvane export --help`,\n"
           "`orvane print --help`, `orvane preview --help`, `orvane upgrade --help`,\n"
           "`orvane eval --help` and `orvane printers --help` describe those commands.\n";
}

}  // namespace orvane::tool

int main(int argc, char** argv) {
    using namespace orvane::tool;
    // With no command at all the help is printed, but the status still signals a usage error, so a
    // script that calls the tool without arguments sees a failure.
    if (argc < 2) {
        printHelp();
        return kExitUsage;
    }
    const std::string_view command = argv[1];
    // Everything after the command, handed unparsed to the command's runner. It is empty when only
    // the command is given. An option such as --help placed after the command reaches the runner
    // rather than the check below.
    const Arguments args(argv + 2, argv + argc);
    // Only these three spellings in the command position print the overall help. The comparison is
    // exact and case-sensitive, so `Help` falls through to the unknown-command error.
    if (command == "--help" || command == "-h" || command == "help") {
        printHelp();
        return kExitSuccess;
    }
    // Each runner's return value becomes the process's exit status. The order of these tests does
    // not matter, since the names are distinct.
    if (command == "register") return runRegister(args);
    if (command == "unregister") return runUnregister(args);
    // This is the command's runner taking Arguments, not the report builder in ReportRun.h, whose
    // overload takes a file name, a report and options.
    if (command == "report") return runReport(args);
    if (command == "design") return runDesign(args);
    if (command == "dump") return runDump(args);
    if (command == "compose") return runCompose(args);
    if (command == "export") return runExport(args);
    if (command == "print") return runPrint(args);
    if (command == "preview") return runPreview(args);
    if (command == "upgrade") return runUpgrade(args);
    if (command == "eval") return runEval(args);
    if (command == "printers") return runPrinters(args);
    // A name matching none of the commands is reported on standard error and ends with the same
    // usage status as a missing command.
    std::cerr << "orvane: unknown command '" << command << "' (see orvane --help)\n";
    return kExitUsage;
}
