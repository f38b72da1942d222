// SampleDatabaseTest.cpp: the sample database of examples/ as the layer reads it: its declared
// types, its non-ASCII names, its Nulls, and a master-detail walk over thousands of records.
#include "platform/db/Db.h"

#include <gtest/gtest.h>

#include <set>

namespace orvane::db {
namespace {

// Opens the sample database at the path ORVANE_SAMPLE_DB supplies, reading customers in
// CustomersByCompany order.
TEST(SampleDatabaseTest, ReadsCustomersOrdersAndLines) {
    DbConnection connection(std::string("Provider=SQLite;Data Source=") + ORVANE_SAMPLE_DB);
    DbTable customers(&connection);
    customers.SetTableName("Customers");
    customers.SetIndexName("CustomersByCompany");
    customers.Open();
    EXPECT_EQ(customers.RecordCount(), 500);
    EXPECT_EQ(customers.FieldByName("CreditLimit").DataType(), ftCurrency);
    EXPECT_EQ(customers.FieldByName("Phone").Size(), 15);
    EXPECT_EQ(customers.FieldByName("Notes").DataType(), ftMemo);

    // LIKE patterns with Cyrillic and CJK prefixes use * as the wildcard.
    customers.SetFilter("Company LIKE 'ёлкин*' OR Company LIKE '東京*' OR City = 'Łódź'");
    customers.SetFiltered(true);
    EXPECT_GT(customers.RecordCount(), 50);
    std::set<std::string> prefixes;
    for (customers.First(); !customers.Eof(); customers.Next())
        prefixes.insert(customers.FieldByName("Company").AsString().substr(0, 6));
    EXPECT_TRUE(prefixes.count("東京"));

    DbTable orders(&connection);
    orders.SetTableName("Orders");
    orders.SetIndexName("OrdersByCustomer");
    orders.SetMasterSource(&customers);
    orders.SetMasterFields("CustNo");
    DbQuery lines(&connection);
    lines.SetSQLText("SELECT * FROM OrderLines WHERE OrderNo = :OrderNo ORDER BY LineNo");
    lines.SetDataSource(&orders);
    // The filter is switched off so the walk reaches every customer.
    customers.SetFiltered(false);
    orders.Open();
    lines.Open();
    EXPECT_EQ(lines.FieldByName("Price").DataType(), ftFloat);
    int orderCount = 0, lineCount = 0, nullAmounts = 0;
    // Each customer move restricts orders to that CustNo, and each order move reruns lines with
    // its OrderNo. The lines counted this way are compared with COUNT(*) over the whole table.
    for (customers.First(); !customers.Eof(); customers.Next())
        for (orders.First(); !orders.Eof(); orders.Next()) {
            ++orderCount;
            nullAmounts += orders.FieldByName("Amount").IsNull() ? 1 : 0;
            lineCount += lines.RecordCount();
        }
    EXPECT_EQ(orderCount, 3000);
    EXPECT_GT(nullAmounts, 0);
    DbQuery total(&connection);
    total.SetSQLText("SELECT COUNT(*) AS N FROM OrderLines");
    total.Open();
    EXPECT_EQ(lineCount, total.FieldByName("N").Value().asInteger());
}

}  // namespace
}  // namespace orvane::db
