// TextExportTest.cpp: the text filter's character grid, asserted as exact rows: columns and
// lines from positions and scales, right alignment, empty lines, frames with shared borders in
// both character sets, the line limit; and a report's finished pages exported into a file.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/expr/EngineErrors.h"
#include "output/TrgTextExport.h"
#include "tests/output/FinishedPages.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

class TextExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        filter_.StartPage();
    }
    void TearDown() override { FinalizeEngine(); }

    // A fragment of an object whose rectangle runs from `left` to `right`.
    void add(std::int32_t x, std::int32_t y, const std::string& text, std::int32_t left = 0,
             std::int32_t right = 0, std::uint16_t sides = 0) {
        filter_.AddText(canvas::Rect{left, y, right, y + 14}, x, y, text, sides, &memo_);
    }
    std::vector<std::string> rows() {
        filter_.FinishPage();
        return filter_.PageLines;
    }

    TrgTextExport filter_;
    TrgMemoView memo_;
};

TEST_F(TextExportTest, ColumnsAndLinesComeFromPositionsAndScales) {
    filter_.PageBreaks = false;
    add(0, 0, "A");
    add(65, 0, "B");    // column 10
    add(0, 20, "one");  // line 1
    add(0, 21, "two");  // 1.5 rounds to line 2
    EXPECT_THAT(rows(), ElementsAre("A         B", "one", "two"));
}

TEST_F(TextExportTest, RightAlignedTextEndsAtItsObjectsRightEdge) {
    filter_.PageBreaks = false;
    memo_.Alignment = kAlignRight;
    add(100, 0, "abcde", 0, 130);  // round(130 / 6.5) - 5 = 15
    EXPECT_THAT(rows(), ElementsAre(std::string(15, ' ') + "abcde"));
}

TEST_F(TextExportTest, EmptyLinesAreDroppedOrKeptAndPagesEndWithAFormFeed) {
    add(0, 0, "first");
    add(0, 42, "fourth");  // line 3
    EXPECT_THAT(rows(), ElementsAre("first", "fourth", "\f"));
    filter_.StartPage();
    filter_.KillEmptyLines = false;
    add(0, 0, "first");
    add(0, 42, "fourth");
    EXPECT_THAT(rows(), ElementsAre("first", "", "", "fourth", "\f"));
}

TEST_F(TextExportTest, FramesShareTheBorderBetweenStackedObjects) {
    filter_.PageBreaks = false;
    filter_.ExportFrames = true;
    const std::uint16_t all = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
    add(13, 14, "one", 0, 39, all);  // columns 0 to 6
    EXPECT_THAT(rows(), ElementsAre("+-----+", "| one |", "+-----+"));

    // A second box right below: the first's bottom row is the second's top row.
    filter_.StartPage();
    add(13, 14, "one", 0, 39, all);
    add(13, 42, "two", 0, 39, all);
    EXPECT_THAT(rows(), ElementsAre("+-----+", "| one |", "+-----+", "| two |", "+-----+"));

    filter_.StartPage();
    filter_.UsePseudographic = true;
    add(13, 14, "one", 0, 39, all);
    EXPECT_THAT(rows(), ElementsAre("┌─────┐", "│ one │", "└─────┘"));
}

TEST_F(TextExportTest, ConvertToOEMWritesTheDosCodePageFramesIncluded) {
    std::ostringstream out;
    filter_.OutStream = &out;
    filter_.ExportFrames = true;
    filter_.UsePseudographic = true;
    const std::uint16_t all = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
    add(7, 14, "Да", 0, 26, all);  // columns 0 to 4
    filter_.FinishPage();
    // Without the conversion the file is UTF-8.
    EXPECT_EQ(out.str(), "┌───┐\r\n│Да │\r\n└───┘\r\n\f\r\n");

    ScopedEnvironment dos("ORVANE_OEMCODEPAGE", "866");
    out.str("");
    filter_.ConvertToOEM = true;
    filter_.StartPage();
    add(7, 14, "Да", 0, 26, all);
    filter_.FinishPage();
    EXPECT_EQ(out.str(),
              "\xDA\xC4\xC4\xC4\xBF\r\n\xB3\x84\xA0 \xB3\r\n"
              "\xC0\xC4\xC4\xC4\xD9\r\n\f\r\n");
    filter_.OutStream = nullptr;
}

TEST_F(TextExportTest, TextBelowLine200IsAListError) {
    filter_.ScaleY = 20;  // 0.7 units a line
    EXPECT_THROW(add(0, 200, "too far"), EListError);
}

TEST(TextExport, AReportsFinishedPagesGoIntoTheFileOrNowhere) {
    ResetEngine();
    TemporaryDirectory directory("orvane-text-export");
    TrgReport report;
    AddFinishedPages(report, 2);
    for (int i = 0; i < 2; ++i) AddFinishedText(report, i, 0, 0, "Page " + std::to_string(i + 1));
    TrgTextExport filter;
    filter.ShowDialog = false;
    const std::string file = (directory.path() / "pages.txt").string();
    ASSERT_TRUE(ExportPrepared(report, filter, file));
    EXPECT_EQ(readFile(file), "Page 1\r\n\f\r\nPage 2\r\n\f\r\n");

    // OnBeforeExport may cancel: no file.
    const std::string cancelled = (directory.path() / "cancelled.txt").string();
    filter.OnBeforeExport = [](std::string&, bool& proceed) { proceed = false; };
    EXPECT_FALSE(ExportPrepared(report, filter, cancelled));
    EXPECT_FALSE(std::filesystem::exists(cancelled));
    FinalizeEngine();
}

}  // namespace
}  // namespace orvane::testing
