// Tests of the cross-tab's pivot table over a SQLite file: raw cells and totals of every
// function against SQLite's GROUP BY over the same records, the layout of keys, header texts
// and frame masks, and the errors.
#include "addins/crosstab/CrossKeys.h"
#include "addins/crosstab/TrgCross.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueConversion.h"
#include "platform/db/Db.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using ::testing::HasSubstr;

// Each test gets a fresh SQLite file in its own temporary directory with an empty Sales table.
// Year is the only integer field among the grouping ones, so it is the one blockCondition compares
// as a number.
class TrgCrossTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string file = (directory_.path() / "sales.db").string();
        connection = std::make_unique<db::DbConnection>("Provider=SQLite;Data Source=" + file +
                                                        ";Mode=Create");
        connection->ExecSQL(
            "CREATE TABLE Sales (Country VARCHAR(2), Region VARCHAR(10), City VARCHAR(10), "
            "Year INTEGER, Quarter INTEGER, Amount REAL)");
    }

    // `values` is the text after VALUES, so one call may add several records, e.g.
    // "('NO','North','Oslo',2023,1,10), (...)".
    void insert(const std::string& values) {
        connection->ExecSQL("INSERT INTO Sales VALUES " + values);
    }

    // Each call makes a new query owned by queries_. Because the vector holds unique_ptrs, the
    // returned reference stays valid as later calls grow it. The name Sales is the source that the
    // error messages in BadConfigurationsAreRefusedWithTheirReason name.
    db::DbQuery& query(const std::string& sql) {
        queries_.push_back(std::make_unique<db::DbQuery>(connection.get()));
        queries_.back()->SetSQLText(sql);
        queries_.back()->SetName("Sales");
        return *queries_.back();
    }

    // The first column of the first record of `sql`; Null when there is none.
    db::DbValue sqlValue(const std::string& sql) {
        // Goes through query(), so every lookup adds one more query that lives until the test
        // ends.
        db::DbQuery& result = query(sql);
        result.Open();
        return result.Eof() ? db::DbValue() : result.Fields(0).Value();
    }

    testing::TemporaryDirectory directory_{"orvane-crosstab"};
    // Members are destroyed in reverse order: queries_ first, since each query holds
    // connection.get(), then the connection, then the directory.
    std::unique_ptr<db::DbConnection> connection;
    std::vector<std::unique_ptr<db::DbQuery>> queries_;
};

// The SQL condition that selects the records of a key: one comparison per part of a data key,
// the parts before the mark of a subtotal key, none for the grand total key.
std::string blockCondition(const std::string& key, bool grand,
                           const std::vector<std::string>& fields,
                           const std::vector<bool>& numeric) {
    // "1" is true for every record, so each part can be appended with " AND ", and the grand total
    // key needs nothing more.
    std::string condition = "1";
    if (grand) return condition;
    std::vector<std::string_view> parts = SplitCrossKey(key);
    // A total key ends in a part that is only its mark. E.g. "NO;North+;+" keeps NO and North+,
    // and the loop strips the '+' to get North.
    if (IsTotalKey(key)) parts.resize(parts.size() - 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part(parts[i]);
        while (!part.empty() && part.back() == '+') part.pop_back();
        // Numbers are compared through IFNULL(..., 0), so a key part of 0 also selects Null years,
        // as the GROUP BY below does. Text is lowered on both sides, so "north" matches "North".
        condition += numeric[i] ? " AND IFNULL(" + fields[i] + ", 0) = " + part
                                : " AND lower(" + fields[i] + ") = lower('" + part + "')";
    }
    return condition;
}

// A Null expected value requires a Null cell; otherwise both are compared as reals within 1e-9, so
// an integer count and a real sum compare alike. ASSERT_FALSE leaves only this function, so the
// calling loop goes on.
void expectSame(const Value& actual, const db::DbValue& expected, const std::string& where) {
    if (expected.isNull()) {
        EXPECT_TRUE(actual.isNull()) << where << ": " << actual;
        return;
    }
    ASSERT_FALSE(actual.isNull()) << where;
    EXPECT_NEAR(valueToReal(actual), expected.toDouble(), 1e-9) << where;
}

TEST_F(TrgCrossTest, EveryCellAndTotalAgreesWithSqlGroupBy) {
    // "north" and "OSLO" group with "North" and "Oslo"; Bergen 2023 and Uppsala 2024 have only
    // Null amounts; a Null year groups with 0; Lund has no 2024, Oslo no 0.
    insert(
        "('NO','North','Oslo',2023,1,10.5), ('NO','north','OSLO',2023,1,4),"
        "('NO','North','Bergen',2023,1,NULL), ('NO','North','Bergen',2024,1,7),"
        "('NO','West','Stavanger',2024,1,3.25), ('NO','West','Stavanger',NULL,1,2),"
        "('SE','East','Stockholm',2023,1,8), ('SE','East','Uppsala',2023,1,1),"
        "('SE','East','Uppsala',2024,1,NULL), ('SE','South','Malmo',2024,1,6),"
        "('SE','South','Malmo',2024,1,-2), ('SE','South','Lund',2023,1,5)");
    // Subtotals for Region only: the mark of the last field is removed, Country has none.
    TrgCross table(query("SELECT * FROM Sales"), "Country;Region+;City+;", "Year;",
                   "Amount;Amount+;Amount+count;Amount+MIN;Amount+max;Amount+avg;");
    table.Build();

    // One column field gives one column level and three row fields give three header columns, so
    // data starts at row 2 and column 3.
    ASSERT_EQ(table.ColumnLevels(), 1);
    ASSERT_EQ(table.HeaderColumns(), 3);
    std::vector<std::string> rows;
    for (int r = 2; r < table.RowCount(); ++r) rows.push_back(table.RowKeys().Key(r));
    // Region subtotals follow their region's rows and Country gets none. The last key,
    // "SE;South+;++", is the grand total row.
    EXPECT_THAT(rows, ::testing::ElementsAre("NO;North;Bergen", "NO;North;Oslo", "NO;North+;+",
                                             "NO;West;Stavanger", "NO;West+;+", "SE;East;Stockholm",
                                             "SE;East;Uppsala", "SE;East+;+", "SE;South;Lund",
                                             "SE;South;Malmo", "SE;South+;+", "SE;South+;++"));
    std::vector<Value> years;
    // Row 1 holds the year headers: a Null year shows as "0" and the grand total column has the
    // empty text. Year has no '+', so there are no year subtotals.
    for (int c = 3; c < table.ColumnCount(); ++c) years.push_back(table.GetCell(1, c, 0));
    EXPECT_THAT(years, ::testing::ElementsAre(Value::string("0"), Value::string("2023"),
                                              Value::string("2024"), Value::string("")));
    // A numeric column key is the number as padded text, here that of 0. Oslo has no record with a
    // Null year, so its cell is Null.
    EXPECT_TRUE(table.GetCell("NO;North;Oslo", "                        0.000000", 1).isNull());

    // Raw cells: the sum (and count) of the records of one row key and one column key.
    // Totals: the aggregate of the raw cells of the block, a field without function 0.
    const std::vector<std::string> rowFields = {"Country", "Region", "City"};
    const std::vector<std::string> columnFields = {"Year"};
    // Grouped exactly as the table groups its records, so each result row is one raw cell of the
    // block that WHERE selects: at most one row for a data cell, and one row per raw cell for a
    // total.
    const std::string raw =
        "SELECT SUM(Amount) AS s, COUNT(Amount) AS n FROM Sales WHERE %s "
        "GROUP BY lower(Country), lower(Region), lower(City), IFNULL(Year, 0)";
    for (int r = 2; r < table.RowCount(); ++r) {
        for (int c = 3; c < table.ColumnCount(); ++c) {
            // The grand row and column are found by position, since their keys still carry parts
            // such as SE and South.
            const bool grandRow = r == table.RowCount() - 1;
            const bool grandColumn = c == table.ColumnCount() - 1;
            const std::string where =
                blockCondition(table.RowKeys().Key(r), grandRow, rowFields, {false, false, false}) +
                " AND " +
                blockCondition(table.ColumnKeys().Key(c), grandColumn, columnFields, {true});
            std::string cells = raw;
            cells.replace(cells.find("%s"), 2, where);
            const std::string at = table.RowKeys().Key(r) + " x " + table.ColumnKeys().Key(c);
            if (!table.IsTotalRow(r) && !grandRow && !table.IsTotalColumn(c) && !grandColumn) {
                const db::DbValue sum = sqlValue("SELECT s FROM (" + cells + ")");
                const db::DbValue count = sqlValue("SELECT n FROM (" + cells + ")");
                // Slot 0 has no function, and slots 3 to 5 take the minimum, maximum and average
                // of a single raw cell, so each of them equals its sum.
                for (int slot : {0, 1, 3, 4, 5}) expectSame(table.GetCell(r, c, slot), sum, at);
                // No group means no record at all, so the cell must not exist. Bergen 2023 has a
                // group with n 0, so its cell exists with count 0 and a Null sum.
                if (count.isNull()) EXPECT_FALSE(table.CellAt(r, c).Exists()) << at;
                else expectSame(table.GetCell(r, c, 2), count, at);
                continue;
            }
            EXPECT_EQ(table.GetCell(r, c, 0), Value::integer(0)) << at;
            const char* totals[] = {"TOTAL(s)", "TOTAL(n)", "MIN(s)", "MAX(s)", "AVG(s)"};
            // SQLite's TOTAL gives 0.0, not Null, over no values or only Nulls, while MIN, MAX and
            // AVG skip Null raw cells. E.g. "NO;North+;+" x 2023 takes Oslo's 14.5 (10.5 + 4, n 2)
            // and Bergen's Null (n 0): sum 14.5, count 2, and 14.5 for the minimum, maximum and
            // average.
            for (int slot = 1; slot <= 5; ++slot)
                expectSame(
                    table.GetCell(r, c, slot),
                    sqlValue(std::string("SELECT ") + totals[slot - 1] + " FROM (" + cells + ")"),
                    at + " slot " + std::to_string(slot));
        }
    }
}

TEST_F(TrgCrossTest, HeaderTextsAndFrameMasks) {
    insert(
        "('NO','North','Oslo',2023,1,10), ('NO','North','Bergen',2023,2,5),"
        "('IT','South','Rome',2024,1,7), ('NO','North','Oslo',2024,1,1)");
    TrgCross table(query("SELECT * FROM Sales"), "Region+;City;", "Year+;Quarter;",
                   "Amount+;Amount+count;");
    // With data captions on, CellCaptions fills the third header column of every data row, as the
    // texts table shows.
    table.ShowDataCaptions = true;
    table.ColumnFieldsCaption = "     Year";
    table.ColumnTotalCaption = "Total";
    table.GrandColumnTotalCaption = "Grand";
    table.RowTotalCaption = "Subtotal";
    table.GrandRowTotalCaption = "All";
    table.CellCaptions = "Sum\r\nCount";
    table.Build();

    // Rows: caption, Year, Quarter, North;Bergen, North;Oslo, North+, South;Rome, South+, all.
    // Columns: Region, City, captions, 2023;1, 2023;2, 2023+, 2024;1, 2024+, grand.
    ASSERT_EQ(table.RowCount(), 9);
    ASSERT_EQ(table.ColumnCount(), 9);
    EXPECT_EQ(table.ColumnLevels(), 2);
    EXPECT_EQ(table.HeaderColumns(), 3);
    // "-" stands for a Null cell. E.g. in the All row, 2023 Q1 is Oslo's 10 and 2024 Q1 is Rome's
    // 7 plus Oslo's 1 = 8, so the grand total is 10 + 5 + 8 = 23. A total over no values shows 0,
    // while a raw cell without records stays Null.
    const char* texts[9][9] = {
        {"", "", "", "     Year", "-", "-", "-", "-", "-"},
        {"-", "-", "-", "2023", "-", "Total", "2024", "Total", "Grand"},
        {"-", "-", "-", "1", "2", "-", "1", "-", "-"},
        {"North", "Bergen", "Sum\r\nCount", "-", "5", "5", "-", "0", "5"},
        {"-", "Oslo", "Sum\r\nCount", "10", "-", "10", "1", "1", "11"},
        {"Subtotal", "-", "Sum\r\nCount", "10", "5", "15", "1", "1", "16"},
        {"South", "Rome", "Sum\r\nCount", "-", "-", "0", "7", "7", "7"},
        {"Subtotal", "-", "Sum\r\nCount", "0", "0", "0", "7", "7", "7"},
        {"All", "-", "Sum\r\nCount", "10", "5", "15", "8", "8", "23"},
    };
    // -1 stands for a Null mask, which every data cell in the rows above the All row has.
    const int masks[9][9] = {
        {0, 0, 0, 14, 10, 10, 10, 10, 9},     {0, 0, 0, 13, 8, 13, 13, 13, 13},
        {0, 0, 0, 15, 15, 7, 15, 7, 7},       {12, 12, 15, -1, -1, -1, -1, -1, -1},
        {4, 12, 15, -1, -1, -1, -1, -1, -1},  {12, 10, 15, -1, -1, -1, -1, -1, -1},
        {12, 12, 15, -1, -1, -1, -1, -1, -1}, {14, 10, 15, -1, -1, -1, -1, -1, -1},
        {14, 10, 15, 15, 15, 15, 15, 15, 15},
    };
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // Slot 0 reads the shown value and slot -1 the frame mask.
            const Value& text = table.GetCell(r, c, 0);
            const std::string shown = text.isNull()     ? "-"
                                      : text.isString() ? text.asString()
                                                        : std::to_string(valueToInteger(text));
            EXPECT_EQ(shown, texts[r][c]) << "text at " << r << ", " << c;
            const Value& mask = table.GetCell(r, c, -1);
            EXPECT_EQ(mask.isNull() ? -1 : valueToInteger(mask), masks[r][c])
                << "mask at " << r << ", " << c;
        }
    }
    EXPECT_TRUE(table.IsTotalRow(5));
    EXPECT_FALSE(table.IsTotalRow(4));
    EXPECT_TRUE(table.IsTotalColumn(7));
    EXPECT_EQ(table.GetCell(3, 4, 1), Value::integer(1));  // the count of Bergen 2023 Q2
}

TEST_F(TrgCrossTest, HeaderValuesFollowTheKindOfTheirField) {
    // A date shows as a date, a number as its shortest text, a Null text as the empty text (not
    // as the number 0), a text without its padding.
    connection->ExecSQL(
        "CREATE TABLE Visits (Day DATE, Rate REAL, Guide VARCHAR(10), Amount REAL)");
    connection->ExecSQL(
        "INSERT INTO Visits VALUES ('2024-02-29', 2.5, ' Ann ', 1), "
        "('2024-02-29', 2.5, NULL, 2), ('2024-03-01', -0.125, 'Bo', 4)");
    // Two row fields give two header columns, and one column field puts the data rows from row 2
    // on. Column 2 belongs to the Null guide and comes before "Ann" in column 3.
    TrgCross table(query("SELECT * FROM Visits"), "Day;Rate;", "Guide;", "Amount+;");
    table.Build();
    ASSERT_EQ(table.HeaderColumns(), 2);
    EXPECT_EQ(table.GetCell(2, 0, 0), Value::date(db::DbValue::oleDateFrom(2024, 2, 29)));
    EXPECT_EQ(table.GetCell(2, 1, 0), Value::string("2.5"));
    EXPECT_EQ(table.GetCell(3, 1, 0), Value::string("-0.125"));
    EXPECT_EQ(table.GetCell(1, 2, 0), Value::string(""));
    EXPECT_EQ(table.GetCell(1, 3, 0), Value::string("Ann"));
    // The 2024-02-29, 2.5 row has the Null guide's only record, Amount 2.
    EXPECT_EQ(table.GetCell(2, 2, 0), Value::real(2));  // the Null guide's column
}

TEST_F(TrgCrossTest, NoRecordsLeaveNoColumns) {
    TrgCross table(query("SELECT * FROM Sales"), "Region;", "Year;", "Amount+;");
    // Without records Build makes no rows and no columns, and a second Build on the same table
    // throws.
    table.Build();
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_THROW(table.Build(), EngineError);
}

TEST_F(TrgCrossTest, BadConfigurationsAreRefusedWithTheirReason) {
    insert("('NO','North','Oslo',2023,1,10)");
    std::string tooMany;
    // 33 copies of one field, one more than the limit the message names.
    for (int i = 0; i < 33; ++i) tooMany += "Region;";
    const struct {
        const char* rows;
        std::string columns;
        const char* cells;
        const char* message;
    } cases[] = {
        {"Region;", "Year;", "Amuont+;", "Cross-tab field 'Amuont' not found in Sales"},
        {"Regoin+;City;", "Year;", "Amount;", "Cross-tab field 'Regoin' not found in Sales"},
        {"Region;", tooMany, "Amount;", "33 column fields; at most 32"},
        {"Region;", "Year;", "", "no cell fields"},
        {"+;", "Year;", "Amount;", "no row fields"},
    };
    for (const auto& bad : cases) {
        try {
            // Either the constructor or Build may throw, so both are inside the try; a case that
            // throws nothing counts as a failure.
            TrgCross table(query("SELECT * FROM Sales"), bad.rows, bad.columns, bad.cells);
            table.Build();
            ADD_FAILURE() << "accepted " << bad.rows << " / " << bad.cells;
        } catch (const EngineError& error) {
            EXPECT_THAT(error.what(), HasSubstr(bad.message));
        }
    }
}

}  // namespace
}  // namespace orvane
