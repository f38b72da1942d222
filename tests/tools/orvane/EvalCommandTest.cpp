// `orvane eval`: expressions evaluated by the tool print their kind and text form, scripts run
// by it print the global variables they set; global variables, the function library and, with
// --report and --object, the report's objects and pages resolve; errors and wrong command lines
// give a message and a non-zero status with nothing printed.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/ValueText.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include "tests/tools/orvane/ToolCommandTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::runProgram;
using orvane::testing::runTool;
using orvane::testing::TemporaryDirectory;
using orvane::testing::ToolResult;
using ::testing::HasSubstr;

class EvalCommand : public ToolCommandTest {
protected:
    EvalCommand() : ToolCommandTest("orvane-eval") {}

    // A report with one page holding the text object Memo1 at (120, 30), 200 wide, saved by the
    // engine to `fileName`; returns the page's Width property as the engine reads it.
    std::string writeReport(const std::string& fileName) {
        TrgReport report;
        TrgPage& page = report.Pages.Add();
        auto memo = std::make_unique<TrgMemoView>();
        memo->SetName("Memo1");
        memo->Left = 120;
        memo->Top = 30;
        memo->Width = 200;
        page.Objects.Add(std::move(memo));
        report.SaveToFile(fileName);
        return valueText(page.GetPropValue("WIDTH"));
    }

    // Writes `text` to the file `name` in the test's directory; returns its path.
    std::string writeScript(const std::string& name, const std::string& text) {
        const std::string file = path(name);
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static void expectPrinted(const ToolResult& result, const std::string& line) {
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardOutput, line + "\n");
        EXPECT_EQ(result.standardError, "");
    }

    static void expectFailure(const ToolResult& result, int status, const std::string& message) {
        EXPECT_EQ(result.exitStatus, status);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_THAT(result.standardError, HasSubstr(message));
    }
};

TEST_F(EvalCommand, PrintsTheKindAndTextOfTheResult) {
    struct Case {
        std::vector<std::string> arguments;
        std::string printed;
    };
    const std::vector<Case> cases = {
        // Only the chosen branch is evaluated: X is never looked up.
        {{"eval", "IF(2 > 1, 'yes', X)"}, "String yes"},
        {{"eval", "2 > 1"}, "Byte 1"},
        {{"eval", "COPY('abcdef', 2, 3)"}, "String bcd"},
        // A library function, through the report's function callback.
        {{"eval", "UPPERCASE('mixed Case')"}, "String MIXED CASE"},
        // Variables are Strings and are found in any case; several may be given.
        {{"eval", "greeting + ' ' + Who", "--var", "GREETING=hello", "--var", "who=a=b"},
         "String hello a=b"},
        {{"eval", "Empty", "--var", "EMPTY="}, "String "},
        // DATE and TIME are today and the time of day, as in a build (not day 0).
        {{"eval", "DATE > 45000"}, "Byte 1"},
        {{"eval", "(TIME >= 0) and (TIME < 1)"}, "Integer 1"},
        // "--" ends the options, so an expression may begin with "--".
        {{"eval", "--", "--1"}, "Double 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        expectPrinted(run(c.arguments), c.printed);
    }
}

TEST_F(EvalCommand, ResolvesReportObjectsPagesAndTheCurrentObject) {
    const std::string file = path("objects.rgf");
    const std::string pageWidth = writeReport(file);
    expectPrinted(run({"eval", "Memo1.Left", "--report", file}), "Integer 120");
    expectPrinted(run({"eval", "Page1.Width", "--report", file}), "Integer " + pageWidth);
    expectPrinted(run({"eval", "Left + Width", "--report", file, "--object", "memo1"}),
                  "Integer 320");
    // Without a current object a bare property name is no name at all.
    expectFailure(run({"eval", "Left", "--report", file}), 1, "Undefined symbol");
}

TEST_F(EvalCommand, ErrorsGoToStandardErrorWithStatusOne) {
    const std::string file = path("objects.rgf");
    writeReport(file);
    expectFailure(run({"eval", "Nowhere + 1"}), 1, "Undefined symbol \"NOWHERE\"");
    expectFailure(run({"eval", "(1 + 2"}), 1, "Missing \")\"");
    expectFailure(run({"eval", "Left", "--report", file, "--object", "Memo9"}), 1,
                  "no object named 'Memo9'");
    expectFailure(run({"eval", "1", "--report", path("missing.rgf")}), 1, "no such file");
}

TEST_F(EvalCommand, WrongCommandLinesGiveStatusTwo) {
    const std::vector<std::vector<std::string>> wrong = {
        {"eval"},
        {"eval", "1", "2"},
        {"eval", "1", "--var"},
        {"eval", "1", "--var", "NOEQUALS"},
        {"eval", "1", "--var", "=value"},
        {"eval", "1", "--object", "Memo1"},
        {"eval", "1", "--colour", "red"},
        {"eval", "1", "--report", "a.rgf", "--report", "b.rgf"},
        {"eval", "1", "--script", "a.txt"},
        {"eval", "--script"},
        {"eval", "--script", "a.txt", "--script", "b.txt"},
    };
    for (const auto& arguments : wrong) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        expectFailure(run(arguments), 2, "orvane eval --help");
    }
    const ToolResult help = run({"eval", "--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.standardOutput, HasSubstr("usage: orvane eval EXPR"));
}

TEST_F(EvalCommand, ScriptsPrintTheGlobalVariablesTheyCreatedOrChanged) {
    const std::string script = writeScript("set.txt",
                                           "begin\r\n"
                                           "  Total := Total + 5; { a number and a String }\n"
                                           "  b := 'x';\n"
                                           "  A := 1 = 1;\n"
                                           "  Same := Same;\n"
                                           "  for i := 1 to 2 do arr[i] := i * 10\n"
                                           "end\n");
    expectPrinted(run({"eval", "--script", script, "--var", "Total=10", "--var", "same=s"}),
                  "A Byte 1\n"
                  "Arr_arr_1 Double 10\n"
                  "Arr_arr_2 Double 20\n"
                  "b String x\n"
                  "i Double 3\n"
                  "Total Double 15");

    // Objects of the report take their property assignments; nothing is printed for them.
    const std::string report = path("objects.rgf");
    writeReport(report);
    const std::string moves =
        writeScript("moves.txt", "begin Memo1.Left := Memo1.Left + 5; w := Memo1.Left end");
    expectPrinted(run({"eval", "--script", moves, "--report", report}), "w Integer 125");

    // "-" reads the script from standard input.
    const std::string sum = writeScript("sum.txt", "w := 2 + 3");
    const ToolResult piped =
        runProgram("/bin/sh", {"-c", "exec \"$0\" eval --script - < \"$1\"", ORVANE_TOOL, sum},
                   directory_.path());
    EXPECT_EQ(piped.exitStatus, 0) << piped.standardError;
    EXPECT_EQ(piped.standardOutput, "w Double 5\n");
}

TEST_F(EvalCommand, ScriptErrorsGoToStandardErrorWithStatusOne) {
    expectFailure(run({"eval", "--script", writeScript("syntax.txt", "begin\nx := 1 y\nend")}), 1,
                  "Line 2/8: Need \";\" or \"end\" here");
    expectFailure(run({"eval", "--script", writeScript("factor.txt", "x := * 2")}), 1,
                  "Line 1/6: ");
    expectFailure(
        run({"eval", "--script", writeScript("runtime.txt", "begin a := 1; b := Nowhere end")}), 1,
        "Undefined symbol \"NOWHERE\"");
    expectFailure(run({"eval", "--script", path("missing.txt")}), 1, "cannot open");
}

}  // namespace
}  // namespace orvane::tool::testing
