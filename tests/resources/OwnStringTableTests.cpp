// Tests of the compiled string table: that the build carried strings.tsv over whole and that
// lookups find exactly what the table holds.
#include "resources/OwnStringTable.h"
#include "resources/StringIds.h"
#include "resources/StringTableFormat.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace orvane::resources {
namespace {

TEST(OwnStringTable, KnownIdsGiveTheirExactTexts) {
    const struct {
        int id;
        std::string_view text;
    } cases[] = {
        {kStrError, "Error"},
        {kStrConfirm, "Confirm"},
        {kStrWarning, "Warning"},
        {kStrOk, "OK"},
        {kStrCancel, "Cancel"},
        {55210, "Printer selected is not valid"},
        {55027, "#10 Envelope, 4 1/8  x 9 1/2\""},  // two blanks, inch mark
        {55036, "C3 Envelope,  324 x 458 mm"},
        {kStrFirstPaperName + 66, "Custom"},
        {kStrFirstBandTypeName + 5, "Master data"},
        {kStrFirstBandTypeName + 22, "None"},
        {55442, "You can't place two or more %s objects on one page."},
        {55361, "COUNT(<BandName>)/Returns count of data-rows given in the <BandName>. "},
        {kStrFirstFormatSample, "[None]"},
        {55157, "1 234,5"},
        {53001, "Text to &find"},
        {53048,
         "Enter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12"},
        {65520, "'%s' is not a valid integer value"},
    };
    for (const auto& c : cases) EXPECT_EQ(ownStringText(c.id), c.text) << c.id;
}

TEST(OwnStringTable, IdsWithoutTextGiveTheEmptyString) {
    // 55151-55154 follow "[None]" but hold no string; the others lie outside the table.
    for (int id :
         {55151, 55152, 55153, 55154, 0, -1, 1, 52999, 53007, 55999, 99999, INT_MIN, INT_MAX}) {
        EXPECT_EQ(ownStringText(id), "") << id;
    }
}

TEST(OwnStringTable, CompiledTableEqualsTheDataFile) {
    // Catches a stale or lossy build step: every entry of strings.tsv, and nothing else, in
    // strictly ascending id order.
    const auto expected =
        parseStringTable(orvane::testing::readFile(ORVANE_SOURCE_DIR "/resources/strings.tsv"));

    const auto compiled = ownStrings();
    ASSERT_EQ(compiled.size(), expected.size());
    for (std::size_t i = 0; i < compiled.size(); ++i) {
        EXPECT_EQ(compiled[i].id, expected[i].id) << "entry " << i;
        EXPECT_EQ(compiled[i].text, expected[i].text) << "id " << expected[i].id;
        if (i > 0) {
            EXPECT_LT(compiled[i - 1].id, compiled[i].id);
        }
        EXPECT_EQ(ownStringText(compiled[i].id), compiled[i].text);
    }
}

TEST(OwnStringTable, IndexedRowsAreComplete) {
    // Tables that the engine reaches as first id + index must have no hole.
    const struct {
        const char* name;
        int first;
        int count;
    } rows[] = {
        {"paper names", kStrFirstPaperName, 67},
        {"band type names", kStrFirstBandTypeName, 23},
        {"display format categories", kStrFirstFormatCategory, 5},
        {"number, date, time and boolean samples", kStrFirstFormatSample + 5, 20},
        {"date and time masks", kStrMaskDate0, 8},
        {"function categories", kStrCategoryAllFunctions, 8},
        {"function descriptions", kStrFuncAvg, 57},
        {"print dialog", kStrPrintDlgCaption, 16},
    };
    for (const auto& row : rows) {
        for (int id = row.first; id < row.first + row.count; ++id) {
            EXPECT_FALSE(ownStringText(id).empty()) << row.name << ": " << id;
        }
    }
}

}  // namespace
}  // namespace orvane::resources
