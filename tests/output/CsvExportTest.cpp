// CsvExportTest.cpp: the CSV filter's records, asserted as exact bytes: fields from positions
// and scales, quoting (the delimiter and line breaks, inner quotes doubled), empty records, the
// file's encoding; and a report's finished pages exported into a file.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "output/TrgCSVExport.h"
#include "tests/output/FinishedPages.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orvane::testing {
namespace {

// Characters that other formats treat specially, the delimiter, a line break, Cyrillic and CJK.
const std::string kMixedText = "\\{}<>&\";\nПривет 漢字";

class CsvExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        filter_.OutStream = &out_;
        filter_.StartPage();
    }
    void TearDown() override { FinalizeEngine(); }

    void add(std::int32_t x, std::int32_t y, const std::string& text, std::int32_t right = 0) {
        filter_.AddText(canvas::Rect{0, y, right, y + 14}, x, y, text, 0, &memo_);
    }
    // The page's records; the next page starts empty.
    std::string page() {
        filter_.FinishPage();
        std::string written = out_.str();
        out_.str(std::string());
        filter_.StartPage();
        return written;
    }

    TrgCSVExport filter_;
    TrgMemoView memo_;
    std::ostringstream out_;
};

TEST_F(CsvExportTest, FieldsComeFromPositionsAndScales) {
    add(0, 0, "text1");
    add(128, 0, "text2");  // field 2
    add(130, 0, "text3");  // field 2 as well: next to text2, no separator
    add(64, 14, "b");      // a new line starts at field 0 again
    EXPECT_EQ(page(), "text1;;text2text3\r\n;b\r\n");

    filter_.ScaleX = 2;  // fields of 32 units
    add(0, 0, "a");
    add(64, 0, "c");
    add(32, 0, "b");
    EXPECT_EQ(page(), "a;b;c\r\n");

    // A right-aligned text counts from its object's right edge.
    filter_.ScaleX = 1;
    memo_.Alignment = kAlignRight;
    add(10, 0, "right", 192);
    EXPECT_EQ(page(), ";;;right\r\n");
}

TEST_F(CsvExportTest, FieldsHoldingTheDelimiterOrALineBreakAreQuoted) {
    const struct {
        char32_t delimiter;
        std::string text;
        std::string record;
    } cases[] = {
        {U';', "a;b", "\"a;b\""},
        {U';', "say \"hi\"", "say \"hi\""},  // a quote alone needs no quoting
        {U';', "a;\"b\"", "\"a;\"\"b\"\"\""},
        {U';', "one\ntwo", "\"one\ntwo\""},
        {U';', "one\r\ntwo", "\"one\r\ntwo\""},
        {U';', kMixedText, "\"\\{}<>&\"\";\nПривет 漢字\""},
        {U',', "a;b", "a;b"},
        {U',', "a,b", "\"a,b\""},
        {U'§', "a§b", "\"a§b\""},
    };
    for (const auto& c : cases) {
        filter_.Delimiter = c.delimiter;
        add(0, 0, c.text);
        EXPECT_EQ(page(), c.record + "\r\n") << c.text;
    }
    filter_.Delimiter = U'§';
    add(0, 0, "a");
    add(64, 0, "b");
    EXPECT_EQ(page(), "a§b\r\n");
}

TEST_F(CsvExportTest, EmptyLinesAreDroppedOrWrittenAsEmptyRecords) {
    add(0, 0, "first");
    add(0, 42, "fourth");  // line 3
    EXPECT_EQ(page(), "first\r\nfourth\r\n");
    filter_.KillEmptyLines = false;
    add(0, 0, "first");
    add(0, 42, "fourth");
    EXPECT_EQ(page(), "first\r\n\r\n\r\nfourth\r\n");
    EXPECT_EQ(page(), "");  // a page without text writes nothing
}

TEST_F(CsvExportTest, RecordsAreUtf8OrTheDosCodePage) {
    add(0, 0, "Привет 漢字");
    EXPECT_EQ(page(), "Привет 漢字\r\n");

    ScopedEnvironment oem("ORVANE_OEMCODEPAGE", "866");
    filter_.ConvertToOEM = true;
    add(0, 0, "Привет 漢字");
    add(64, 0, "x;y");
    EXPECT_EQ(page(), "\x8F\xE0\xA8\xA2\xA5\xE2 ??;\"x;y\"\r\n");
}

TEST(CsvExport, AReportsFinishedPagesGoIntoTheFile) {
    ResetEngine();
    TemporaryDirectory directory("orvane-csv-export");
    TrgReport report;
    AddFinishedPages(report, 2);
    for (int i = 0; i < 2; ++i)
        for (const std::int32_t left : {0, 128})
            AddFinishedText(report, i, left, 0,
                            "p" + std::to_string(i + 1) + (left == 0 ? "a" : "b;c"), 100);
    TrgCSVExport filter;
    filter.ShowDialog = false;
    const std::string file = (directory.path() / "pages.csv").string();
    ASSERT_TRUE(ExportPrepared(report, filter, file));
    EXPECT_EQ(readFile(file), "p1a;;\"p1b;c\"\r\np2a;;\"p2b;c\"\r\n");
    FinalizeEngine();
}

}  // namespace
}  // namespace orvane::testing
