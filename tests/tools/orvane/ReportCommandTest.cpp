// `orvane report` and `orvane design`, run as a user runs them: wrong command lines are usage
// errors found before anything is activated, an unregistered server is named with a hint, the
// recording stand-in (recording_server/RecordingBrenlo.h) shows what the tool hands to
// Orvane.Brenlo, and the real server takes a request to the end the engine reaches.
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/orvane/recording_server/RecordingBrenlo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::kRequestLogName;
using orvane::testing::runTool;
using orvane::testing::TemporaryDirectory;
using orvane::testing::ToolResult;
using ::testing::HasSubstr;

std::vector<std::string> reportWithValues(int count) {
    std::vector<std::string> arguments{"report", "/no/such/report.rgf"};
    for (int i = 1; i <= count; ++i) {
        arguments.push_back("--var");
        arguments.push_back("Name" + std::to_string(i) + "=" + std::to_string(i));
    }
    return arguments;
}

class ReportCommand : public ::testing::Test {
protected:
    ToolResult run(const std::vector<std::string>& arguments) {
        return runTool(arguments, registry_.path());
    }
    void registerServer(const char* library) {
        const ToolResult registered = run({"register", library});
        ASSERT_EQ(registered.exitStatus, 0) << registered.standardError;
    }
    // The lines the recording stand-in wrote since the last call; the log starts again empty.
    std::vector<std::string> takeRequestLog() {
        const std::filesystem::path log = registry_.path() / kRequestLogName;
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        std::filesystem::remove(log);
        return lines;
    }

    TemporaryDirectory registry_;
};

TEST_F(ReportCommand, WrongCommandLinesAreUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {reportWithValues(11), "at most 10 --var values"},
        {{"report"}, "no report file given"},
        {{"report", "a.rgf", "b.rgf"}, "expected one report file"},
        {{"report", "a.rgf", "--var", "NoValue"}, "--var wants NAME=VALUE"},
        {{"report", "a.rgf", "--var", "=value"}, "--var wants NAME=VALUE"},
        {{"report", "a.rgf", "--var"}, "--var wants NAME=VALUE"},
        {{"report", "a.rgf", "--copies", "2"}, "--copies goes with --print"},
        {{"report", "a.rgf", "--print", "--copies", "many"}, "--copies wants a number"},
        {{"report", "a.rgf", "--print", "--copies", "65536"}, "--copies wants a number"},
        {{"report", "a.rgf", "--preview"}, "unknown option '--preview'"},
        {{"design", "a.rgf", "b.rgf"}, "expected at most one report file"},
        {{"design", "--new"}, "unknown option '--new'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, 2) << result.standardError;
        EXPECT_THAT(result.standardError, HasSubstr(c.message));
        EXPECT_THAT(result.standardError, HasSubstr("usage: orvane " + c.arguments[0]));
    }
}

TEST_F(ReportCommand, UnregisteredServerGetsAHint) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"report", "a.rgf"}, std::vector<std::string>{"design"}}) {
        const ToolResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.standardError,
                    HasSubstr("Orvane.Brenlo is not registered; run `orvane register` first"));
    }
}

TEST_F(ReportCommand, TheServerReceivesTheFileTheValuesAndTheOutputChoice) {
    registerServer(ORVANE_RECORDING_SERVER);
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        // Preview by default; the type library supplies one copy.
        {{"report", "sales.rgf"}, {"ReportFileName = 'sales.rgf'", "Report(-1, 1)"}},
        // Each value goes to its own slot with its name; the value may hold "=".
        {{"report", "--var", "Total=12.5", "Итог.rgf", "--var", "Filter=City='Łódź'"},
         {"ReportFileName = 'Итог.rgf'", "AddDictionaryElement(0, '12.5', 'Total')",
          "AddDictionaryElement(1, 'City='Łódź'', 'Filter')", "Report(-1, 1)"}},
        {{"report", "sales.rgf", "--print"}, {"ReportFileName = 'sales.rgf'", "Report(0, 1)"}},
        {{"report", "sales.rgf", "--print", "--copies", "3"},
         {"ReportFileName = 'sales.rgf'", "Report(0, 3)"}},
        {{"design"}, {"DesignNew()"}},
        {{"design", "sales.rgf"}, {"ReportFileName = 'sales.rgf'", "DesignExist()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        EXPECT_EQ(takeRequestLog(), c.requests);
    }
    // Ten values fill the ten slots.
    const ToolResult ten = run(reportWithValues(10));
    EXPECT_EQ(ten.exitStatus, 0) << ten.standardError;
    const std::vector<std::string> requests = takeRequestLog();
    ASSERT_EQ(requests.size(), 12u);
    EXPECT_EQ(requests[10], "AddDictionaryElement(9, '10', 'Name10')");
}

TEST_F(ReportCommand, TheRegisteredServerBuildsTheReportAndSaysWhatItCannotShowOrPrint) {
    // A spooler that is not there: nothing is printed on the machine's printers.
    const orvane::testing::ScopedEnvironment noSpooler("CUPS_SERVER",
                                                       (registry_.path() / "no.sock").string());
    registerServer(ORVANE_SERVER_LIBRARY);
    // A file that is not there: the request does nothing and succeeds.
    const ToolResult missing = run(reportWithValues(2));
    EXPECT_EQ(missing.exitStatus, 0) << missing.standardError;
    EXPECT_EQ(missing.standardError, "");
    // The sample report loads and builds without a complaint; the tests run without a display,
    // where nobody could see the preview, and without a printer nothing can be printed: the
    // request says so instead of waiting for a window nobody sees or pretending to have printed.
    for (const bool print : {false, true}) {
        std::vector<std::string> arguments{"report", ORVANE_SOURCE_DIR "/examples/hello.rgf",
                                           "--var", "Total=12.5"};
        if (print) arguments.push_back("--print");
        const ToolResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardError,
                  std::string("orvane report: Orvane.Brenlo.Report failed: ") +
                      (print ? "No printer to print on: none is installed, or the print "
                               "scheduler cannot be reached"
                             : "No display to show the preview on") +
                      "\n");
    }
}

class CupsQueueReportCommand : public ReportCommand {
protected:
    void SetUp() override {
        if (orvane::testing::testSchedulerSocket().empty())
            GTEST_SKIP() << "needs the test scheduler (run through ctest)";
    }
};

TEST_F(CupsQueueReportCommand, APrintRequestPrintsItsCopiesCollatedOnTheDefaultPrinter) {
    registerServer(ORVANE_SERVER_LIBRARY);
    const int before = orvane::testing::lastEndedJobId();
    const ToolResult result = run({"report", ORVANE_SOURCE_DIR "/examples/hello.rgf", "--var",
                                   "Total=12.5", "--print", "--copies", "2"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const auto job = orvane::testing::waitForEndedJob(before);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->title, "hello.rgf");
    EXPECT_EQ(job->copies, 1);  // collated: the document holds both copies
    const std::string document =
        orvane::testing::readFile(orvane::testing::spooledDocument(job->id));
    EXPECT_EQ(orvane::testing::pdfPageCount(document), 2);
}

}  // namespace
}  // namespace orvane::tool::testing
