// DbQueryTest.cpp: parameters found in SQL text, bound (never pasted) values, their type
// conversions, and statements without records.
#include "tests/platform/db/SqliteTestDatabase.h"

namespace orvane::db::testing {
namespace {

// Uses the SQLite test database unchanged.
class DbQueryTest : public SqliteTest {};

// ParseParamNames is static and needs no connection, so this is a plain TEST without a fixture.
TEST(DbQueryParamsTest, FindsMarksOutsideLiteralsAndComments) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"SELECT * FROM T WHERE a = :A AND b = :b_2", {"A", "b_2"}},
        {"SELECT * FROM T WHERE a = :x OR a = :X OR c = :y", {"x", "y"}},
        {"SELECT ':no', \":nor\" FROM T WHERE a = :Yes", {"Yes"}},
        {"SELECT 'it''s :no' FROM T -- :no\nWHERE a = :Date /* :no */", {"Date"}},
        {"SELECT a::int, $$ :no $$, $t$ :no $t$ FROM T WHERE b = :Ok AND c = $1", {"Ok"}},
        {"SELECT * FROM T WHERE a = :Ñandú", {"Ñandú"}},
        {"SELECT 1 : 2, :", {}},
    };
    for (const auto& [sql, names] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(DbQuery::ParseParamNames(sql), names);
    }
}

TEST_F(DbQueryTest, ValuesAreBoundNotPasted) {
    // The text holds a quote, a semicolon and a comment start. If it were pasted into the SQL it
    // would end the literal, so the checks below show it went in as one bound value.
    const std::string hostile = "O'Brien'; DROP TABLE Customers; --";
    DbQuery insert(connection.get());
    insert.SetSQLText("INSERT INTO Customers (CustNo, Name) VALUES (:No, :Name)");
    // Assigning a whole DbParam sets its name, type and value. The text "9" is converted to
    // Integer when bound, as the later asInteger() of 9 confirms.
    insert.ParamByName("No") = {"No", ParamType::Integer, DbValue::fromString("9")};
    // "name" finds the parameter spelled ":Name" in the SQL, so ParamByName ignores case.
    insert.ParamByName("name").Value = DbValue::fromString(hostile);
    // ExecSQL returns the number of rows affected, here the one inserted customer.
    EXPECT_EQ(insert.ExecSQL(), 1);

    DbQuery select(connection.get());
    select.SetSQLText("SELECT CustNo FROM Customers\nWHERE Name = :Name");
    select.ParamByName("Name").Value = DbValue::fromString(hostile);
    select.Open();
    EXPECT_EQ(select.RecordCount(), 1);
    EXPECT_EQ(select.FieldByName("CustNo").Value().asInteger(), 9);
    // Both tables are still listed, so the DROP inside the text never ran.
    EXPECT_EQ(connection->TableNames(), (std::vector<std::string>{"Customers", "Orders"}));
    // A name that does not appear in the SQL is an error rather than a new parameter.
    EXPECT_THROW(select.ParamByName("Other"), DatabaseError);
}

TEST_F(DbQueryTest, ParameterValuesConvertToTheirTypes) {
    DbQuery query(connection.get());
    // Customer 4 has three orders, placed on 2024-03-05, 2024-03-06 09:15:30 and 2024-03-07, and
    // customer 1 has two orders in March 2024.
    query.SetSQLText("SELECT COUNT(*) AS N FROM Orders WHERE Placed >= :From AND CustNo = :Cust");
    struct Case {
        ParamType fromType;
        DbValue from;
        DbValue cust;
        int expected;
    };
    // The first two cases give 3: "2024-03-05" as a Date, and "05.03.2024" read day.month.year,
    // reach all three of customer 4's orders. A DateTime equal to order 14's Placed keeps orders
    // 14 and 15, giving 2. The currency 40000 binds as customer 4, since currency is scaled by
    // 10000. "01.01.00" reads as a date before both of customer 1's orders.
    const Case cases[] = {
        {ParamType::Date, DbValue::fromString("2024-03-05"), DbValue::fromInteger(4), 3},
        {ParamType::Date, DbValue::fromString("05.03.2024"), DbValue::fromString("4"), 3},
        {ParamType::DateTime, DbValue::fromDate(DbValue::oleDateFrom(2024, 3, 6, 9, 15, 30)),
         DbValue::fromFloat(4.0), 2},
        {ParamType::String, DbValue::fromString("2024-03-07"), DbValue::fromCurrency(40000), 1},
        {ParamType::Date, DbValue::fromString("01.01.00"), DbValue::fromInteger(1), 2},
    };
    for (const Case& c : cases) {
        // Parameters are bound when the query opens, so each case closes it, sets new values and
        // opens it again.
        query.Close();
        query.ParamByName("From") = {"From", c.fromType, c.from};
        query.ParamByName("Cust") = {"Cust", ParamType::Integer, c.cust};
        query.Open();
        EXPECT_EQ(query.FieldByName("N").Value().asInteger(), c.expected);
    }

    // Each entry is a bad parameter and a substring of its message. The first entry shows the full
    // form, with the parameter's name and type.
    const std::pair<DbParam, const char*> bad[] = {
        {{"From", ParamType::Date, DbValue::fromString("someday")},
         "Parameter 'From' (Date): 'someday' is not a valid date"},
        {{"From", ParamType::Integer, DbValue::fromString("12x")},
         "'12x' is not a valid integer value"},
        {{"From", ParamType::SmallInt, DbValue::fromInteger(40000)}, "out of range"},
        {{"From", ParamType::Word, DbValue::fromInteger(-1)}, "out of range"},
        {{"From", ParamType::Boolean, DbValue::fromString("perhaps")}, "not a Boolean"},
        {{"From", ParamType::Float, DbValue::fromBytes({1})}, "not a number"},
    };
    for (const auto& [param, message] : bad) {
        SCOPED_TRACE(message);
        query.Close();
        query.ParamByName("From") = param;
        try {
            // The conversion error comes from Open, and the query must stay closed afterwards.
            query.Open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        EXPECT_FALSE(query.IsOpen());
    }
}

TEST_F(DbQueryTest, ChangingTheSqlKeepsParametersOfTheSameName) {
    DbQuery query(connection.get());
    // The SQL is given as lines, and the parameters are collected across both of them.
    query.SetSQL({"SELECT * FROM Orders", "WHERE CustNo = :Cust AND Amount > :Min"});
    ASSERT_EQ(query.Params().size(), 2u);
    query.ParamByName("Cust") = {"Cust", ParamType::Integer, DbValue::fromInteger(4)};
    query.ParamByName("Min").Value = DbValue::fromFloat(25);
    query.Open();
    EXPECT_EQ(column(query, "OrderNo"), (std::vector<std::string>{"14", "15"}));

    // The new text names ":CUST", so the existing Cust parameter is kept with its Integer type and
    // value 4, under the new spelling. Min is dropped. The CRLF and the trailing newline give two
    // lines, not three.
    query.SetSQLText("SELECT * FROM Orders WHERE CustNo = :CUST\r\nORDER BY OrderNo DESC\n");
    EXPECT_FALSE(query.IsOpen());
    EXPECT_EQ(query.SQL().size(), 2u);
    ASSERT_EQ(query.Params().size(), 1u);
    EXPECT_EQ(query.Params()[0].Name, "CUST");
    EXPECT_EQ(query.Params()[0].DataType, ParamType::Integer);
    query.Open();
    EXPECT_EQ(column(query, "OrderNo"), (std::vector<std::string>{"15", "14", "13"}));

    // A syntax error from the engine is passed through in the DatabaseError message.
    query.SetSQLText("SELECT * FROM Orders WHERE");
    try {
        query.Open();
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("incomplete input"), std::string::npos)
            << error.what();
    }
    query.SetSQLText("  ");
    EXPECT_THROW(query.Open(), DatabaseError);
    // Index 10 maps to Word, and 11 maps to no type at all.
    EXPECT_EQ(paramTypeFromIndex(10), ParamType::Word);
    EXPECT_EQ(paramTypeFromIndex(11), std::nullopt);
    EXPECT_EQ(paramTypeName(ParamType::BCD), "BCD");
}

}  // namespace
}  // namespace orvane::db::testing
