// Tests of the cross-tab table's key order and of the sparse table's cells.
#include "addins/crosstab/CrossKeys.h"
#include "addins/crosstab/TrgArray.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

TEST(CrossKeysTest, KeysSortInTheOrderTheTotalsNeed) {
    // Each key sorts before the next one.
    const std::string ordered[] = {
        HeaderKey(0),
        HeaderKey(1),
        HeaderKey(32),
        "",
        "          9.000000",
        "         10.000000",  // a blank before a digit: padded numbers by value
        "A;x",
        "a;Y",     // case does not part groups
        "A;y+;+",  // a group's subtotal after its keys
        "A+;+",    // the outer subtotal after the inner one
        "A B;x",   // a value that the previous one begins
        "B;x",
        "B;x+",               // the grand total key after the last key
        "\xc3\xa9t\xc3\xa9",  // "été": an accented letter as its base letter
    };
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(CompareCrossKeys(ordered[i], ordered[i + 1]), 0) << i;
        EXPECT_GT(CompareCrossKeys(ordered[i + 1], ordered[i]), 0) << i;
    }
    EXPECT_TRUE(CrossKeysEqual("North;OSLO", "north;Oslo"));
    EXPECT_TRUE(
        CrossKeysEqual("\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0", "\xd1\x91\xd0\xbb\xd0\xba\xd0\xb0"));
    EXPECT_EQ(CrossKeyHash("\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0"),
              CrossKeyHash("\xd1\x91\xd0\xbb\xd0\xba\xd0\xb0"));  // "Ёлка", "ёлка"
    EXPECT_FALSE(CrossKeysEqual("A;x", "A+;x"));
    EXPECT_TRUE(IsTotalKey("A;x+;+"));
    EXPECT_FALSE(IsTotalKey("B;x+"));
}

TEST(TrgArrayTest, CellsByKeysAndPositions) {
    TrgArray table(2);
    table.SetCell("Oslo", "2024", Value::integer(5), 0);
    table.SetCell("bergen", "2023", Value::string("b"), 1);
    table.SetCell("OSLO", "2023", Value::integer(7), -1);

    EXPECT_EQ(table.RowCount(), 2);  // "OSLO" is the key "Oslo"
    EXPECT_EQ(table.RowKeys().Key(0), "bergen");
    EXPECT_EQ(table.ColumnKeys().Key(0), "2023");
    EXPECT_EQ(table.ColumnKeys().Ordinal(0), 1);  // added second
    EXPECT_EQ(table.RowKeys().Position("OSLO"), 1);
    EXPECT_EQ(table.RowKeys().Position("Rome"), -1);
    EXPECT_EQ(table.GetCell("oslo", "2024", 0), Value::integer(5));
    EXPECT_EQ(table.GetCell(1, 0, -1), Value::integer(7));
    EXPECT_EQ(table.GetCell(0, 0, 1), Value::string("b"));

    // Whatever does not exist reads as Null: a slot never written, a slot beyond the cell, an
    // absent cell, an unknown key, a position out of range.
    EXPECT_TRUE(table.GetCell(1, 1, 1).isNull());
    EXPECT_TRUE(table.GetCell(1, 1, 2).isNull());
    EXPECT_TRUE(table.GetCell(0, 1, 0).isNull());
    EXPECT_FALSE(table.CellAt(0, 1).Exists());
    EXPECT_TRUE(table.GetCell("Rome", "2024", 0).isNull());
    EXPECT_TRUE(table.GetCell(5, 0, 0).isNull());

    TrgCell cell(2);
    cell.Slot(0) = Value::real(1.5);
    table.SetCellAt(0, 1, cell);
    EXPECT_EQ(table.GetCell("Bergen", "2024", 0), Value::real(1.5));

    EXPECT_THROW(table.SetCell("Oslo", "2024", Value::integer(1), 2), EListError);
    EXPECT_THROW(table.SetCell(0, 7, Value::integer(1), 0), EListError);
}

}  // namespace
}  // namespace orvane
