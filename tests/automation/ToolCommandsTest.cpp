// `orvane report` and `orvane design`, run as a user runs them: wrong command lines are usage
// errors found before anything is activated, an unregistered server is named with a hint, and
// a registered one is driven to the end.
#include "tests/automation/AutomationTestSupport.h"
#include "tests/support/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using ::testing::HasSubstr;
using testing::runTool;
using testing::ToolResult;

// Runs the orvane tool as a child process against a fresh temporary registry directory and checks
// its exit status and standard error. Bad command lines give 2 with the subcommand's usage line,
// an unregistered server gives 1 with a hint, and after `register` the commands give 0 with
// nothing on standard error. This helper builds a report command for a report path that does not
// exist, followed by count pairs of --var NameN=N, so count 11 goes past the limit of 10.
std::vector<std::string> reportWithValues(int count) {
    std::vector<std::string> arguments{"report", "/no/such/report.rgf"};
    for (int i = 1; i <= count; ++i) {
        arguments.push_back("--var");
        arguments.push_back("Name" + std::to_string(i) + "=" + std::to_string(i));
    }
    return arguments;
}

class ToolCommands : public ::testing::Test {
protected:
    ToolResult run(const std::vector<std::string>& arguments) {
        // Every run in a test shares the fixture's registry directory, so a `register` run earlier
        // in that test is seen by later runs.
        return runTool(arguments, registry_.path());
    }

    testing::TemporaryDirectory registry_;
};

TEST_F(ToolCommands, WrongCommandLinesAreUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The three --var failures are a missing '=', an empty name and a missing argument; 65536 is
    // refused with the same message as a word.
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
        // Each message also carries the usage line of the subcommand named in arguments[0].
        EXPECT_THAT(result.standardError, HasSubstr("usage: orvane " + c.arguments[0]));
    }
}

TEST_F(ToolCommands, UnregisteredServerGetsAHint) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"report", "a.rgf"}, std::vector<std::string>{"design"}}) {
        const ToolResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.standardError,
                    HasSubstr("Orvane.Brenlo is not registered; run `orvane register` first"));
    }
}

TEST_F(ToolCommands, ReportRunsThroughTheRegisteredServer) {
    const ToolResult registered = run({"register", ORVANE_SERVER_LIBRARY});
    ASSERT_EQ(registered.exitStatus, 0) << registered.standardError;
    for (const std::vector<std::string>& arguments :
         {reportWithValues(0), reportWithValues(10),
          std::vector<std::string>{"report", "/no/such/report.rgf", "--print", "--copies", "3"}}) {
        const ToolResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
    }
}

}  // namespace
}  // namespace orvane
