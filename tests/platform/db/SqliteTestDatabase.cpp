// SqliteTestDatabase.cpp: the schema and rows of the tests' SQLite database.
#include "tests/platform/db/SqliteTestDatabase.h"

namespace orvane::db::testing {

// The database file goes into the fixture's fresh temporary directory, and Mode=Create lets the
// connection make it. Every fixture test relies on these rows. For example, O'Brien has a Null
// Region, Øster has a Null Credit and Since, and order 11 has a Null Amount.
void SqliteTest::SetUp() {
    path = (directory.path() / "test.db").string();
    connection = std::make_unique<DbConnection>(connectionString() + ";Mode=Create");
    connection->Open();
    exec({
        "CREATE TABLE Customers (CustNo INTEGER PRIMARY KEY, Name VARCHAR(30), Region TEXT, Credit "
        "MONEY,"
        " Rate NUMERIC(6,2), Active BOOLEAN, Since DATE, Photo BLOB)",
        "INSERT INTO Customers VALUES (1, 'Müller', 'North', 100.5, 1.25, 1, '2024-01-31', "
        "x'0102')",
        "INSERT INTO Customers VALUES (2, 'Øster', 'South', NULL, 2.5, 0, NULL, NULL)",
        "INSERT INTO Customers VALUES (3, 'O''Brien', NULL, 0, NULL, NULL, '2023-12-01', NULL)",
        "INSERT INTO Customers VALUES (4, 'Łódź', 'North', 250, 3.75, 1, '2024-02-29', NULL)",
        "CREATE INDEX CustomersByName ON Customers (Name)",
        "CREATE TABLE Orders (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER, Amount REAL, Placed "
        "DATETIME, Note TEXT)",
        "INSERT INTO Orders VALUES (10, 1, 50.0, '2024-03-01 10:30:00', 'first')",
        "INSERT INTO Orders VALUES (11, 1, NULL, '2024-03-02 00:00:00', NULL)",
        "INSERT INTO Orders VALUES (12, 2, 75.5, NULL, 'x')",
        "INSERT INTO Orders VALUES (13, 4, 20, '2024-03-05 08:00:00', 'y')",
        "INSERT INTO Orders VALUES (14, 4, 30, '2024-03-06 09:15:30', 'z')",
        "INSERT INTO Orders VALUES (15, 4, 40, '2024-03-07 12:00:00', 'w')",
        "CREATE INDEX OrdersByCustomer ON Orders (CustNo, Placed)",
    });
}

// Closes the connection at the end of each test, before the fixture and its temporary directory go
// away.
void SqliteTest::TearDown() { connection.reset(); }

// A failing statement throws out of the loop, so the statements after it never run.
void SqliteTest::exec(const std::vector<std::string>& statements) {
    for (const std::string& statement : statements) connection->ExecSQL(statement);
}

// Moves the dataset's cursor and leaves it at Eof. Only records that pass its filter or master
// link are collected.
std::vector<std::string> SqliteTest::column(DbDataset& dataset, const std::string& field) {
    std::vector<std::string> texts;
    for (dataset.First(); !dataset.Eof(); dataset.Next())
        texts.push_back(dataset.FieldByName(field).DisplayText());
    return texts;
}

}  // namespace orvane::db::testing
