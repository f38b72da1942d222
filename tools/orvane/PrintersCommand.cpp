// PrintersCommand.cpp: `orvane printers [--printer NAME] [--papers]
// [--metrics CODE[,WIDTH,HEIGHT][,landscape]] [--json]`: shows the engine's printer object as a
// report sees it: the printer entries (the installed printers, then the virtual printer), the
// selected entry's papers and bins, and the page metrics of a paper format on it.
//
// The engine's printer is attached to the installed printers first, as the library does when
// it loads; --printer selects an entry by name as a report's printer name does. Nothing is
// printed and no printer setting outlives the command. Not here: printing documents.
#include "engine/core/EngineContext.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/SystemPrinterDevice.h"
#include "platform/printing/Printer.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/JsonWriter.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orvane::tool {
namespace {

// Prints the usage text to `out`; runPrinters calls it only when the whole command line is a
// single --help or -h.
void printPrintersHelp(std::ostream& out) {
    out << "usage: orvane printers [--printer NAME] [--papers]\n"
           "                       [--metrics CODE[,WIDTH,HEIGHT][,landscape]] [--json]\n"
           "\n"
           "Lists the printer entries as reports see them: the installed printers, then\n"
           "\"Virtual printer\"; the selected entry is marked with '*'.\n"
           "\n"
           "  --printer NAME  selects the entry NAME first (as a report's printer name does)\n"
           "  --papers        also lists the entry's papers (code, name, size in tenths of a\n"
           "                  millimetre when known) and bins (code, name)\n"
           "  --metrics F     makes the paper format F current and shows the sheet and its page\n"
           "                  metrics: CODE is a paper size code (9 is A4, 256 a custom size,\n"
           "                  which needs WIDTH and HEIGHT in tenths of a millimetre, as\n"
           "                  oriented); \",landscape\" turns the sheet\n"
           "  --json          prints one JSON object whose keys are the engine's field names\n"
           "\n"
           "An unknown printer or a paper format the printer cannot take gives exit status 1;\n"
           "a wrong command line gives exit status 2.\n";
}

// The parsed --metrics value, passed field by field to SetPageFormat. Width and height stay 0
// unless three numeric parts were given, and orientation becomes kLandscape only when the last
// part is "landscape".
struct PaperFormat {
    std::int32_t code = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t orientation = kPortrait;
};

// Filled by parsePrintersArguments. Each optional stays empty unless its flag appears, and a
// second --printer or --metrics is refused rather than overriding the first.
struct PrintersOptions {
    std::optional<std::string> printerName;
    bool papers = false;
    std::optional<PaperFormat> metrics;
    bool json = false;
};

// A whole decimal number from `low` to `high`, or nothing.
std::optional<std::int32_t> parseNumber(const std::string& text, std::int32_t low,
                                        std::int32_t high) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading blank or '+', so " 9" and "+9" fail. A leading '-' parses but
    // falls below `low`. `last != end` refuses trailing text such as "9x", and a value beyond
    // int32_t sets an error, so each of these gives nothing.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<PaperFormat> parsePaperFormat(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
    // getline drops an empty last field, so "9," would split into just "9". The trailing comma is
    // therefore checked on the raw text.
    if (!text.empty() && text.back() == ',') return std::nullopt;

    PaperFormat format;
    // "landscape" counts only as the last part. "256,2100,2970,landscape" leaves three parts: code
    // 256, width 2100, height 2970, landscape. A lone "landscape" leaves no parts and fails the
    // size check below.
    if (!parts.empty() && parts.back() == "landscape") {
        format.orientation = kLandscape;
        parts.pop_back();
    }
    // Two parts such as "9,2100", or four numbers, are refused. An empty part like "9,,2970"
    // reaches parseNumber as "" and fails there.
    if (parts.size() != 1 && parts.size() != 3) return std::nullopt;
    const auto code = parseNumber(parts[0], 1, 32767);
    if (!code) return std::nullopt;
    format.code = *code;
    if (parts.size() == 3) {
        const auto width = parseNumber(parts[1], 1, 32767);
        const auto height = parseNumber(parts[2], 1, 32767);
        if (!width || !height) return std::nullopt;
        format.width = *width;
        format.height = *height;
    } else if (format.code == kCustomPaperCode) {
        return std::nullopt;
    }
    return format;
}

// Returns the first mistake as a message, or nothing when every word was understood, filling
// `options` in place. Flags may come in any order, and repeating --papers or --json is harmless.
std::optional<std::string> parsePrintersArguments(const Arguments& args, PrintersOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--papers") {
            options.papers = true;
        } else if (word == "--json") {
            options.json = true;
        } else if (word == "--printer" || word == "--metrics") {
            // The value is simply the next word, even one starting with "--": "--printer --json"
            // names a printer "--json".
            if (i + 1 >= args.size()) return "printers: " + word + " needs a value";
            // Advancing `i` here keeps the loop from reading the value as a flag on the next pass.
            const std::string& value = args[++i];
            if (word == "--printer") {
                if (options.printerName) return std::string("printers: --printer given twice");
                options.printerName = value;
            } else {
                if (options.metrics) return std::string("printers: --metrics given twice");
                options.metrics = parsePaperFormat(value);
                if (!options.metrics)
                    return "printers: --metrics takes CODE[,WIDTH,HEIGHT][,landscape] (CODE 256 "
                           "needs WIDTH,HEIGHT), not '" +
                           value + "'";
            }
        } else {
            return "printers: unknown argument '" + word + "'";
        }
    }
    return std::nullopt;
}

// Width and height, portrait, of each paper of the selected entry in tenths of a millimetre,
// parallel to PaperCodes; 0 where the size is not fixed (custom).
std::vector<std::pair<std::int32_t, std::int32_t>> paperSizes(const TrgPrinter& printer) {
    // Returns exactly PaperCount entries, so callers may index it in step with PaperCodes.
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    const printing::Printer* device = nullptr;
    // With the virtual printer selected, or when the system has no selected device (SelectedDevice
    // throwing), sizes come from the engine's paper table by code. Otherwise they come from the
    // device's own paper list.
    if (!printer.IsVirtualPrinterSelected()) {
        try {
            device = &SystemPrinters().SelectedDevice();
        } catch (const std::exception&) {
            device = nullptr;
        }
    }
    for (std::int32_t i = 0; i < printer.PaperCount; ++i) {
        const std::int32_t code = printer.PaperCodes[static_cast<std::size_t>(i)];
        std::pair<std::int32_t, std::int32_t> size{0, 0};
        if (device == nullptr) {
            // A code the table does not hold keeps {0, 0}, like a custom size.
            if (const int row = PaperTableRowOf(code); row >= 0)
                size = {PaperTable()[row].Width, PaperTable()[row].Height};
        } else {
            for (const printing::PaperSize& paper : device->papers()) {
                // The scan does not stop at a match, so when the device lists a code twice the
                // last entry's size is kept.
                if (paper.code == code) size = {paper.width, paper.height};
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

// One list serves both outputs, so the JSON keys and the text labels share the engine's field
// names and order.
std::vector<std::pair<const char*, std::int32_t>> metricFields(const TrgPageMetrics& m) {
    return {{"DevSheetWidth", m.DevSheetWidth},
            {"DevSheetHeight", m.DevSheetHeight},
            {"SheetWidth", m.SheetWidth},
            {"SheetHeight", m.SheetHeight},
            {"DevOffsetX", m.DevOffsetX},
            {"DevOffsetY", m.DevOffsetY},
            {"OffsetX", m.OffsetX},
            {"OffsetY", m.OffsetY},
            {"DevPrintWidth", m.DevPrintWidth},
            {"DevPrintHeight", m.DevPrintHeight},
            {"PrintWidth", m.PrintWidth},
            {"PrintHeight", m.PrintHeight}};
}

// Printer entries and the current sheet are always written. Paper and bin lists appear only with
// --papers, and PageMetrics only when --metrics filled `metrics`.
void writeJson(std::ostream& out, const TrgPrinter& printer, const PrintersOptions& options,
               const std::optional<TrgPageMetrics>& metrics) {
    JsonWriter json(out);
    json.beginObject();
    json.key("PrinterNames");
    json.stringArray(printer.PrinterNames);
    json.field("CurrentPrinter", printer.CurrentPrinter);
    json.field("VirtualPrinter", printer.VirtualPrinter);
    json.field("SheetCode", printer.SheetCode);
    json.field("SheetWidth", printer.SheetWidth);
    json.field("SheetHeight", printer.SheetHeight);
    json.field("SheetOrientation", printer.SheetOrientation);
    json.field("SheetBin", printer.SheetBin);
    if (options.papers) {
        json.field("PaperCount", printer.PaperCount);
        json.key("PaperCodes");
        json.beginArray();
        // Only the first PaperCount codes are written.
        for (std::int32_t i = 0; i < printer.PaperCount; ++i)
            json.value(printer.PaperCodes[static_cast<std::size_t>(i)]);
        json.endArray();
        json.key("PaperNameList");
        json.stringArray(printer.PaperNameList);
        json.key("PaperSizes");  // [width, height] per paper, tenths of a mm; 0 when not fixed
        json.beginArray();
        // paperSizes is evaluated once here, and its pairs follow PaperCodes in order, so
        // PaperSizes[i] belongs to PaperCodes[i].
        for (const auto& [width, height] : paperSizes(printer)) {
            json.beginArray();
            json.value(width);
            json.value(height);
            json.endArray();
        }
        json.endArray();
        json.field("BinCount", printer.BinCount);
        json.key("BinCodes");
        json.beginArray();
        for (std::int32_t i = 0; i < printer.BinCount; ++i)
            json.value(printer.BinCodes[static_cast<std::size_t>(i)]);
        json.endArray();
        json.key("BinNameList");
        json.stringArray(printer.BinNameList);
    }
    if (metrics) {
        json.key("PageMetrics");
        json.beginObject();
        for (const auto& [name, value] : metricFields(*metrics)) json.field(name, value);
        json.endObject();
    }
    json.endObject();
    json.finish();
}

void writeText(std::ostream& out, const TrgPrinter& printer, const PrintersOptions& options,
               const std::optional<TrgPageMetrics>& metrics) {
    // The '*' goes on the entry whose index equals CurrentPrinter. A CurrentPrinter outside the
    // list marks no entry.
    for (std::size_t i = 0; i < printer.PrinterNames.size(); ++i)
        out << (static_cast<std::int32_t>(i) == printer.CurrentPrinter ? "* " : "  ")
            << printer.PrinterNames[i] << '\n';
    if (options.papers) {
        out << "\npapers:\n";
        const auto sizes = paperSizes(printer);
        for (std::int32_t i = 0; i < printer.PaperCount; ++i) {
            const auto index = static_cast<std::size_t>(i);
            out << "  " << printer.PaperCodes[index] << '\t'
                << (index < printer.PaperNameList.size() ? printer.PaperNameList[index] : "");
            // Sizes of 0 (custom or unknown) are left out. A paper of 2100 by 2970 tenths adds
            // "\t2100 x 2970".
            if (sizes[index].first > 0)
                out << '\t' << sizes[index].first << " x " << sizes[index].second;
            out << '\n';
        }
        out << "\nbins:\n";
        for (std::int32_t i = 0; i < printer.BinCount; ++i) {
            const auto index = static_cast<std::size_t>(i);
            out << "  " << printer.BinCodes[index] << '\t'
                << (index < printer.BinNameList.size() ? printer.BinNameList[index] : "") << '\n';
        }
    }
    if (metrics) {
        // The sheet values are read after SetPageFormat, so they show what the printer made of the
        // requested format, not the request itself.
        out << "\nsheet: code " << printer.SheetCode << ", " << printer.SheetWidth << " x "
            << printer.SheetHeight << ", "
            << (printer.SheetOrientation == kLandscape ? "landscape" : "portrait") << ", bin "
            << printer.SheetBin << '\n';
        for (const auto& [name, value] : metricFields(*metrics))
            out << name << '\t' << value << '\n';
    }
}

}  // namespace

int runPrinters(const Arguments& args) {
    // A --help mixed with other arguments is not help. It reaches the parser as an unknown
    // argument and gives the usage exit status.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printPrintersHelp(std::cout);
        return kExitSuccess;
    }
    PrintersOptions options;
    // The command line is checked before the engine starts, so a wrong command line never touches
    // the printers.
    if (const std::optional<std::string> mistake = parsePrintersArguments(args, options)) {
        std::cerr << "orvane: " << *mistake << " (see orvane printers --help)\n";
        return kExitUsage;
    }

    // The session spans the rest of the command. The installed printers are attached before the
    // global printer is fetched, so its entry list already holds them when a name is selected.
    EngineSession engine;
    AttachSystemPrinters();
    TrgPrinter& printer = Engine().GlobalPrinter();

    // Output is gathered in a buffer so that a failure partway leaves standard output empty and
    // only the error on standard error.
    std::ostringstream output;
    try {
        if (options.printerName &&
            !printer.SetPrinterName(TrgPrinter::PrinterNameFromStored(*options.printerName),
                                    false)) {
            std::cerr << "orvane: no printer named '" << *options.printerName << "'\n";
            return kExitFailure;
        }
        std::optional<TrgPageMetrics> metrics;
        if (options.metrics) {
            const PaperFormat& f = *options.metrics;
            // The paper goes in with the default bin. FillPageMetrics then reads the metrics of
            // the format just made current.
            printer.SetPageFormat(f.code, f.width, f.height, kDefaultPaperBin, f.orientation, true);
            metrics.emplace();
            printer.FillPageMetrics(*metrics);
        }
        if (options.json) writeJson(output, printer, options, metrics);
        else writeText(output, printer, options, metrics);
    } catch (const std::exception& error) {
        // The error is labelled with the current entry's name, or "printer" when CurrentPrinter is
        // not a valid index into PrinterNames.
        const std::string name =
            printer.CurrentPrinter >= 0 &&
                    static_cast<std::size_t>(printer.CurrentPrinter) < printer.PrinterNames.size()
                ? printer.PrinterNames[printer.CurrentPrinter]
                : std::string("printer");
        std::cerr << "orvane: " << name << ": " << error.what() << '\n';
        return kExitFailure;
    }
    std::cout << output.str();
    // Flushing before testing the stream catches a write that failed, for example to a closed
    // pipe, and reports it with exit status 1.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orvane: cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace orvane::tool
