// CrossTabFieldsTest.cpp: the cross-tab configuration lines, the marks on field names, and the
// dictionary lines a cross-tab starts from.
#include "addins/crosstab/CrossTabFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using ::testing::ElementsAre;

// Each field splits into a name and a suffix, and the suffix is read without regard to case
// ("+SUM", "+Max"). The second loop then checks, for every function index, the suffix that
// function writes and that it reads back. Sum writes the bare "+", so "+sum" reads as Sum but is
// never written.
TEST(CrossTabFieldsTest, SuffixesReadAsTheirFunctionsAndEachFunctionWritesItsOwn) {
    const struct {
        const char* field;
        const char* name;
        CellFunction function;
    } cases[] = {
        {"Amount", "Amount", CellFunction::None},  // no "+": nothing aggregated
        {"Amount+", "Amount", CellFunction::Sum},  // nothing after "+" is Sum
        {"Amount+sum", "Amount", CellFunction::Sum},
        {"Amount+SUM", "Amount", CellFunction::Sum},
        {"Amount+min", "Amount", CellFunction::Min},
        {"Amount+Max", "Amount", CellFunction::Max},
        {"Amount+avg", "Amount", CellFunction::Average},
        {"Amount+count", "Amount", CellFunction::Count},
        {"Amount+median", "Amount", CellFunction::None},  // unknown: like none
    };
    for (const auto& c : cases) {
        const CellField cell = SplitCellField(c.field);
        EXPECT_EQ(cell.Name, c.name) << c.field;
        EXPECT_EQ(FunctionOfSuffix(cell.Suffix), c.function) << c.field;
    }
    // The array is indexed by the enum's integer value, so its order must follow CellFunction:
    // None, Sum, Min, Max, Average, Count. kCellFunctionCount must not exceed its six entries.
    const char* written[] = {"", "+", "+min", "+max", "+avg", "+count"};
    for (int i = 0; i < kCellFunctionCount; ++i) {
        const auto function = static_cast<CellFunction>(i);
        EXPECT_EQ(SuffixOfFunction(function), written[i]);
        EXPECT_EQ(FunctionOfSuffix(SuffixOfFunction(function)), function);
    }
}

TEST(CrossTabFieldsTest, MemoLinesReadAndWritten) {
    // Three lines with no cell line are not a configuration.
    EXPECT_FALSE(HasCrossTabSettings({"Orders", "Region;", "Year;"}));
    const CrossTabSettings settings =
        ReadCrossTabSettings({"Orders", "Region+;City;", "Year;;", "Amount+;Amount+count;"});
    EXPECT_EQ(settings.Dataset, "Orders");
    EXPECT_THAT(settings.Rows, ElementsAre("Region+", "City"));
    EXPECT_THAT(settings.Columns, ElementsAre("Year"));  // empty items are skipped
    EXPECT_THAT(settings.Cells, ElementsAre("Amount+", "Amount+count"));
    // Writing ends each item with ";" and drops the empty item that "Year;;" held. Even empty
    // settings give four lines.
    EXPECT_THAT(WriteCrossTabSettings(settings),
                ElementsAre("Orders", "Region+;City;", "Year;", "Amount+;Amount+count;"));
    EXPECT_THAT(WriteCrossTabSettings({}), ElementsAre("", "", "", ""));
    // The "+" is added only when absent, and false strips it.
    EXPECT_EQ(WithSubtotals("Region", true), "Region+");
    EXPECT_EQ(WithSubtotals("Region+", false), "Region");
    EXPECT_EQ(WithSubtotals("Region+", true), "Region+");
}

// The lines come in memo order: rows, columns, then cells, each as "name=" with an empty caption.
// Row and column fields lose their "+" ("Year+" gives "Year="), while cell fields keep their
// suffix ("Amount+avg="). An empty memo gives no lines.
TEST(CrossTabFieldsTest, DictionaryStartsWithRowColumnAndCellFieldsInOrder) {
    EXPECT_THAT(DefaultDictionaryLines({"Orders", "Region+;City;", "Year+;", "Amount+avg;Qty;"}),
                ElementsAre("Region=", "City=", "Year=", "Amount+avg=", "Qty="));
    EXPECT_TRUE(DefaultDictionaryLines({}).empty());
}

}  // namespace
}  // namespace orvane
