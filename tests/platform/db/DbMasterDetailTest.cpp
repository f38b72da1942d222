// DbMasterDetailTest.cpp: details that follow their master (tables by master fields, queries
// by parameters), lookup fields, data sources, and links to datasets that go away.
#include "tests/platform/db/SqliteTestDatabase.h"

namespace orvane::db::testing {
namespace {

class DbMasterDetailTest : public SqliteTest {
protected:
    void SetUp() override {
        SqliteTest::SetUp();
        customers = std::make_unique<DbTable>(connection.get());
        customers->SetTableName("Customers");
    }
    std::unique_ptr<DbTable> customers;
};

// The detail's OrderNo values for each master record, in master order.
std::vector<std::string> ordersPerCustomer(DbDataset& master, DbDataset& detail) {
    std::vector<std::string> result;
    for (master.First(); !master.Eof(); master.Next()) {
        std::string numbers;
        for (detail.First(); !detail.Eof(); detail.Next())
            numbers += (numbers.empty() ? "" : ",") + detail.FieldByName("OrderNo").DisplayText();
        result.push_back(numbers);
    }
    return result;
}

TEST_F(DbMasterDetailTest, DetailTableFollowsItsMaster) {
    DbTable orders(connection.get());
    orders.SetTableName("Orders");
    orders.SetMasterSource(customers.get());
    orders.SetMasterFields("CustNo");
    orders.Open();
    EXPECT_TRUE(orders.IsEmpty());  // master closed: nothing matches
    customers->Open();
    EXPECT_EQ(ordersPerCustomer(*customers, orders),
              (std::vector<std::string>{"10,11", "12", "", "13,14,15"}));

    // By the index fields in order when they are set.
    orders.SetIndexFieldNames("CustNo;Placed");
    customers->First();
    EXPECT_EQ(orders.RecordCount(), 2);
    orders.SetFilter("Amount > 35");  // the filter and the link together
    orders.SetFiltered(true);
    EXPECT_EQ(ordersPerCustomer(*customers, orders),
              (std::vector<std::string>{"10", "12", "", "15"}));

    customers->Close();
    EXPECT_TRUE(orders.IsEmpty());
}

TEST_F(DbMasterDetailTest, MasterFieldsMatchSeveralFields) {
    exec({"CREATE TABLE Pairs (CustNo INTEGER, Region TEXT, OrderNo INTEGER)",
          "INSERT INTO Pairs VALUES (1, 'North', 100), (1, 'South', 101), (4, 'North', 102), (3, "
          "NULL, 103)"});
    DbTable pairs(connection.get());
    pairs.SetTableName("Pairs");
    pairs.SetMasterSource(customers.get());
    pairs.SetMasterFields("CustNo; Region");
    customers->Open();
    pairs.Open();
    // O'Brien's Null region matches no record, not even the one with a Null region.
    EXPECT_EQ(ordersPerCustomer(*customers, pairs),
              (std::vector<std::string>{"100", "", "", "102"}));

    // A master field the master lacks is an error as soon as the link is used.
    EXPECT_THROW(pairs.SetMasterFields("CustNo;Nope"), DatabaseError);
    EXPECT_THROW(customers->Prior(), DatabaseError);
}

TEST_F(DbMasterDetailTest, QueryWithDataSourceRunsAgainWhenTheMasterMoves) {
    DbQuery orders(connection.get());
    orders.SetSQLText("SELECT * FROM Orders WHERE CustNo = :CUSTNO ORDER BY OrderNo");
    orders.SetDataSource(customers.get());
    customers->Open();
    orders.Open();
    EXPECT_EQ(ordersPerCustomer(*customers, orders),
              (std::vector<std::string>{"10,11", "12", "", "13,14,15"}));
    DbField* amount = orders.FindField("Amount");
    customers->First();
    EXPECT_EQ(orders.FindField("Amount"), amount);  // the same fields after each run

    // A parameter with its own value does not take the master's.
    orders.ParamByName("CustNo").Value = DbValue::fromInteger(4);
    customers->Next();
    EXPECT_EQ(orders.RecordCount(), 3);
    orders.ParamByName("CustNo").Clear();
    customers->Close();  // a closed master gives Null
    EXPECT_TRUE(orders.IsOpen());
    EXPECT_TRUE(orders.IsEmpty());
}

TEST_F(DbMasterDetailTest, MasterLinksRefuseCycles) {
    DbTable a(connection.get()), b(connection.get());
    DbQuery c(connection.get());
    a.SetMasterSource(&b);
    c.SetDataSource(&a);
    EXPECT_THROW(b.SetMasterSource(&c), DatabaseError);
    EXPECT_THROW(a.SetMasterSource(&a), DatabaseError);
    EXPECT_THROW(c.SetDataSource(&c), DatabaseError);
}

TEST_F(DbMasterDetailTest, DestroyedMastersAndDetailsUnlinkThemselves) {
    auto orders = std::make_unique<DbTable>(connection.get());
    orders->SetTableName("Orders");
    orders->SetMasterSource(customers.get());
    orders->SetMasterFields("CustNo");
    DbQuery lines(connection.get());
    lines.SetSQLText("SELECT * FROM Orders WHERE OrderNo = :OrderNo");
    lines.SetDataSource(orders.get());
    DbDataSource source(orders.get());
    customers->Open();
    orders->Open();
    lines.Open();
    EXPECT_EQ(lines.RecordCount(), 1);

    customers.reset();
    EXPECT_EQ(orders->MasterSource(), nullptr);
    EXPECT_EQ(orders->RecordCount(), 6);  // no link any more: every record
    orders.reset();
    EXPECT_EQ(lines.DataSource(), nullptr);
    EXPECT_EQ(source.DataSet(), nullptr);
    lines.Close();
    lines.Open();  // no master: the parameter is Null
    EXPECT_TRUE(lines.IsEmpty());
}

TEST_F(DbMasterDetailTest, LookupFieldsTakeTheMatchingRecordsValue) {
    exec({"INSERT INTO Orders VALUES (16, 99, 1, NULL, NULL)",
          "INSERT INTO Orders VALUES (17, NULL, 2, NULL, NULL)"});
    auto names = std::make_unique<DbQuery>(connection.get());
    names->SetSQLText("SELECT CustNo AS No, Name FROM Customers");
    DbTable orders(connection.get());
    orders.SetTableName("Orders");
    DbFieldDef lookup;
    lookup.DataType = ftString;
    lookup.FieldName = "Customer";
    lookup.Lookup = true;
    lookup.Size = 30;
    lookup.KeyFields = "CustNo";
    lookup.LookupDataSet = names.get();
    lookup.LookupKeyFields = "No";
    lookup.LookupResultField = "Name";
    orders.SetFieldDefs({{ftInteger, "OrderNo", false, 0, {}, nullptr, {}, {}},
                         {ftInteger, "CustNo", false, 0, {}, nullptr, {}, {}},
                         lookup});
    orders.Open();  // opens the lookup dataset when first needed
    EXPECT_EQ(
        column(orders, "Customer"),
        (std::vector<std::string>{"Müller", "Müller", "Øster", "Łódź", "Łódź", "Łódź", "", ""}));
    EXPECT_TRUE(orders.FieldByName("Customer").IsLookup());
    EXPECT_TRUE(names->IsOpen());

    // Filters see lookup values; the lookup follows a filter on the lookup dataset.
    orders.SetFilter("Customer LIKE '*ü*'");
    orders.SetFiltered(true);
    EXPECT_EQ(orders.RecordCount(), 2);
    names->SetFilter("Name <> 'Müller'");
    names->SetFiltered(true);
    orders.SetFiltered(false);
    orders.First();
    EXPECT_TRUE(orders.FieldByName("Customer").IsNull());

    names.reset();  // the lookup dataset goes: lookups give Null
    EXPECT_EQ(orders.FieldDefs()[2].LookupDataSet, nullptr);
    orders.Last();
    EXPECT_TRUE(orders.FieldByName("Customer").IsNull());
}

}  // namespace
}  // namespace orvane::db::testing
