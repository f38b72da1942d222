// ExportCommand.cpp: `orvane export FILE -o OUT [--var NAME=VALUE]... [--pages LIST] [--dpi N]
// [--quiet]`: builds the report of a report file (ReportRun.h), or reads the finished pages of a
// prepared report, and writes them as a prepared report, a PDF document, or one PNG picture or
// SVG drawing per page, chosen by OUT's extension.
//
// Pages are drawn as the print job draws them (TrgEMFPages::DrawPage), each on a sheet of its
// own paper, stretched over the whole sheet. A page's objects are made live for its drawing
// and released right after it, so at most one page's objects are alive at a time. Nothing is
// half-written: the PDF takes its name only when complete, and the pictures of several pages
// are written into a staging folder beside OUT and take their names only once all are drawn.
//
// Not here: building reports (the build engine, ReportRun.h), the page list syntax
// (output/PageList.h), the file writers (platform/canvas/PdfDocument.h, PageFiles.h).
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "output/ExportOptions.h"
#include "output/FinishedPageDrawing.h"
#include "output/PageList.h"
#include "output/TrgCSVExport.h"
#include "output/TrgHTMExport.h"
#include "output/TrgPDFExport.h"
#include "output/TrgRTFExport.h"
#include "output/TrgTextExport.h"
#include "platform/canvas/PageFiles.h"
#include "platform/text/CaseMapping.h"
#include "tools/orvane/Command.h"
#include "tools/orvane/DesignFile.h"
#include "tools/orvane/FinishedReport.h"
#include "tools/orvane/ReportRun.h"
#include "tools/orvane/TerminalProgress.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;

// Used when --dpi is absent, and as the starting value of `dpi` in runExport before resolutionOf
// replaces it.
constexpr std::int32_t kDefaultDpi = 96;
// Both bounds are inclusive in resolutionOf, so 72 and 1200 are accepted; the error message there
// spells out these numbers as literal text, so a change here must be made there as well.
constexpr std::int32_t kMinDpi = 72;
constexpr std::int32_t kMaxDpi = 1200;

// Printed only when --help or -h is the sole argument; the options and extensions it lists should
// match what parseExportArguments and outputFormatOf accept.
void printExportHelp(std::ostream& out) {
    out << "usage: orvane export FILE... -o OUT [--var NAME=VALUE]... [--dialog CONTROL=VALUE]...\n"
           "                    [--connection NAME=STRING]... [--option NAME=VALUE]...\n"
           "                    [--pages LIST] [--dpi N] [--quiet]\n"
           "\n"
           "Builds the report of the report file FILE (.rgf), or reads the finished pages of\n"
           "the prepared report FILE (.rgp), and writes them into OUT, by its extension.\n"
           "Several report files are built one after another into one sequence of pages, a\n"
           "report's first page continuing on the last sheet of the one before when it asks\n"
           "to (PrintToPrevPage) and the paper agrees.\n"
           "  .rgp  a prepared report holding every finished page\n"
           "  .txt  the pages' text on a character grid (UTF-8), each page ended by a form\n"
           "        feed line; options ScaleX, ScaleY (1), KillEmptyLines (true),\n"
           "        ConvertToOEM (false: the DOS code page instead of UTF-8), ExportFrames\n"
           "        (false), UsePseudographic (false: frames of box-drawing characters\n"
           "        instead of |, - and +), PageBreaks (true)\n"
           "  .rtf  a Rich Text document, a paragraph with tab stops for each line of text;\n"
           "        options ScaleX (1.3), ScaleY (1), KillEmptyLines (true), PageBreaks\n"
           "        (true), ExportBitmaps (false: pictures left out), ConvertToTable (false:\n"
           "        a table row for each line instead)\n"
           "  .csv  one record for each line of text, a field for each 64 / ScaleX units\n"
           "        across; options ScaleX, ScaleY (1), KillEmptyLines (true), ConvertToOEM\n"
           "        (false), Delimiter (;)\n"
           "  .htm, .html  one HTML table, a row for each line of text; options ScaleY (1),\n"
           "        KillEmptyLines (true), ExportPictures (false: pictures written beside OUT\n"
           "        as htm0.bmp, htm1.jpg, ...)\n"
           "  .pdf  one PDF document, one sheet per page in the page's own paper size and\n"
           "        orientation; text stays text, with its fonts embedded; option Resolution\n"
           "        (the --dpi value)\n"
           "  .png  one picture per page on white, named OUT-1.png, OUT-2.png, ... in the\n"
           "        order the pages are written (OUT's name with the number before .png)\n"
           "  .svg  one drawing per page, named the same way\n"
           "\n"
           "  -o OUT        the file to write (required)\n"
           "  --option NAME=VALUE  sets an option of the export (repeatable; see the types\n"
           "                above): true or false, a number, or one character (\\t: tab)\n"
           "  --pages LIST  the pages to write, in the order given (default: all): numbers\n"
           "                and ranges separated by commas, spaces ignored, e.g. \"1,3,5-7\";\n"
           "                \"4-\" runs to the last page; a page may be named more than once;\n"
           "                pages beyond the report are left out\n"
           "  --dpi N       drawing resolution in pixels per inch, 72 to 1200 (default 96):\n"
           "                the pictures' size, and the canvas the PDF pages are drawn on\n"
           "  --var NAME=VALUE  sets the global variable NAME to the String VALUE before the\n"
           "                report is built, as the automation host hands values over\n"
           "                (repeatable; report files only)\n"
           "  --dialog [PAGE.]CONTROL=VALUE  what the user would enter in a control of a dialog\n"
           "                page (repeatable): a text, true/false for a check box, an item of a\n"
           "                list, a date; a page whose controls all have values is not shown.\n"
           "                Without a display, a dialog page left without values is an error\n"
           "                naming it; with one, the page is shown\n"
           "  --connection NAME=STRING  the database component NAME connects through the\n"
           "                connection string STRING instead of its own (repeatable): a SQLite\n"
           "                file, \"Provider=SQLite;Data Source=...\", or a PostgreSQL or ODBC\n"
           "                string\n"
           "  --quiet       no progress line; without it a build draws one on standard error\n"
           "                when that is a terminal (the pass, the page, pages per second,\n"
           "                and \"of N\" in the final pass of a two-pass report), and so does\n"
           "                the writing of the pages\n"
           "\n"
           "A report is built with no window: what it would show the user goes to standard\n"
           "error. A build error prints the error report (the object, the report and the\n"
           "message) and gives exit status 1; Ctrl-C stops the build and writes nothing.\n"
           "\n"
           "A missing, damaged or compressed FILE, an unknown extension of OUT, a page list\n"
           "that is not one or names no page, a resolution out of range, an option the export\n"
           "does not have or a value that does not fit it, or a file that cannot be written\n"
           "gives a message on standard error and exit status 1; a wrong command line gives\n"
           "exit status 2. Either way no output file is written or left behind: every file\n"
           "of an export takes its name only once everything has been written.\n";
}

// Prepared, Png and Svg are written without an export filter (filterFor answers nullptr for them);
// every other kind goes through a TrgExportFilter.
enum class OutputFormat { Prepared, Png, Svg, Text, Rtf, Csv, Html, Pdf };

struct ExportOptions {
    std::vector<std::string> inputs;  // every FILE, in order
    std::string output;
    // Kept as raw text and parsed only after the report is finished, since ParsePageList needs the
    // page count.
    std::optional<std::string> pages;
    // Raw text, turned into a number by resolutionOf before any report is built.
    std::optional<std::string> dpi;
    std::vector<std::pair<std::string, std::string>> filterOptions;  // --option NAME=VALUE
    // Collects --quiet, --var, --dialog and --connection, and is handed whole to
    // FinishedReport::open.
    ReportRunOptions run;
};

// Reads the command line into `options`; the message of a wrong one otherwise.
std::optional<std::string> parseExportArguments(const Arguments& args, ExportOptions& options) {
    // Tracked apart from `output` because -o may appear only once; an empty value is refused by
    // the -o branch below.
    bool outputGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // --quiet takes no value, and repeating it is harmless.
        if (word == "--quiet") {
            options.run.quiet = true;
        } else if (word == "--var" || word == "--dialog" || word == "--connection" ||
                   word == "--option") {
            if (i + 1 >= args.size()) return "export: " + word + " needs NAME=VALUE";
            const std::string& pair = args[++i];
            // Only the first '=' splits the pair: "A=b=c" gives the name "A" and the value "b=c";
            // "A=" gives an empty value, while "=b" (empty name) and "Ab" (no '=') are refused.
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0)
                return "export: " + word + " takes NAME=VALUE, not '" + pair + "'";
            // All four lists hold the same pair type, so the conditional can bind one reference
            // and a single emplace_back serves every option; a repeated NAME is kept as another
            // pair, in command-line order.
            auto& list = word == "--var"      ? options.run.variables
                         : word == "--dialog" ? options.run.dialogAnswers
                         : word == "--option" ? options.filterOptions
                                              : options.run.connections;
            list.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (word == "-o" || word == "--pages" || word == "--dpi") {
            if (i + 1 >= args.size()) return "export: " + word + " needs a value";
            // --pages accepts an empty value here; an empty --dpi is refused later by
            // resolutionOf.
            const std::string& value = args[++i];
            if (word == "-o") {
                if (outputGiven) return std::string("export: -o given twice");
                if (value.empty()) return std::string("export: -o needs a file name");
                options.output = value;
                outputGiven = true;
            } else if (word == "--pages") {
                if (options.pages) return std::string("export: --pages given twice");
                options.pages = value;
            } else {
                if (options.dpi) return std::string("export: --dpi given twice");
                options.dpi = value;
            }
        } else if (word.empty() || word[0] == '-') {
            return "export: unknown argument '" + word + "'";
        } else {
            // Words that are not options are inputs wherever they stand, before, between or after
            // the options.
            options.inputs.push_back(word);
        }
    }
    // These checks run after the loop, so the order of the arguments does not matter.
    if (options.inputs.empty()) return std::string("export: FILE is missing");
    if (!outputGiven) return std::string("export: -o OUT is missing");
    return std::nullopt;
}

std::optional<OutputFormat> outputFormatOf(const std::string& fileName) {
    // extension() keeps the dot and only the last suffix, and the match ignores case:
    // "out.tar.PDF" gives ".PDF" and so Pdf. A name with no suffix, or one like ".pdf" whose only
    // dot leads the name, has an empty extension and yields nullopt.
    const std::string extension = fs::path(fileName).extension().string();
    if (text::equalsIgnoreCase(extension, ".rgp")) return OutputFormat::Prepared;
    if (text::equalsIgnoreCase(extension, ".txt")) return OutputFormat::Text;
    if (text::equalsIgnoreCase(extension, ".rtf")) return OutputFormat::Rtf;
    if (text::equalsIgnoreCase(extension, ".csv")) return OutputFormat::Csv;
    if (text::equalsIgnoreCase(extension, ".htm") || text::equalsIgnoreCase(extension, ".html"))
        return OutputFormat::Html;
    if (text::equalsIgnoreCase(extension, ".pdf")) return OutputFormat::Pdf;
    if (text::equalsIgnoreCase(extension, ".png")) return OutputFormat::Png;
    if (text::equalsIgnoreCase(extension, ".svg")) return OutputFormat::Svg;
    return std::nullopt;
}

// The resolution --dpi names; a message when it is no whole number from 72 to 1200.
std::int32_t resolutionOf(const std::optional<std::string>& text) {
    if (!text) return kDefaultDpi;
    std::int32_t dpi = 0;
    const char* end = text->data() + text->size();
    // from_chars takes no leading blanks or '+', and a value too large for int32 comes back as an
    // error, not as a wrapped number.
    const auto [last, error] = std::from_chars(text->data(), end, dpi);
    // Traced: "" fails the emptiness test, "96dpi" stops at 'd' so `last` is not `end`, "50" is
    // below 72 and "2000" is above 1200; all of these throw. "300" passes and is returned.
    if (text->empty() || error != std::errc() || last != end || dpi < kMinDpi || dpi > kMaxDpi)
        throw std::runtime_error("--dpi " + *text +
                                 ": the resolution must be a whole number "
                                 "from 72 to 1200");
    return dpi;
}

// The export filter that writes `format`; none for the formats written otherwise.
std::unique_ptr<TrgExportFilter> filterFor(OutputFormat format, std::int32_t dpi) {
    // Only the PDF filter receives the resolution; the text-like filters ignore --dpi.
    switch (format) {
    case OutputFormat::Text: return std::make_unique<TrgTextExport>();
    case OutputFormat::Rtf: return std::make_unique<TrgRTFExport>();
    case OutputFormat::Csv: return std::make_unique<TrgCSVExport>();
    case OutputFormat::Html: return std::make_unique<TrgHTMExport>();
    case OutputFormat::Pdf: {
        auto pdf = std::make_unique<TrgPDFExport>();
        pdf->Resolution = dpi;
        return pdf;
    }
    // Prepared, Png and Svg land here; runExport then refuses any --option given for them.
    default: return nullptr;
    }
}

// Writes the selected pages through `filter`, with the page being written on the progress
// line; Ctrl-C stops it and leaves no file.
void writeFilterExport(TrgReport& report, TrgExportFilter& filter, const std::vector<int>& selected,
                       const std::string& output, bool quiet) {
    // Cleared before ExportPrepared runs, since the command has no window; the filter's settings
    // are those applied by SetExportOption in runExport.
    filter.ShowDialog = false;
    InterruptCatcher interrupt;
    // A progress line is drawn only when --quiet is absent and standard error is a terminal.
    ProgressLine progress(!quiet && isatty(STDERR_FILENO) != 0);
    // The count of selected pages, not of the report's pages: "--pages 1,3,5-7" shows "of 5"
    // whatever the report's length.
    const std::string total = std::to_string(selected.size());
    // Called by the report at each page; once Ctrl-C has been seen, the throw unwinds out of
    // ExportPrepared into runExport's catch, which prints the message and returns exit status 1.
    report.OnProgress = [&](std::int32_t page) {
        if (InterruptCatcher::interrupted())
            throw std::runtime_error("stopped (Ctrl-C); nothing written");
        progress.show("writing: page " + std::to_string(page) + " of " + total);
    };
    // Clears OnProgress whether ExportPrepared returns or throws. The callback captures
    // `progress`, `total` and the interrupt state by reference, and these die with this function,
    // so the callback must not outlive it.
    struct Restore {
        TrgReport& report;
        ~Restore() { report.OnProgress = nullptr; }
    } restore{report};
    ExportPrepared(report, filter, output, selected);
}

// A folder made beside the outputs for the pictures being written, removed with whatever it
// still holds when the export ends.
class StagingFolder {
public:
    // mkdtemp rewrites the trailing XXXXXX in place with unique characters and creates the folder,
    // which is why a writable std::string buffer is passed. Making it beside the outputs keeps the
    // later renames within one file system.
    explicit StagingFolder(const fs::path& besides) {
        std::string pattern = (besides / ".orvane-export-XXXXXX").string();
        // errno is read right after mkdtemp fails, before any other call can change it.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot write in " + besides.string() + ": " +
                                     std::generic_category().message(errno));
        path_ = pattern;
    }
    // The error_code overload keeps the destructor from throwing. After a full export the folder
    // is empty, since every picture was renamed out of it; after a failure it still holds the
    // pictures not yet renamed.
    ~StagingFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Not copyable, so exactly one object removes the folder.
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The name of the picture at `position` (from 1) of the export to `output`: "report.png"
// gives "report-1.png".
fs::path numberedName(const fs::path& output, std::size_t position) {
    // Traced: "out/report.png" at position 2 gives "out/report-2.png"; "report" with no extension
    // at position 1 gives "report-1".
    fs::path name = output;
    name.replace_filename(output.stem().string() + "-" + std::to_string(position) +
                          output.extension().string());
    return name;
}

// Writes one picture per selected page, all first into a staging folder, then renamed into
// place. Returns the names written.
std::vector<fs::path> writePictureExport(TrgEMFPages& pages, const std::vector<int>& selected,
                                         const std::string& output, OutputFormat format,
                                         std::int32_t dpi, const std::string& title) {
    const fs::path outputPath(output);
    // "out/report.png" uses "out"; a bare "report.png" has no parent path, so the current folder
    // "." is used.
    const fs::path folder = outputPath.has_parent_path() ? outputPath.parent_path() : fs::path(".");
    std::vector<fs::path> finalNames;
    // Numbers follow the position in the selection, not the page number: "--pages 5,2" writes page
    // 5 as report-1.png and page 2 as report-2.png.
    for (std::size_t position = 1; position <= selected.size(); ++position) {
        finalNames.push_back(numberedName(outputPath, position));
        // Every name is checked before anything is drawn, so a folder in the way fails the export
        // while nothing has been written.
        if (fs::is_directory(finalNames.back()))
            throw std::runtime_error("cannot write " + finalNames.back().string() +
                                     ": it is a folder");
    }

    // Created only after the name checks; its destructor clears the staging area on every path out
    // of this function, a throw from writePng or writeSvg included.
    StagingFolder staging(folder);
    std::vector<fs::path> staged;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        // Each picture takes the paper size of its own page, so pages with different paper give
        // pictures of different sizes.
        const TrgPreparedPage& entry = pages[selected[i]];
        canvas::PageFileSetup setup;
        setup.paperWidth = entry.PaperWidth;
        setup.paperHeight = entry.PaperHeight;
        setup.dpi = dpi;
        setup.title = title;
        // The staged file has the same file name as the final one, so the rename below only moves
        // it across folders.
        staged.push_back(staging.path() / finalNames[i].filename());
        // Handed to writePng or writeSvg, which call it with the canvas of the file being written.
        const auto draw = [&](canvas::Canvas& canvas) {
            DrawFinishedPage(pages, selected[i], canvas, dpi);
        };
        // Only Png or Svg reach here: runExport sends Prepared and the filter formats elsewhere.
        if (format == OutputFormat::Png) {
            canvas::writePng(staged.back().string(), setup, draw);
        } else {
            canvas::writeSvg(staged.back().string(), setup, draw);
        }
    }

    // Every picture is drawn; they take their names now. Should a rename fail, the pictures
    // renamed before it are removed again, so that no part of the export stays.
    for (std::size_t i = 0; i < staged.size(); ++i) {
        // The non-throwing overload lets the earlier renames be undone before the error is
        // reported.
        std::error_code error;
        fs::rename(staged[i], finalNames[i], error);
        if (error) {
            // Only the pictures already renamed are removed; those still staged go away with the
            // staging folder when it is destroyed.
            for (std::size_t done = 0; done < i; ++done) {
                std::error_code ignored;
                fs::remove(finalNames[done], ignored);
            }
            throw std::runtime_error("cannot write " + finalNames[i].string() + ": " +
                                     error.message());
        }
    }
    // Never empty, because runExport refuses an empty selection before calling this, so its use of
    // front() and back() holds.
    return finalNames;
}

// Answers kExitFailure so that a caller can print and return in one statement.
int failWith(const std::string& fileName, const std::string& message) {
    std::cerr << "orvane: " << fileName << ": " << message << '\n';
    return kExitFailure;
}

}  // namespace

int runExport(const Arguments& args) {
    // Help is given only when it is the sole argument; "export --help x" goes to the parser, which
    // rejects --help as an unknown argument with exit status 2.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printExportHelp(std::cout);
        return kExitSuccess;
    }
    ExportOptions options;
    if (const auto wrong = parseExportArguments(args, options)) {
        std::cerr << "orvane: " << *wrong << " (see orvane export --help)\n";
        return kExitUsage;
    }
    // Several inputs may be built, but only the first names the messages and gives the title.
    const std::string& input = options.inputs.front();
    const std::string& output = options.output;

    // The output type, the resolution and the options are all checked before the engine session
    // opens and any report is built, so a wrong name fails without a build.
    const std::optional<OutputFormat> format = outputFormatOf(output);
    if (!format)
        return failWith(output,
                        "unknown output type: the name must end in .rgp, .txt, .rtf, .csv, .htm, "
                        ".html, .pdf, .png or .svg");
    std::int32_t dpi = kDefaultDpi;
    std::unique_ptr<TrgExportFilter> filter;
    try {
        // Errors from resolutionOf and SetExportOption are caught below and give exit status 1,
        // not the usage status 2.
        dpi = resolutionOf(options.dpi);
        filter = filterFor(*format, dpi);
        // Checked before the loop dereferences `filter`: "-o x.png --option A=1" ends here with "a
        // .png output has no options".
        if (filter == nullptr && !options.filterOptions.empty())
            throw std::runtime_error("--option: a " + fs::path(output).extension().string() +
                                     " output has no options");
        for (const auto& [name, value] : options.filterOptions)
            SetExportOption(*filter, name, value);
    } catch (const std::exception& wrong) {
        std::cerr << "orvane: " << wrong.what() << '\n';
        return kExitFailure;
    }

    EngineSession engine;
    FinishedReport finished;
    // A failing status from opening or building is returned unchanged.
    if (const int status = finished.open(options.inputs, options.run, "export");
        status != kExitSuccess)
        return status;
    TrgReport& report = finished.report();
    TrgEMFPages& pages = report.EMFPages;
    std::vector<int> selected;
    try {
        // Parsed against the finished report's page count; an absent --pages is passed as an empty
        // string.
        selected = ParsePageList(options.pages.value_or(""), pages.Count());
    } catch (const EConvertError& wrong) {
        std::cerr << "orvane: --pages " << *options.pages << ": " << wrong.what() << '\n';
        return kExitFailure;
    }
    // A selection that leaves every page out is refused before anything is written.
    if (selected.empty()) {
        return failWith(input, "--pages " + *options.pages + " names none of its " +
                                   std::to_string(pages.Count()) + " pages");
    }

    // Traced: an input "sales.rgf" gives "sales", used as the pictures' title and as the report's
    // title when the report has none of its own.
    const std::string title = fs::path(input).stem().string();
    // A PDF's document title is the report's, else the file's name.
    if (report.Title.empty()) report.Title = title;
    try {
        if (*format == OutputFormat::Prepared) {
            // A prepared report is saved whole, so this accepts only a selection whose length
            // equals the page count, such as the default selection.
            if (selected.size() != static_cast<std::size_t>(pages.Count()))
                throw std::runtime_error("--pages cannot pick pages of a prepared report output");
            report.SavePreparedFile(output);
            std::cout << "orvane: " << input << ": " << pages.Count() << " page(s) written to "
                      << output << '\n';
        } else if (filter != nullptr) {
            // Every filter format goes this way, PDF included, with the resolution already set in
            // filterFor.
            writeFilterExport(report, *filter, selected, output, options.run.quiet);
            std::cout << "orvane: " << input << ": " << selected.size() << " page(s) written to "
                      << output << '\n';
        } else {
            const std::vector<fs::path> written =
                writePictureExport(pages, selected, output, *format, dpi, title);
            std::cout << "orvane: " << input << ": " << written.size() << " page(s) written to "
                      << written.front().string();
            // With several pictures only the first and the last name are shown, e.g. "report-1.png
            // ... report-3.png".
            if (written.size() > 1) std::cout << " ... " << written.back().string();
            std::cout << '\n';
        }
    } catch (const std::exception& wrong) {
        // Any error from writing is reported under the input's name and gives exit status 1.
        return failWith(input, wrong.what());
    }
    return kExitSuccess;
}

}  // namespace orvane::tool
