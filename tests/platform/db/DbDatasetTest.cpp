// DbDatasetTest.cpp: the cursor, bookmarks, fields, their types, values and texts, Nulls and
// field definitions, over tables and queries of a real SQLite file.
#include "tests/platform/db/SqliteTestDatabase.h"

#include <sstream>

namespace orvane::db::testing {
namespace {

// Keeps one table on the fixture's connection. As a member of the derived fixture, it is destroyed
// before the SqliteTest base and the connection that base holds.
class DbDatasetTest : public SqliteTest {
protected:
    // Opens Orders on the shared connection. SetName gives the dataset the name its error messages
    // use.
    DbTable& orders() {
        table.SetConnection(connection.get());
        table.SetName("Orders");
        table.SetTableName("Orders");
        table.Open();
        return table;
    }
    DbTable table;
};

int orderNo(DbDataset& dataset) { return dataset.FieldByName("OrderNo").Value().asInteger(); }

// Orders holds six rows, numbered 10 to 15 in table order. Just after Open the cursor is on the
// first record, Bof is set and RecNo counts from 1.
TEST_F(DbDatasetTest, NavigatesForwardBackFirstAndLast) {
    DbTable& t = orders();
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 1);

    std::vector<int> forward;
    for (t.First(); !t.Eof(); t.Next()) forward.push_back(orderNo(t));
    EXPECT_EQ(forward, (std::vector<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(orderNo(t), 15);  // Next on the last record stays there

    std::vector<int> backward;
    // Prior on the first record sets Bof and stays there, just as Next on the last record sets
    // Eof.
    for (t.Last(); !t.Bof(); t.Prior()) backward.push_back(orderNo(t));
    EXPECT_EQ(backward, (std::vector<int>{15, 14, 13, 12, 11, 10}));
    EXPECT_EQ(t.RecNo(), 1);

    // Last itself sets Eof while RecNo stays 6; one Prior clears it and moves to order 14.
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 6);
    t.Prior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(orderNo(t), 14);

    // For orders 10 to 15 the amounts are 50, Null, 75.5, 20, 30 and 40, so the new order is 11
    // (Null), 13, 14, 15, 10, 12. OrderNo decides between equal amounts.
    t.SetIndexFieldNames("Amount;OrderNo");  // reopens in the new order; Null sorts first
    EXPECT_EQ(column(t, "OrderNo"), (std::vector<std::string>{"11", "13", "14", "15", "10", "12"}));
}

TEST_F(DbDatasetTest, EmptyResultIsBofAndEof) {
    DbQuery query(connection.get());
    query.SetSQLText("SELECT * FROM Orders WHERE OrderNo < 0");
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
    // Navigation on an empty result throws nothing and leaves both flags set. RecNo is 0, the
    // bookmark is null and reading a value fails.
    EXPECT_TRUE(query.Bof() && query.Eof());
    EXPECT_EQ(query.RecNo(), 0);
    query.Next();
    query.Prior();
    query.Last();
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.GetBookmark().IsNull());
    EXPECT_THROW(query.FieldByName("Amount").Value(), DatabaseError);
    EXPECT_EQ(query.FieldCount(), 5);  // the columns are known without records
}

TEST_F(DbDatasetTest, BookmarksReturnToARecordAndCompare) {
    DbTable& t = orders();
    // Two Next calls from the first record reach order 12. A bookmark taken earlier compares as -1
    // with one taken later.
    t.Next();
    t.Next();
    const DbBookmark third = t.GetBookmark();
    t.Last();
    const DbBookmark last = t.GetBookmark();
    EXPECT_EQ(t.CompareBookmarks(third, t.GetBookmark()), -1);
    EXPECT_EQ(t.CompareBookmarks(last, t.GetBookmark()), 0);
    t.GotoBookmark(third);
    EXPECT_EQ(orderNo(t), 12);
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.CompareBookmarks(third, t.GetBookmark()), 0);

    // A record the filter hides cannot be reached; when it is shown again it can.
    t.SetFilter("CustNo = 4");
    // Order 15 is the third order of customer 4, so under the filter it is RecNo 3, while order 12
    // is hidden.
    t.SetFiltered(true);
    EXPECT_THROW(t.GotoBookmark(third), DatabaseError);
    t.GotoBookmark(last);
    EXPECT_EQ(orderNo(t), 15);
    EXPECT_EQ(t.RecNo(), 3);
    t.SetFiltered(false);
    t.GotoBookmark(third);
    EXPECT_EQ(orderNo(t), 12);

    // FreeBookmark nulls only the copy passed to it. third stays usable until Refresh fetches the
    // records again.
    DbBookmark freed = third;
    t.FreeBookmark(freed);
    EXPECT_TRUE(freed.IsNull());
    // Reopening fetches again: old bookmarks are stale.
    t.Refresh();
    EXPECT_FALSE(t.BookmarkValid(third));
    EXPECT_THROW(t.GotoBookmark(third), DatabaseError);
}

TEST_F(DbDatasetTest, FieldTypesFromDeclaredTypes) {
    // Column p has no declared type, so its field type comes from the stored value 42.
    exec(
        {"CREATE TABLE Types (a INTEGER, b BIGINT, c SMALLINT, d BOOLEAN, e REAL, f NUMERIC(8,2), "
         "g MONEY,"
         " h DATE, i TIME, j DATETIME, k VARCHAR(12), l TEXT, m CLOB, n BLOB, o CHAR(3), p, q "
         "TIMESTAMP, r DOUBLE)",
         "INSERT INTO Types VALUES (7, 5000000000, -3, 1, 2.5, 12.345, 19.99, '2024-02-29', "
         "'13:45:10',"
         " '2024-02-29 13:45:10.250', 'text', 'long', 'memo', x'00ff', 'abc', 42, "
         "'2024-01-01T06:00:00', 1e300)"});
    struct Expected {
        const char* name;
        FieldType type;
        int size;
        DbValue::Kind kind;
        const char* text;
    };
    // Only VARCHAR and CHAR give a size. NUMERIC(8,2) maps to ftFloat and keeps 12.345 unrounded,
    // and TIME values are still of kind Date. DATETIME text drops the milliseconds, a T between
    // date and time reads like a space, and memo and blob texts stand in for their contents.
    const Expected expected[] = {
        {"a", ftInteger, 0, DbValue::Kind::Integer, "7"},
        {"b", ftLargeint, 0, DbValue::Kind::LargeInt, "5000000000"},
        {"c", ftSmallint, 0, DbValue::Kind::Integer, "-3"},
        {"d", ftBoolean, 0, DbValue::Kind::Boolean, "True"},
        {"e", ftFloat, 0, DbValue::Kind::Float, "2.5"},
        {"f", ftFloat, 0, DbValue::Kind::Float, "12.345"},
        {"g", ftCurrency, 0, DbValue::Kind::Currency, "19.99"},
        {"h", ftDate, 0, DbValue::Kind::Date, "2024-02-29"},
        {"i", ftTime, 0, DbValue::Kind::Date, "13:45:10"},
        {"j", ftDateTime, 0, DbValue::Kind::Date, "2024-02-29 13:45:10"},
        {"k", ftString, 12, DbValue::Kind::String, "text"},
        {"l", ftString, 0, DbValue::Kind::String, "long"},
        {"m", ftMemo, 0, DbValue::Kind::String, "(MEMO)"},
        {"n", ftBlob, 0, DbValue::Kind::Bytes, "(BLOB)"},
        {"o", ftString, 3, DbValue::Kind::String, "abc"},
        {"p", ftInteger, 0, DbValue::Kind::Integer, "42"},
        {"q", ftDateTime, 0, DbValue::Kind::Date, "2024-01-01 06:00:00"},
        {"r", ftFloat, 0, DbValue::Kind::Float, "1e+300"},
    };
    DbTable types(connection.get());
    types.SetTableName("Types");
    types.Open();
    ASSERT_EQ(types.FieldCount(), static_cast<int>(std::size(expected)));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const DbField& field = types.FieldByName(e.name);
        EXPECT_EQ(field.DataType(), e.type) << fieldTypeName(field.DataType());
        EXPECT_EQ(field.Size(), e.size);
        EXPECT_EQ(field.Value().kind(), e.kind);
        EXPECT_EQ(field.DisplayText(), e.text);
        EXPECT_EQ(field.IsBlob(), e.type == ftMemo || e.type == ftBlob);
    }
    EXPECT_EQ(types.FieldByName("b").Value().asLargeInt(), 5000000000LL);
    // Currency is scaled by 10000, so 19.99 gives 199900.
    EXPECT_EQ(types.FieldByName("g").Value().asCurrency(), 199900);
    EXPECT_DOUBLE_EQ(types.FieldByName("h").Value().asDate(), DbValue::oleDateFrom(2024, 2, 29));
    // The value keeps the 250 milliseconds, and the tolerance allows for floating-point rounding
    // of that fraction of a day.
    EXPECT_NEAR(types.FieldByName("j").Value().asDate(),
                DbValue::oleDateFrom(2024, 2, 29, 13, 45, 10, 250), 1e-9);
    EXPECT_EQ(types.FieldByName("n").BlobBytes(), (std::vector<std::uint8_t>{0x00, 0xff}));
    std::ostringstream memo;
    // SaveToStream writes a memo's text as it is stored.
    types.FieldByName("m").SaveToStream(memo);
    EXPECT_EQ(memo.str(), "memo");

    // With EnableBCD, decimals are exact currency values.
    types.Close();
    // EnableBCD is set while closed and takes effect at the next Open. The NUMERIC column becomes
    // ftBCD, and 12.345 reads as 123450.
    types.SetEnableBCD(true);
    types.Open();
    EXPECT_EQ(types.FieldByName("f").DataType(), ftBCD);
    EXPECT_EQ(types.FieldByName("f").Value().asCurrency(), 123450);
}

TEST_F(DbDatasetTest, NullsOfEachKind) {
    DbTable customers(connection.get());
    customers.SetTableName("Customers");
    customers.Open();
    customers.Next();  // Øster: no credit, no date, no photo
    for (const char* name : {"Credit", "Since", "Photo"})
        EXPECT_TRUE(customers.FieldByName(name).IsNull()) << name;
    EXPECT_EQ(customers.FieldByName("Since").DisplayText(), "");
    // A Null blob shows (Blob), unlike the (BLOB) of a filled one in the previous test, and it has
    // no bytes.
    EXPECT_EQ(customers.FieldByName("Photo").DisplayText(), "(Blob)");
    EXPECT_TRUE(customers.FieldByName("Photo").BlobBytes().empty());
    EXPECT_FALSE(customers.FieldByName("Active").Value().asBoolean());
    customers.Next();  // O'Brien: no region, rate, active flag
    for (const char* name : {"Region", "Rate", "Active"})
        EXPECT_TRUE(customers.FieldByName(name).IsNull()) << name;
    EXPECT_EQ(customers.FieldByName("Credit").Value().asCurrency(), 0);
    EXPECT_EQ(customers.FieldByName("Name").DisplayText(), "O'Brien");
}

TEST_F(DbDatasetTest, DatesStoredAsNumbersAndOddValues) {
    // The DATE column takes a number as a Julian day or as Unix seconds, both giving the same
    // date, and keeps text that is not a date as it is.
    exec({"CREATE TABLE Moments (d DATE, n INTEGER)",
          "INSERT INTO Moments VALUES (2460369.5, 1)",   // a Julian day number: 2024-02-29
          "INSERT INTO Moments VALUES (1709164800, 2)",  // Unix seconds: 2024-02-29 00:00 UTC
          "INSERT INTO Moments VALUES ('not a date', 'x')"});
    DbQuery moments(connection.get());
    moments.SetSQLText("SELECT * FROM Moments ORDER BY rowid");
    moments.Open();
    EXPECT_EQ(column(moments, "d"),
              (std::vector<std::string>{"2024-02-29", "2024-02-29", "not a date"}));
    moments.Last();
    // A text value in an INTEGER column is not converted.
    EXPECT_EQ(moments.FieldByName("n").Value().asString(), "x");  // kept in its own kind
}

TEST_F(DbDatasetTest, ClosedDatasetsAndUnknownFieldsGiveClearErrors) {
    DbTable t(connection.get());
    t.SetName("Orders");
    t.SetTableName("Orders");
    // Compares the whole message of the DatabaseError the action throws, and fails if the action
    // throws nothing.
    const auto expectError = [](const std::function<void()>& action, const std::string& message) {
        try {
            action();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.what(), message);
        }
    };
    expectError([&] { t.Next(); }, "Dataset Orders is closed");
    expectError([&] { (void)t.Eof(); }, "Dataset Orders is closed");
    expectError([&] { (void)t.GetBookmark(); }, "Dataset Orders is closed");
    // While closed the dataset has no fields, so even a real column is reported as not found.
    expectError([&] { t.FieldByName("Amount"); }, "Orders: Field 'Amount' not found");
    t.Open();
    expectError([&] { t.FieldByName("Nope"); }, "Orders: Field 'Nope' not found");
    EXPECT_EQ(t.FindField("nope"), nullptr);
    // FindField matches in any case and returns the object that Fields gives. Amount is the third
    // column, and index 5 is past the five columns.
    EXPECT_EQ(t.FindField("AMOUNT"), &t.Fields(2));
    EXPECT_THROW(t.Fields(5), DatabaseError);
    t.Close();
    EXPECT_EQ(t.FieldCount(), 0);  // fields of the SELECT exist only while open

    DbTable missing(connection.get());
    missing.SetTableName("Nowhere");
    // A missing table gives the engine's message and leaves the dataset closed; an empty table
    // name is refused with its own message.
    expectError([&] { missing.Open(); }, "no such table: Nowhere");
    EXPECT_FALSE(missing.IsOpen());
    DbTable unnamed(connection.get());
    expectError([&] { unnamed.Open(); }, "Table name missing");
}

TEST_F(DbDatasetTest, FieldNamesOfAClosedDatasetComeFromItsStatement) {
    DbQuery query(connection.get());
    query.SetSQLText("SELECT OrderNo, Amount AS Total FROM Orders");
    // The names come from the SELECT without opening it, with the alias Total in place of Amount.
    EXPECT_EQ(query.GetFieldNames(), (std::vector<std::string>{"OrderNo", "Total"}));
    EXPECT_FALSE(query.IsOpen());
}

TEST_F(DbDatasetTest, FieldDefinitionsAreTheOnlyFields) {
    DbTable t(connection.get());
    t.SetTableName("Orders");
    // Defined fields exist before Open and are the only fields. ftUnknown takes the column's type,
    // and ftCurrency turns order 10 into 100000. Names keep the case they were defined with but
    // match in any case.
    t.SetFieldDefs({{ftUnknown, "Amount", false, 0, {}, nullptr, {}, {}},
                    {ftCurrency, "orderno", false, 0, {}, nullptr, {}, {}}});
    ASSERT_EQ(t.FieldCount(), 2);
    DbField& amount = t.Fields(0);  // persistent: the same object across opens
    t.Open();
    EXPECT_EQ(t.GetFieldNames(), (std::vector<std::string>{"Amount", "orderno"}));
    EXPECT_EQ(&t.FieldByName("amount"), &amount);
    EXPECT_EQ(amount.DataType(), ftFloat);
    EXPECT_EQ(t.FieldByName("OrderNo").Value().asCurrency(), 100000);
    EXPECT_EQ(t.FindField("Note"), nullptr);
    // Field definitions cannot change while open, a definition naming no column fails at Open, and
    // two names that differ only in case are refused.
    EXPECT_THROW(t.SetFieldDefs({}), DatabaseError);  // not while open
    t.Close();

    t.SetFieldDefs({{ftString, "Missing", false, 10, {}, nullptr, {}, {}}});
    try {
        t.Open();
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("Field 'Missing' not found"), std::string::npos);
    }
    EXPECT_THROW(t.SetFieldDefs({{ftString, "A", false, 0, {}, nullptr, {}, {}},
                                 {ftString, "a", false, 0, {}, nullptr, {}, {}}}),
                 DatabaseError);
}

TEST_F(DbDatasetTest, DisplayTextHandler) {
    DbTable& t = orders();
    DbField& amount = t.FieldByName("Amount");
    EXPECT_FALSE(amount.HasOnGetText());
    // An OnGetText handler replaces DisplayText for its field, Nulls included. AsString prints
    // whole amounts without decimals.
    amount.SetOnGetText(
        [](const DbField& field) { return field.IsNull() ? "n/a" : "$" + field.AsString(); });
    EXPECT_TRUE(amount.HasOnGetText());
    EXPECT_EQ(column(t, "Amount"),
              (std::vector<std::string>{"$50", "n/a", "$75.5", "$20", "$30", "$40"}));
    // A Placed value at midnight shows only the date.
    EXPECT_EQ(column(t, "Placed")[1], "2024-03-02");  // midnight: the date alone
}

}  // namespace
}  // namespace orvane::db::testing
