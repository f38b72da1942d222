// PostgresTest.cpp: the same API over PostgreSQL. Runs only when ORVANE_TEST_PG holds a
// connection string ("Provider=PostgreSQL;Host=127.0.0.1;Port=5499;Database=orvane;User ID=…");
// works in a schema of its own that it drops afterwards.
#include "platform/db/Db.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

namespace orvane::db {
namespace {

// Runs only when ORVANE_TEST_PG holds a non-empty connection string, and is skipped otherwise.
TEST(PostgresTest, ReadsTypesParametersAndIndexes) {
    const char* connectionString = std::getenv("ORVANE_TEST_PG");
    if (!connectionString || !*connectionString)
        GTEST_SKIP() << "ORVANE_TEST_PG names no PostgreSQL server";
    DbConnection connection(connectionString);
    ASSERT_EQ(connection.Provider(), DbProvider::PostgreSQL);
    // The process id in the schema name keeps concurrent runs on one server apart.
    const std::string schema = "orvane_test_" + std::to_string(::getpid());
    connection.ExecSQL("CREATE SCHEMA " + connection.QuoteIdentifier(schema));
    // The destructor drops the schema with CASCADE when the scope ends. It runs on every exit,
    // including after a failed ASSERT or a thrown DatabaseError. Lowering client_min_messages
    // hides the notices that CASCADE reports for each dropped object.
    struct DropSchema {
        DbConnection& connection;
        std::string schema;
        ~DropSchema() {
            connection.ExecSQL("SET client_min_messages TO warning");
            connection.ExecSQL("DROP SCHEMA " + connection.QuoteIdentifier(schema) + " CASCADE");
        }
    } drop{connection, schema};
    // The expected index name Items_pkey shows that this dotted name is quoted part by part,
    // creating Items inside the test schema.
    const std::string table = schema + ".Items";
    connection.ExecSQL(
        "CREATE TABLE " + connection.QuoteIdentifier(table) +
        " (id integer PRIMARY KEY, name varchar(20), qty smallint, big bigint, price numeric(10,2),"
        " ok boolean, day date, at timestamp, note text)");
    // The positional ? is filled from the value list. The text holds a quote, a semicolon, a
    // comment start and ":no", none of which may change the statement.
    connection.ExecSQL(
        "INSERT INTO " + connection.QuoteIdentifier(table) +
            " VALUES (1, ?, 3, 5000000000, 12.34, true, '2024-02-29', '2024-02-29 13:45:10', NULL),"
            " (2, 'Øster', NULL, NULL, NULL, NULL, NULL, NULL, 'x')",
        {DbValue::fromString("it's; -- :no")});

    connection.ExecSQL("CREATE INDEX \"ItemsByName\" ON " + connection.QuoteIdentifier(table) +
                       " (name, id)");
    // The primary key's index is listed before the one created here.
    EXPECT_EQ(connection.IndexNames(table),
              (std::vector<std::string>{"Items_pkey", "ItemsByName"}));
    EXPECT_EQ(connection.IndexFields(table, "ItemsByName"),
              (std::vector<std::string>{"name", "id"}));

    DbTable items(&connection);
    items.SetTableName(table);
    items.SetIndexName("Items_pkey");
    // With EnableBCD, numeric(10,2) becomes ftBCD, and its currency value is scaled by 10000, so
    // 12.34 reads as 123400.
    items.SetEnableBCD(true);
    items.Open();
    EXPECT_EQ(items.RecordCount(), 2);
    EXPECT_EQ(items.FieldByName("name").DataType(), ftString);
    EXPECT_EQ(items.FieldByName("qty").DataType(), ftSmallint);
    EXPECT_EQ(items.FieldByName("big").DataType(), ftLargeint);
    EXPECT_EQ(items.FieldByName("price").DataType(), ftBCD);
    EXPECT_EQ(items.FieldByName("price").Value().asCurrency(), 123400);
    EXPECT_TRUE(items.FieldByName("ok").Value().asBoolean());
    EXPECT_EQ(items.FieldByName("day").DisplayText(), "2024-02-29");
    EXPECT_EQ(items.FieldByName("at").DisplayText(), "2024-02-29 13:45:10");
    EXPECT_EQ(items.FieldByName("name").DisplayText(), "it's; -- :no");
    // The second row is Null everywhere except id, name and note.
    items.Next();
    EXPECT_TRUE(items.FieldByName("qty").IsNull());
    EXPECT_EQ(items.FieldByName("note").DisplayText(), "x");

    DbQuery query(&connection);
    // The "::int" cast must not be read as a parameter, so only :Name and :Day are parameters.
    query.SetSQLText("SELECT id, qty::int AS q FROM " + connection.QuoteIdentifier(table) +
                     " WHERE name = :Name AND day = :Day");
    query.ParamByName("Name").Value = DbValue::fromString("it's; -- :no");
    // The day.month.year text is converted to a PostgreSQL date when the parameter is bound.
    query.ParamByName("Day") = {"Day", ParamType::Date, DbValue::fromString("29.02.2024")};
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName("q").Value().asInteger(), 3);

    try {
        // The server's error text reaches the DatabaseError message.
        connection.ExecSQL("SELECT * FROM " + connection.QuoteIdentifier(schema + ".Nowhere"));
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace orvane::db
