// Tests of iterating database datasets as a band does, over a real SQLite database: forward and
// back, every range with its bookmark, opening and closing, a parameterised query, a filter, a
// master-detail pair, and the DataSet / DataSource references.
#include "engine/data/TrgDBDataSet.h"

#include "SalesDatabase.h"
#include "engine/data/FieldValues.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

class TrgDBDataSetTest : public testing::SalesDatabaseTest {
protected:
    // The OrderNo (or CustNo) of the current record of `component`.
    static int key(DatabaseDataSetComponent& component, const char* field = "OrderNo") {
        // The key is read through FieldValue, so a Null key would convert as that function does.
        return FieldValue(component.Dataset().FieldByName(field)).asInteger();
    }

    // A band's loop over `dataset`: the keys of the records it prints (at most 20).
    static std::vector<int> iterate(TrgDBDataSet& dataset, const char* field = "OrderNo") {
        std::vector<int> keys;
        dataset.Init();
        // Eof is checked before every read. The limit of 20 makes a loop that never ends fail the
        // test instead of hanging it.
        for (dataset.First(); !dataset.Eof() && keys.size() < 20; dataset.Next())
            keys.push_back(key(dataset.GetDataSet(), field));
        // Exit frees the bookmark, and closes the dataset only when CloseDataSource is set.
        dataset.Exit();
        return keys;
    }

    // Moves the open `component` to the record whose OrderNo is `orderNo`.
    static void moveTo(DatabaseDataSetComponent& component, int orderNo) {
        db::DbDataset& dataset = component.Dataset();
        dataset.Open();
        // FAIL returns only from this helper, so the calling test goes on with whatever record is
        // current.
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            if (key(component) == orderNo) return;
        FAIL() << "no order " << orderNo;
    }
};

TEST_F(TrgDBDataSetTest, IteratesForwardAndBackWithItsEvents) {
    TrgDBDataSet band("MasterData");
    band.SetDataSet(orders);
    std::vector<std::string> events;
    band.OnOpen = [&](TrgDataset&) {
        // The event records whether the dataset is open at that moment. "open 1" shows that OnOpen
        // runs after the dataset has been opened.
        events.push_back("open " + std::to_string(orders->Dataset().IsOpen()));
    };
    band.OnClose = [&](TrgDataset&) { events.push_back("close"); };
    EXPECT_EQ(iterate(band), (std::vector<int>{10, 11, 20}));
    // RecNo is 3 after the three records have been passed.
    EXPECT_EQ(band.RecNo, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"open 1", "close"}));
    EXPECT_TRUE(orders->Dataset().IsOpen());  // CloseDataSource is false by default

    band.Init();
    band.First();
    band.Next();
    band.Next();
    band.Prior();
    EXPECT_EQ(key(*orders), 11);
    // RecNo follows every move: First gives 0, the two Next calls give 2, and Prior brings it back
    // to 1.
    EXPECT_EQ(band.RecNo, 1);
    band.CloseDataSource = true;
    band.Exit();
    EXPECT_FALSE(orders->Dataset().IsOpen());

    // Without OpenDataSource a closed dataset stays closed, and navigating it fails.
    band.OpenDataSource = false;
    band.Init();
    // The dataset was closed by the Exit above, so First throws instead of silently reading
    // nothing.
    EXPECT_THROW(band.First(), db::DatabaseError);
}

TEST_F(TrgDBDataSetTest, RangesStartAndEndAtTheBookmarkedRecord) {
    const struct {
        const char* name;
        TRangeBegin begin;
        TRangeEnd end;
        int count;
        int currentAtInit;
        std::vector<int> printed;
        int currentAfterExit;
    } cases[] = {
        {"first to last", TRangeBegin::rbFirst, TRangeEnd::reLast, 0, 11, {10, 11, 20}, 20},
        {"current to last", TRangeBegin::rbCurrent, TRangeEnd::reLast, 0, 11, {11, 20}, 11},
        {"current only", TRangeBegin::rbCurrent, TRangeEnd::reCurrent, 0, 11, {11}, 11},
        {"first to current", TRangeBegin::rbFirst, TRangeEnd::reCurrent, 0, 11, {10, 11}, 11},
        {"first to current, current first",
         TRangeBegin::rbFirst,
         TRangeEnd::reCurrent,
         0,
         10,
         {10},
         10},
        {"first to current, current last",
         TRangeBegin::rbFirst,
         TRangeEnd::reCurrent,
         0,
         20,
         {10, 11, 20},
         20},
        {"current, counted", TRangeBegin::rbCurrent, TRangeEnd::reCount, 1, 10, {10}, 10},
        {"first, counted", TRangeBegin::rbFirst, TRangeEnd::reCount, 2, 20, {10, 11}, 20},
    };
    // At Init the current record is bookmarked. rbCurrent starts there, reCurrent stops after it,
    // and reCount prints RangeEndCount records. Exit returns to the bookmark in every case except
    // first-to-last, which stays on the last record: 20, although 11 was current at Init.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrgDBDataSet band("Band");
        band.SetDataSet(orders);
        band.RangeBegin = c.begin;
        band.RangeEnd = c.end;
        band.RangeEndCount = c.count;
        moveTo(*orders, c.currentAtInit);
        EXPECT_EQ(iterate(band), c.printed);
        EXPECT_EQ(key(*orders), c.currentAfterExit);
        // The Bookmark is null afterwards for every range, including first-to-last, which does not
        // return to it.
        EXPECT_TRUE(band.Bookmark.IsNull());  // freed by Exit
    }
}

TEST_F(TrgDBDataSetTest, EmptyDatasetPrintsNothingInEveryRange) {
    // WHERE 1 = 0 yields no rows, so First already reaches Eof and every combination of begin and
    // end prints nothing.
    DatabaseDataSetComponent& none = addQuery("Nothing", "SELECT OrderNo FROM Orders WHERE 1 = 0");
    for (const TRangeBegin begin : {TRangeBegin::rbFirst, TRangeBegin::rbCurrent}) {
        for (const TRangeEnd end : {TRangeEnd::reLast, TRangeEnd::reCurrent}) {
            TrgDBDataSet band("Band");
            band.SetDataSet(&none);
            band.RangeBegin = begin;
            band.RangeEnd = end;
            EXPECT_TRUE(iterate(band).empty());
        }
    }
}

TEST_F(TrgDBDataSetTest, ParameterisedQueryAndFilter) {
    DatabaseDataSetComponent& query =
        addQuery("Query1", "SELECT OrderNo FROM Orders WHERE CustNo = :CustNo ORDER BY OrderNo");
    // The cast gives access to the query's parameters. It throws std::bad_cast if the component
    // does not hold a DbQuery.
    auto& sql = dynamic_cast<db::DbQuery&>(query.Dataset());
    // The parameter is set before iterate, so the query runs with CustNo = 1 when Init opens it.
    sql.ParamByName("CustNo").Value = db::DbValue::fromInteger(1);
    TrgDBDataSet band("Band");
    band.SetDataSet(&query);
    EXPECT_EQ(iterate(band), (std::vector<int>{10, 11}));

    // Amounts 12.5 and 100 pass the filter, so orders 10 and 20 are printed. Order 11 with 7 is
    // left out.
    orders->Dataset().SetFilter("Amount > 10");
    orders->Dataset().SetFiltered(true);
    band.SetDataSet(orders);
    EXPECT_EQ(iterate(band), (std::vector<int>{10, 20}));
}

TEST_F(TrgDBDataSetTest, MasterAndDetailBandsThroughADataSource) {
    // Keyed on CustNo with customers as its master, this table shows only the orders of the
    // current customer.
    auto detailTable = std::make_unique<db::DbTable>(connection);
    detailTable->SetTableName("Orders");
    detailTable->SetIndexFieldNames("CustNo");
    detailTable->SetMasterSource(&customers->Dataset());
    detailTable->SetMasterFields("CustNo");
    auto& detail = form->InsertComponent(
        std::make_unique<DatabaseDataSetComponent>("CustomerOrders", std::move(detailTable)));
    auto& source =
        form->InsertComponent(std::make_unique<DataSourceComponent>("OrdersSource", &detail));

    TrgDBDataSet master("MasterData");
    master.SetDataSet(customers);
    TrgDBDataSet details("DetailData");
    // details reaches the detail table only through the data source, not through SetDataSet.
    details.SetDataSource(&source);

    std::vector<std::string> printed;
    master.Init();
    for (master.First(); !master.Eof(); master.Next()) {
        std::string line = std::to_string(key(*customers, "CustNo")) + ":";
        // details is initialised again for each master record, so it follows the current customer.
        // Customer 3 has no orders and gives "3:".
        details.Init();
        for (details.First(); !details.Eof(); details.Next())
            line += " " + std::to_string(key(detail));
        details.Exit();
        printed.push_back(line);
    }
    master.Exit();
    EXPECT_EQ(printed, (std::vector<std::string>{"1: 10 11", "2: 20", "3:"}));
}

TEST_F(TrgDBDataSetTest, DataSetAndDataSourceExcludeEachOtherAndClearWhenTheyGo) {
    auto& source = form->InsertComponent(std::make_unique<DataSourceComponent>("Source1", orders));
    TrgDBDataSet band("Band1");
    try {
        // With neither a DataSet nor a DataSource, GetDataSet throws an EDSError that names the
        // band.
        band.GetDataSet();
        ADD_FAILURE() << "expected EDSError";
    } catch (const db::EDSError& error) {
        EXPECT_STREQ(error.what(), "Unable to open dataset Band1");
    }
    EXPECT_THROW(band.Init(), db::EDSError);

    band.SetDataSet(customers);
    band.SetDataSource(nullptr);  // setting none leaves DataSet
    EXPECT_EQ(band.DataSet(), customers);
    band.SetDataSource(&source);
    // Setting a data source clears DataSet, and GetDataSet then goes through the source to orders.
    EXPECT_EQ(band.DataSet(), nullptr);
    EXPECT_EQ(&band.GetDataSet(), orders);
    band.SetDataSet(customers);  // always clears DataSource
    EXPECT_EQ(band.DataSource(), nullptr);

    // A data source that names no dataset falls back to DataSet... which it cleared.
    band.SetDataSource(&source);
    source.SetDataSet(nullptr);
    // The source now names no dataset, and DataSet was cleared when the source was set, so nothing
    // is left to fall back on.
    EXPECT_THROW(band.GetDataSet(), db::EDSError);

    // Destroyed components leave no reference behind.
    band.SetDataSet(customers);
    // RemoveComponent hands back ownership, and reset destroys the component. The band's reference
    // to it is cleared as a result.
    form->RemoveComponent(*customers).reset();
    customers = nullptr;
    EXPECT_EQ(band.DataSet(), nullptr);
    band.SetDataSource(&source);
    form->RemoveComponent(source).reset();
    EXPECT_EQ(band.DataSource(), nullptr);
}

}  // namespace
}  // namespace orvane
