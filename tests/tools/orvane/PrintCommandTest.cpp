// `orvane print`: a report built, or a prepared report read, printed on the private
// scheduler's queue (CupsQueue tests), read back from the document the scheduler spooled:
// copies with and without collation, pages and parity, the printer named; and the failures:
// no spooler, no such printer, a page list that names no page, a wrong command line. Without
// the scheduler the tests point the tool at a spooler that is not there, so that nothing is
// ever printed on the machine's printers.
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/orvane/ToolCommandTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::ScopedEnvironment;
using orvane::testing::ToolResult;
using ::testing::HasSubstr;

// Fixture for the print command. It points CUPS_SERVER at a socket in its own directory that
// nothing listens on, so a test of this class reaches no real printer unless a subclass removes
// that setting.
class PrintCommand : public ToolCommandTest {
protected:
    PrintCommand() : ToolCommandTest("orvane-print-command") {}

    // The two-page report of tests/fixtures/reports/two-pass.json, composed.
    std::string report() {
        // Runs the tool's compose command on the fixture. EXPECT is used rather than ASSERT
        // because gtest's ASSERT cannot be used in a function that returns a value, so a failed
        // compose is reported and the path is still returned.
        const ToolResult result =
            run({"compose", ORVANE_FIXTURES_DIR "/reports/two-pass.json", path("rows.rgf")});
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        return path("rows.rgf");
    }

    // The setting is made when the fixture is built, so it holds before any test runs the tool;
    // CupsQueuePrintCommand resets it to reach the test scheduler.
    std::optional<ScopedEnvironment> noSpooler_{std::in_place, "CUPS_SERVER",
                                                (directory_.path() / "no.sock").string()};
};

TEST_F(PrintCommand, WrongCommandLinesAndAMissingSpoolerFail) {
    const std::string rows = report();
    // The missing file fails with status 1 on the printer lookup, not on reading the file, so the
    // lookup comes before the report is opened.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"print"}, 2, "FILE is missing"},
        {{"print", rows, "--copies", "0"}, 2, "--copies wants a number from 1 to 9999"},
        {{"print", rows, "--odd", "--even"}, 2, "--odd and --even go alone"},
        {{"print", rows, "--duplex"}, 2, "unknown argument '--duplex'"},
        {{"print", path("missing.rgf")}, 1, "no printer is installed"},
        {{"print", rows}, 1, "no printer is installed, or the print scheduler cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_THAT(result.standardError, HasSubstr(c.message));
    }
}

class CupsQueuePrintCommand : public PrintCommand {
protected:
    // GTEST_SKIP in SetUp also skips the test body. Otherwise the base SetUp runs, and then
    // resetting noSpooler_ drops the absent socket, so the tool reaches the test queue.
    void SetUp() override {
        if (orvane::testing::testSchedulerSocket().empty())
            GTEST_SKIP() << "needs the test scheduler (run through ctest)";
        PrintCommand::SetUp();
        noSpooler_.reset();
    }
};

TEST_F(CupsQueuePrintCommand, PrintsCopiesOfThePagesAskedFor) {
    const std::string rows = report();
    // copies is the job's copy count at the scheduler and sheets the pages in the spooled
    // document. Without collation the two pages go once with 2 copies; with collation the tool
    // repeats both pages, 4 sheets and 1 copy; "2-" and --odd each leave one page.
    const struct {
        std::vector<std::string> options;
        int copies;
        int sheets;
    } cases[] = {
        {{"--copies", "2", "--no-collate"}, 2, 2},
        {{"--copies", "2"}, 1, 4},
        {{"--pages", "2-", "--printer", orvane::testing::kTestQueue}, 1, 1},
        {{"--odd"}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        // The last ended job id from before printing lets waitForEndedJob wait for a job newer
        // than any from an earlier case.
        const int before = orvane::testing::lastEndedJobId();
        std::vector<std::string> arguments{"print", rows, "--quiet"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ToolResult result = run(arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_THAT(result.standardOutput, HasSubstr("sent to OrvaneTest"));
        const auto job = orvane::testing::waitForEndedJob(before);
        ASSERT_TRUE(job.has_value());
        // The job title is the report's file name, rows.rgf, without its extension.
        EXPECT_EQ(job->title, "rows");
        EXPECT_EQ(job->copies, c.copies);
        EXPECT_EQ(orvane::testing::pdfPageCount(
                      orvane::testing::readFile(orvane::testing::spooledDocument(job->id))),
                  c.sheets);
    }
}

TEST_F(CupsQueuePrintCommand, NamesWhatItCannotPrint) {
    const std::string rows = report();
    // A reversed range such as 3-1 names no page, and an empty item between two commas is rejected
    // as an integer.
    const struct {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"--printer", "Nowhere"},
         "no printer named 'Nowhere'; the installed printers are OrvaneTest"},
        {{"--pages", "2", "--odd"}, "the pages asked for (2, odd) are none of its 2 pages"},
        {{"--pages", "3-1"}, "are none of its 2 pages"},
        {{"--pages", "1,,2"}, "'' is not a valid integer value"},
    };
    // Every case must fail before a job is sent, so the last ended job id is the same after all of
    // them.
    const int before = orvane::testing::lastEndedJobId();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        std::vector<std::string> arguments{"print", rows, "--quiet"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ToolResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.standardError, HasSubstr(c.message));
    }
    EXPECT_EQ(orvane::testing::lastEndedJobId(), before);
}

}  // namespace
}  // namespace orvane::tool::testing
