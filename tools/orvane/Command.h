// The orvane tool's commands: each takes the words after its name and returns the process's exit
// status. Errors go to standard error; a command never leaves a half-written file behind.
#pragma once

#include <string>
#include <vector>

namespace orvane::tool {

using Arguments = std::vector<std::string>;

// Exit statuses shared by every command.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // the command ran and failed
constexpr int kExitUsage = 2;    // the command line was wrong

int runRegister(const Arguments& args);
int runUnregister(const Arguments& args);
// `orvane report FILE [--var NAME=VALUE]... [--print [--copies N]]` and `orvane design [FILE]`:
// drive Orvane.Brenlo as a COM host, through the registry and IDispatch.
int runReport(const Arguments& args);
int runDesign(const Arguments& args);
// `orvane dump FILE`: prints a report, template, prepared report or dictionary file as JSON.
// `orvane upgrade OLD NEW`: rewrites a report or template file of any readable version in the
// current format.
int runDump(const Arguments& args);
int runUpgrade(const Arguments& args);
// `orvane compose REPORT.json OUT.rgf`: writes a report file from JSON of the shape `dump`
// prints for one.
int runCompose(const Arguments& args);
// `orvane export FILE... -o OUT [...]`: builds reports or reads a prepared one and writes the
// finished pages through an export filter, or as PNG or SVG pictures.
int runExport(const Arguments& args);
// `orvane print`: builds or reads a report and prints it on an installed printer.
int runPrint(const Arguments& args);
// `orvane preview FILE... [--var NAME=VALUE]...`: builds or reads a report and shows it in the
// preview window until the window is closed.
int runPreview(const Arguments& args);
// `orvane eval (EXPR | --script FILE) [--var NAME=VALUE]... [--report FILE [--object NAME]]`:
// evaluates an expression as a report build does and prints the result's kind and text form,
// or runs a script and prints the global variables it created or changed.
int runEval(const Arguments& args);
// `orvane printers [--printer NAME] [--papers] [--metrics CODE[,WIDTH,HEIGHT][,landscape]]
// [--json]`: lists the printers as the engine sees them, a printer's papers and bins, and the
// page metrics of a paper format.
int runPrinters(const Arguments& args);

// Prints the command summary to standard output.
void printHelp();

}  // namespace orvane::tool
