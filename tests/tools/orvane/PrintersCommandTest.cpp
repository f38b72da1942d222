// PrintersCommandTest.cpp: `orvane printers`, run as a user runs it: the printer entries, the
// papers, bins and page metrics as text and as JSON with the engine's field names, and the
// errors. Against a spooler that is not there the engine has only the virtual printer; the
// CupsQueue tests run against the private scheduler's queue.
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tools/orvane/JsonReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace orvane::testing {
namespace {

using ::testing::HasSubstr;
using tool::JsonNode;
using tool::parseJson;

// Copies a JSON array of strings into a vector, so that whole lists compare with EXPECT_EQ.
std::vector<std::string> strings(const JsonNode& array) {
    std::vector<std::string> result;
    for (const JsonNode& item : array.array()) result.push_back(item.string());
    return result;
}

// Does the same for numbers, cast to int, for codes and sizes that are whole.
std::vector<int> numbers(const JsonNode& array) {
    std::vector<int> result;
    for (const JsonNode& item : array.array()) result.push_back(static_cast<int>(item.number()));
    return result;
}

class PrintersCommandTest : public ::testing::Test {
protected:
    // Every call is a printers command, run in the fixture's temporary directory.
    ToolResult run(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"printers"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return runTool(all, directory_.path());
    }
    // Adds --json and expects status 0 and an empty standard error before parsing, so each JSON
    // call also checks that the command succeeded.
    JsonNode runJson(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = arguments;
        all.push_back("--json");
        const ToolResult result = run(all);
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        return parseJson(result.standardOutput);
    }

    TemporaryDirectory directory_{"orvane-printers"};
    // A spooler socket nobody listens on: the tool finds no installed printer.
    std::optional<ScopedEnvironment> noSpooler_{std::in_place, "CUPS_SERVER",
                                                (directory_.path() / "no.sock").string()};
};

TEST_F(PrintersCommandTest, WithoutPrintersTheVirtualPrinterIsAllThereIs) {
    const ToolResult list = run({});
    EXPECT_EQ(list.exitStatus, 0) << list.standardError;
    // The star marks the current printer; with no spooler the virtual printer is the only entry.
    EXPECT_EQ(list.standardOutput, "* Virtual printer\n");

    // "9,landscape" asks for A4 laid down: the sheet comes back as 2970 by 2100, the portrait
    // sizes swapped, with orientation 1.
    const JsonNode json = runJson({"--papers", "--metrics", "9,landscape"});
    EXPECT_EQ(strings(json["PrinterNames"]), std::vector<std::string>{"Virtual printer"});
    EXPECT_EQ(json["CurrentPrinter"].number(), 0);
    EXPECT_EQ(json["SheetCode"].number(), 9);
    EXPECT_EQ(json["SheetWidth"].number(), 2970);
    EXPECT_EQ(json["SheetHeight"].number(), 2100);
    EXPECT_EQ(json["SheetOrientation"].number(), 1);
    // The virtual printer offers 67 papers: A4, code 9, is at index 8, and the last, index 66, is
    // code 256, the code that the custom metrics below use.
    EXPECT_EQ(json["PaperCount"].number(), 67);
    EXPECT_EQ(json["PaperNameList"][8].string(), "A4 210 x 297 mm");
    EXPECT_EQ(json["PaperCodes"][66].number(), 256);
    EXPECT_EQ(numbers(json["PaperSizes"][8]), (std::vector<int>{2100, 2970}));
    EXPECT_EQ(json["BinCount"].number(), 0);
    const JsonNode& metrics = json["PageMetrics"];
    // Metrics are in engine units; the printable area is the sheet less 18 on each side, 1071 - 36
    // = 1035 and 758 - 36 = 722.
    EXPECT_EQ(metrics["SheetWidth"].number(), 1071);
    EXPECT_EQ(metrics["SheetHeight"].number(), 758);
    EXPECT_EQ(metrics["OffsetX"].number(), 18);
    EXPECT_EQ(metrics["PrintWidth"].number(), 1035);
    EXPECT_EQ(metrics["PrintHeight"].number(), 722);
    // The virtual printer reports no device sheet width, where the test queue below reports 3508.
    EXPECT_EQ(metrics["DevSheetWidth"].number(), 0);

    // Code 256 takes a width and a height: 1000 by 2000 comes out as 361 by 721 units.
    const JsonNode custom = runJson({"--metrics", "256,1000,2000"});
    EXPECT_EQ(custom["PageMetrics"]["SheetWidth"].number(), 361);
    EXPECT_EQ(custom["PageMetrics"]["SheetHeight"].number(), 721);
}

TEST_F(PrintersCommandTest, WrongCommandLinesAndUnknownPrintersFail) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // --metrics is used above as a code, a code with an orientation word, or 256 with width and
    // height; each malformed form here fails with status 2, while an unknown printer fails with 1.
    const Case cases[] = {
        {{"--metrics"}, 2, "--metrics needs a value"},
        {{"--metrics", "256"}, 2, "--metrics takes"},
        {{"--metrics", "nine"}, 2, "--metrics takes"},
        {{"--metrics", "9,"}, 2, "--metrics takes"},
        {{"--metrics", "9,100"}, 2, "--metrics takes"},
        {{"--metrics", "0"}, 2, "--metrics takes"},
        {{"--metrics", "9,0,100"}, 2, "--metrics takes"},
        {{"--metrics", "9", "--metrics", "1"}, 2, "given twice"},
        {{"--printer"}, 2, "--printer needs a value"},
        {{"--pages"}, 2, "unknown argument '--pages'"},
        {{"--printer", "Nowhere"}, 1, "no printer named 'Nowhere'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_THAT(result.standardError, HasSubstr(c.message));
    }
}

class CupsQueuePrintersCommandTest : public PrintersCommandTest {
protected:
    // Skips without the test scheduler; otherwise resetting noSpooler_ drops the CUPS_SERVER
    // setting, so the tool finds the test queue.
    void SetUp() override {
        if (testSchedulerSocket().empty())
            GTEST_SKIP() << "needs the test scheduler (run through ctest)";
        noSpooler_.reset();
    }
};

TEST_F(CupsQueuePrintersCommandTest, ListsTheQueueWithItsPapersBinsAndMetrics) {
    const ToolResult list = run({});
    EXPECT_EQ(list.exitStatus, 0) << list.standardError;
    // The queue is current and listed first with the star; the virtual printer follows, indented.
    EXPECT_EQ(list.standardOutput, std::string("* ") + kTestQueue + "\n  Virtual printer\n");

    const JsonNode json = runJson({"--papers", "--metrics", "9,landscape"});
    EXPECT_EQ(strings(json["PrinterNames"]),
              (std::vector<std::string>{kTestQueue, "Virtual printer"}));
    EXPECT_EQ(json["CurrentPrinter"].number(), 0);
    // VirtualPrinter is the virtual printer's index in PrinterNames, 1 here since the queue comes
    // first.
    EXPECT_EQ(json["VirtualPrinter"].number(), 1);
    EXPECT_EQ(json["SheetCode"].number(), 9);
    EXPECT_EQ(json["SheetWidth"].number(), 2970);
    EXPECT_EQ(json["SheetOrientation"].number(), 1);
    // The queue's paper codes come in no fixed order, but Custom is last in the name list.
    EXPECT_THAT(numbers(json["PaperCodes"]), ::testing::UnorderedElementsAre(9, 1, 11, 5, 256));
    EXPECT_EQ(json["PaperNameList"].array().back().string(), "Custom");
    // Bin codes keep their order, matching BinNameList entry by entry, with 0xFFFF, named Default,
    // first.
    EXPECT_EQ(numbers(json["BinCodes"]), (std::vector<int>{0xFFFF, 1, 4, 257}));
    EXPECT_EQ(strings(json["BinNameList"]),
              (std::vector<std::string>{"Default", "Upper Tray", "Manual Feed", "Big Tray"}));
    const JsonNode& metrics = json["PageMetrics"];
    EXPECT_EQ(metrics["DevSheetWidth"].number(), 3508);
    EXPECT_EQ(metrics["DevSheetHeight"].number(), 2480);
    EXPECT_EQ(metrics["SheetWidth"].number(), 1071);

    // The virtual printer by name, and a paper the queue cannot take.
    const JsonNode virtualPrinter = runJson({"--printer", "Virtual printer"});
    EXPECT_EQ(virtualPrinter["CurrentPrinter"].number(), 1);
    // Code 8 is a paper the queue does not offer: status 1, and the error names the queue.
    const ToolResult a3 = run({"--metrics", "8"});
    EXPECT_EQ(a3.exitStatus, 1);
    EXPECT_THAT(a3.standardError, HasSubstr("OrvaneTest"));
    EXPECT_EQ(a3.standardOutput, "");
}

}  // namespace
}  // namespace orvane::testing
