// `orvane preview`: its help, wrong command lines, and the answer of a process without a display
// (the tests run offscreen), which says so before building anything.
#include "tests/tools/orvane/ToolCommandTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::ToolResult;
using ::testing::HasSubstr;

// Fixture for the preview command; run and write come from ToolCommandTest.
class PreviewCommand : public ToolCommandTest {
protected:
    PreviewCommand() : ToolCommandTest("orvane-preview-command") {}
};

TEST_F(PreviewCommand, WrongCommandLinesAndNoDisplayFail) {
    // An empty report file is enough, since every case fails before the file is read: the last one
    // fails on the missing display.
    const std::string report = write("report.rgf", "");
    // Status 2 is a command line that does not parse; status 1 is the missing display, whose full
    // message, ending in a newline, names both display variables.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"preview"}, 2, "preview: FILE is missing (see orvane preview --help)"},
        {{"preview", report, "--var"}, 2, "preview: --var needs NAME=VALUE"},
        {{"preview", report, "--dialog", "=1"}, 2, "--dialog takes NAME=VALUE, not '=1'"},
        {{"preview", report, "--zoom"}, 2, "unknown argument '--zoom'"},
        {{"preview", report, "--var", "Total=12.5"},
         1,
         "orvane: preview: no display to show the preview on (DISPLAY or WAYLAND_DISPLAY)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_THAT(result.standardError, HasSubstr(c.message));
    }

    // --help prints the usage line with status 0, and plain help lists preview among the commands.
    const ToolResult help = run({"preview", "--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.standardOutput, HasSubstr("usage: orvane preview FILE..."));
    EXPECT_THAT(run({"help"}).standardOutput, HasSubstr("  preview FILE..."));
}

}  // namespace
}  // namespace orvane::tool::testing
