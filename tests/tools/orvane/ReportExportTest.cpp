// `orvane export` of report files: the report is built with no window and written as a PDF or a
// prepared report; values come from --var; a failing build, a missing report or an unwritable
// output leave no file and exit with status 1.
#include "tests/support/ChildProcess.h"
#include "tests/support/PdfInspection.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/orvane/ToolCommandTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::directoryEntries;
using orvane::testing::runTool;
using orvane::testing::TemporaryDirectory;
using orvane::testing::ToolResult;
using ::testing::HasSubstr;

// Builds on ToolCommandTest, whose run and path the tests use to run the tool and to name files in
// the test's own directory.
class ReportExport : public ToolCommandTest {
protected:
    ReportExport() : ToolCommandTest("orvane-report-export") {}

    // The report kept as tests/fixtures/reports/NAME.json, composed into NAME.rgf.
    std::string composed(const std::string& name) {
        // Composes the JSON fixture into a binary report with the tool's compose command; a failed
        // compose is only recorded with EXPECT, so the path is still returned and the export that
        // follows fails as well.
        const ToolResult result =
            run({"compose", ORVANE_FIXTURES_DIR "/reports/" + name + ".json", path(name + ".rgf")});
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        return path(name + ".rgf");
    }
};

// With "Page 1 of 2" on the first page, the total was already known when that page was written;
// "Row 80" shows that every row reached the output, and --quiet must leave standard error empty.
TEST_F(ReportExport, ATwoPassReportBecomesAPdfThatKnowsItsPageCount) {
    const std::string report = composed("two-pass");
    const ToolResult result = run({"export", report, "-o", path("rows.pdf"), "--quiet"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    const std::string text = orvane::testing::pdfText(path("rows.pdf"));
    EXPECT_THAT(text, HasSubstr("Row 80"));
    EXPECT_THAT(text, HasSubstr("Page 1 of 2"));
    EXPECT_THAT(text, HasSubstr("Page 2 of 2"));
}

// The text export ends each line with CR LF and each page with a form feed, so the last page's
// footer is followed by "\f" and a blank CR LF line.
TEST_F(ReportExport, ATextFileHoldsEveryPagesTextEndedByAFormFeed) {
    const std::string report = composed("two-pass");
    const ToolResult result = run({"export", report, "-o", path("rows.txt"), "--quiet"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string text = orvane::testing::readFile(path("rows.txt"));
    EXPECT_THAT(text, HasSubstr("Row 1\r\n"));
    EXPECT_THAT(text, HasSubstr("Page 2 of 2\r\n\f\r\n"));
}

// The output's extension picks the export filter, --option sets one of that filter's options as
// NAME=VALUE, and --pages limits the pages written.
TEST_F(ReportExport, EachFilterWritesItsFormatWithTheOptionsGiven) {
    const std::string report = composed("two-pass");
    struct Case {
        std::vector<std::string> arguments;
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {{"--option", "Delimiter=,", "--option", "KillEmptyLines=false"}, "rows.csv", "Row 1\r\n"},
        {{}, "rows.rtf", "{\\rtf1\\ansi\r\n"},
        {{"--option", "ConvertToTable=true"}, "table.rtf", "\\intbl"},
        {{}, "rows.html", "<td>Row 80</td>"},
        {{"--option", "PageBreaks=false", "--pages", "2"}, "second.txt", "Page 2 of 2\r\n"},
    };
    // Each case's extra arguments go after the fixed export arguments; an ASSERT stops at the
    // first case that fails and names its file.
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"export", report, "-o", path(c.name), "--quiet"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ToolResult result = run(arguments);
        ASSERT_EQ(result.exitStatus, 0) << c.name << ": " << result.standardError;
        EXPECT_THAT(orvane::testing::readFile(path(c.name)), HasSubstr(c.expected)) << c.name;
    }
    // Row 1 is on page 1, so its absence shows that --pages 2 left the first page out; matching
    // "Row 1\r" rather than "Row 1" keeps "Row 10" to "Row 19" from counting. With
    // PageBreaks=false no form feed may appear.
    EXPECT_THAT(orvane::testing::readFile(path("second.txt")),
                ::testing::Not(HasSubstr("Row 1\r")));
    EXPECT_THAT(orvane::testing::readFile(path("second.txt")), ::testing::Not(HasSubstr("\f")));

    // An option the export lacks, or a value that does not fit: nothing is written.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } wrong[] = {
        {{"-o", path("bad.csv"), "--option", "Frames=true"}, "no option Frames; this export has"},
        {{"-o", path("bad.csv"), "--option", "Delimiter=;;"}, "one character"},
        {{"-o", path("bad.png"), "--option", "ScaleX=2"}, "a .png output has no options"},
    };
    // Each wrong option exits with 1 and names the problem: an option the CSV export lacks, a
    // delimiter longer than one character, or any option at all on a PNG output.
    for (const auto& c : wrong) {
        std::vector<std::string> arguments = {"export", report};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ToolResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.standardError, HasSubstr(c.message));
    }
    // Neither failing CSV case may leave bad.csv behind.
    EXPECT_FALSE(std::filesystem::exists(path("bad.csv")));
}

// The value holds a space and still reaches the report as one argument; the prepared report (.rgp)
// keeps the built pages, and the tool's dump command prints their text, where the greeting must
// appear.
TEST_F(ReportExport, ValuesFromTheCommandLineReachTheReportAndItKeepsAsPreparedReport) {
    const std::string report = composed("greeting");
    ToolResult result =
        run({"export", report, "-o", path("hello.rgp"), "--var", "Who=Ada Lovelace"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    result = run({"dump", path("hello.rgp")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_THAT(result.standardOutput, HasSubstr("Hello Ada Lovelace"));
}

// --dialog gives a dialog page's control its value as PAGE.CONTROL=VALUE, here page Ask and
// control Edit1; the sample reports below also pass a bare control name.
TEST_F(ReportExport, DialogPagesTakeTheirValuesFromTheCommandLine) {
    const std::string report = composed("dialog-greeting");
    ToolResult result =
        run({"export", report, "-o", path("greeting.rgp"), "--dialog", "Ask.Edit1=Ada"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    result = run({"dump", path("greeting.rgp")});
    EXPECT_THAT(result.standardOutput, HasSubstr("Hello Ada"));

    // Nobody can answer the page here: the error names it, and nothing is written.
    result = run({"export", report, "-o", path("unanswered.pdf")});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.standardError, HasSubstr("Ask: "));
    EXPECT_THAT(result.standardError, HasSubstr("Edit1"));
    EXPECT_FALSE(std::filesystem::exists(path("unanswered.pdf")));
}

// --connection NAME=PATH points the report's database component Database1 at the sample database;
// the report's own query then selects customers 1001 and 1003 but not 1004. The trailing space
// keeps "1001" from matching inside a longer number.
TEST_F(ReportExport, AConnectionFromTheCommandLineFeedsTheReportsOwnQuery) {
    const std::string report = composed("customers-by-connection");
    ToolResult result = run({"export", report, "-o", path("customers.pdf"), "--connection",
                             std::string("Database1=") + ORVANE_SAMPLE_DB});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string text = orvane::testing::pdfText(path("customers.pdf"));
    EXPECT_THAT(text, HasSubstr("1001 "));
    EXPECT_THAT(text, HasSubstr("1003 "));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("1004 ")));

    // A connection naming a component the report does not have is refused, and nothing is written.
    result = run({"export", report, "-o", path("none.pdf"), "--connection", "Nothing=x.db"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.standardError, HasSubstr("no database component"));
    EXPECT_FALSE(std::filesystem::exists(path("none.pdf")));
}

// The sample reports of examples/reports, each beside a copy of the sample database it reads.
TEST_F(ReportExport, TheSampleReportsBuildIntoPdfs) {
    std::filesystem::copy_file(ORVANE_SAMPLE_DB, path("sample.db"));
    const struct {
        const char* name;
        const char* shows;
        std::vector<std::string> options;
    } samples[] = {
        {"orders-by-city", "Page 1 of ", {}},
        {"invoices", "Total due: ", {}},
        {"address-labels", "Argentina", {}},
        // 131 orders in January 2024, as SQLite counts them.
        {"orders-in-period",
         "131 orders",
         {"--dialog", "DateFrom=2024-01-01", "--dialog", "Period.DateTo=2024-01-31"}},
        {"shipping-labels", "Order 10001, shipped 2024-07-10", {}},
        {"sales-crosstab", "Month of 2024", {}},
        // The letter's rich text with its bullets, the regions' table, and the chart of them.
        {"letter-and-chart", "the East grew fastest", {}},
    };
    // Each sample is composed from its JSON under examples/reports and exported to PDF with its
    // own extra options; SCOPED_TRACE names the sample whose ASSERT stops the test.
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::string report = path(std::string(sample.name) + ".rgf");
        ToolResult result = run(
            {"compose", ORVANE_SOURCE_DIR "/examples/reports/" + std::string(sample.name) + ".json",
             report});
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        const std::string pdf = path(std::string(sample.name) + ".pdf");
        std::vector<std::string> arguments{"export", report, "-o", pdf, "--quiet"};
        arguments.insert(arguments.end(), sample.options.begin(), sample.options.end());
        result = run(arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_THAT(orvane::testing::pdfText(pdf), HasSubstr(sample.shows));
    }
    // The cross-tab's grand total of the 2024 sales, as SQLite sums the same records.
    std::string sales = orvane::testing::pdfText(path("sales-crosstab.pdf"));
    // Example: "5,045,864.29" becomes "5045864.29", so the check holds whatever grouping the
    // locale uses.
    std::erase(sales, ',');  // the locale's thousands separators
    EXPECT_THAT(sales, HasSubstr("5045864.29"));
    // The shipping labels' codes, printed at 300 dpi, read as the orders they are for: a Code
    // 128 with the order number and a QR Code with the order and the address on each label.
    const ToolResult labels = run({"export", path("shipping-labels.rgf"), "-o", path("labels.png"),
                                   "--dpi", "300", "--pages", "1"});
    ASSERT_EQ(labels.exitStatus, 0) << labels.standardError;
    // zbarimg is optional; without it only the PNG export's exit status is checked. The PNG export
    // with --pages 1 writes labels-1.png, the page number appended to the name.
    if (std::filesystem::exists("/usr/bin/zbarimg")) {
        const ToolResult read = orvane::testing::runProgram(
            "/usr/bin/zbarimg", {"--quiet", path("labels-1.png")}, directory_.path());
        EXPECT_THAT(read.standardOutput, HasSubstr("CODE-128:10001\n"));
        EXPECT_THAT(read.standardOutput, HasSubstr("CODE-128:10008\n"));
        EXPECT_THAT(read.standardOutput,
                    HasSubstr("QR-Code:ORDER 10001 Łódź Textiles 25, Christiansted\n"));
    }
    // Two of them built one after another into one document.
    const ToolResult chained = run({"export", path("invoices.rgf"), path("address-labels.rgf"),
                                    "-o", path("both.pdf"), "--quiet"});
    ASSERT_EQ(chained.exitStatus, 0) << chained.standardError;
    const std::string text = orvane::testing::pdfText(path("both.pdf"));
    // Two report files in one export are built in the order given, so the invoices' text comes
    // before the address labels' text.
    EXPECT_LT(text.find("Total due: "), text.find("Argentina"));
}

// A failing script names the object Broken, a missing report says "no such file", and an output
// folder that does not exist is named.
TEST_F(ReportExport, FailuresLeaveNoFile) {
    const std::string broken = composed("script-error");
    const std::string greeting = composed("greeting");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* told;
    } cases[] = {
        {"a script that fails", {"export", broken, "-o", path("out.pdf")}, "Object: Broken"},
        {"a missing report",
         {"export", path("missing.rgf"), "-o", path("out.pdf")},
         "no such file"},
        {"an output folder that is not there",
         {"export", greeting, "-o", path("no-folder/out.pdf"), "--var", "Who=you"},
         "no-folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.standardError, HasSubstr(c.told));
        // After every failure the directory must hold only the two composed reports: no out.pdf,
        // no partial file and no new folder.
        EXPECT_EQ(directoryEntries(directory_.path()),
                  (std::vector<std::string>{"greeting.rgf", "script-error.rgf"}));
    }
}

}  // namespace
}  // namespace orvane::tool::testing
