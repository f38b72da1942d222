// SqliteTestDatabase.h: a small SQLite database in a fresh temporary directory, made through the
// layer's own statements, for the database layer's tests.
//
//   Customers  CustNo INTEGER, Name VARCHAR(30), Region TEXT, Credit MONEY, Rate NUMERIC(6,2),
//              Active BOOLEAN, Since DATE, Photo BLOB          (4 rows, Nulls of each kind)
//   Orders     OrderNo INTEGER, CustNo INTEGER, Amount REAL, Placed DATETIME, Note TEXT (6 rows)
#pragma once

#include "platform/db/Db.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane::db::testing {

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string connectionString() const { return "Provider=SQLite;Data Source=" + path; }
    // Runs statements on the test connection.
    void exec(const std::vector<std::string>& statements);
    // Collects one field's display texts over all visible records, from the first.
    static std::vector<std::string> column(DbDataset& dataset, const std::string& field);

    orvane::testing::TemporaryDirectory directory{"orvane-db"};
    std::string path;
    std::unique_ptr<DbConnection> connection;
};

}  // namespace orvane::db::testing
