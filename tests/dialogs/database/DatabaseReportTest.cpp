// DatabaseReportTest.cpp: database components as reports use them: master-detail pairs over the
// sample database iterated through their report datasets, a report built from components into
// finished pages, and the same pairs over PostgreSQL when ORVANE_TEST_PG names a server.
#include "dialogs/DialogAnswers.h"
#include "dialogs/DialogPageRunner.h"
#include "dialogs/TrgEditControl.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "tests/dialogs/database/DatabaseFixture.h"
#include "tests/engine/build/BuildFixture.h"
#include "tools/orvane/ReportJson.h"

#include <gmock/gmock.h>

#include <unistd.h>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace orvane::testing {
namespace {

using Orders = std::map<int, std::vector<int>>;  // order numbers by customer number

// The orders of the customers up to `lastCustomer` as the database lists them.
Orders ordersFromSql(db::DbConnection& connection, const std::string& customers,
                     const std::string& orders, int lastCustomer) {
    // Lists each customer up to lastCustomer with its order numbers; with the fixture's own tables
    // and a lastCustomer of 3 the result is {1: [10, 11], 2: [20], 3: []}.
    db::DbQuery query(&connection);
    query.SetSQLText("SELECT c.CustNo, o.OrderNo FROM " + customers + " c LEFT JOIN " + orders +
                     " o ON o.CustNo = c.CustNo WHERE c.CustNo <= :Last "
                     "ORDER BY c.CustNo, o.OrderNo");
    // Binding lastCustomer as a parameter keeps the number out of the SQL text; only the table
    // names are spliced in.
    query.ParamByName("Last").Value = db::DbValue::fromInteger(lastCustomer);
    query.Open();
    Orders result;
    for (query.First(); !query.Eof(); query.Next()) {
        // operator[] creates an empty list the first time a customer appears, so a customer
        // without orders still gets an entry.
        std::vector<int>& list = result[query.Fields(0).Value().asInteger()];
        // The LEFT JOIN yields one row with a null OrderNo for a customer without orders; skipping
        // it leaves that customer's list empty rather than holding a zero.
        if (!query.Fields(1).IsNull()) list.push_back(query.Fields(1).Value().asInteger());
    }
    return result;
}

// The orders as the report datasets `master` and `detail` give them, as bands iterate them.
Orders ordersThroughReportDatasets(TrgADODataSet& master, TrgADODataSet& detail) {
    // Walks the pair as a master band with a detail band would, so the result can be compared with
    // ordersFromSql; the map makes customer order irrelevant, but each list must come in the same
    // order as the SQL gives it.
    Orders result;
    TrgDBDataSet& customers = *master.ReportDataSet();
    TrgDBDataSet& orders = *detail.ReportDataSet();
    customers.Init();
    for (customers.First(); !customers.Eof(); customers.Next()) {
        // The key is read from the component's own dataset, which must stand on the row the report
        // dataset has just moved to.
        std::vector<int>& list = result[master.Dataset().FieldByName("CustNo").Value().asInteger()];
        // The detail is started again for every customer and closed after it; the comparison
        // expects it to yield only that customer's orders each time.
        orders.Init();
        for (orders.First(); !orders.Eof(); orders.Next())
            list.push_back(detail.Dataset().FieldByName("OrderNo").Value().asInteger());
        orders.Exit();
    }
    customers.Exit();
    return result;
}

class DatabaseReportTest : public DatabaseFixture {
protected:
    // A master-detail pair of `kind` ("queries" or "tables") over `customers` and `orders`,
    // customers up to `lastCustomer` (the queries take it from the variable LastCustomer); the
    // detail table ordered by the columns `detailOrder` (as the database spells them).
    std::pair<TrgADODataSet*, TrgADODataSet*> placePair(const std::string& kind,
                                                        const std::string& customers,
                                                        const std::string& orders, int lastCustomer,
                                                        const std::string& detailOrder) {
        // Any kind other than "queries" places tables.
        if (kind == "queries") {
            // The query master takes its limit from the LastCustomer variable, so the lastCustomer
            // argument is used only by the table branch.
            auto& master = placeQuery("Customers", "SELECT CustNo, Company FROM " + customers +
                                                       " WHERE CustNo <= :Last ORDER BY CustNo");
            master.SetParamExpression("Last", db::ParamType::Integer, "LastCustomer");
            // The detail's :CustNo carries the master's field name, and DataSource names the
            // master; the test expects the parameter to follow the master's current row.
            auto& detail = placeQuery("Orders", "SELECT OrderNo, CustNo FROM " + orders +
                                                    " WHERE CustNo = :CustNo ORDER BY OrderNo");
            detail.SetPropValue("DataSource", Value::string("Customers"));
            return {&master, &detail};
        }
        auto& master = place<TrgADOTable>("Customers");
        master.SetPropValue("Database", Value::string("Database1"));
        master.SetPropValue("TableName", Value::string(customers));
        // For example, a lastCustomer of 12 gives the filter "CustNo <= 12".
        master.SetPropValue("Filter", Value::string("CustNo <= " + std::to_string(lastCustomer)));
        auto& detail = place<TrgADOTable>("Orders");
        detail.SetPropValue("Database", Value::string("Database1"));
        detail.SetPropValue("TableName", Value::string(orders));
        // The detail index comes first, before MasterSource and MasterFields link the detail to
        // the master's CustNo.
        detail.Table().SetIndexFieldNames(detailOrder);
        detail.SetPropValue("MasterSource", Value::string("Customers"));
        detail.SetPropValue("MasterFields", Value::string("CustNo"));
        return {&master, &detail};
    }
};

TEST_F(DatabaseReportTest, MasterDetailPairsOverTheSampleDatabase) {
    // The sample's customers are numbered from 1001.
    Engine().GlobalVariables().SetVariable("LastCustomer", Value::integer(1012));
    for (const char* kind : {"queries", "tables"}) {
        SCOPED_TRACE(kind);
        newReport();
        auto& database = place<TrgADODatabase>("Database1");
        database.SetPropValue("DatabaseName", Value::string(ORVANE_SAMPLE_DB));
        const auto [master, detail] =
            placePair(kind, "Customers", "Orders", 1012, "CustNo;OrderNo");

        // The report datasets are walked only while this object keeps the report in its building
        // state.
        const WhileBuilding building(*report);
        const Orders printed = ordersThroughReportDatasets(*master, *detail);
        // The expectation is read through the database component's own connection, so both sides
        // see the same database.
        const Orders expected =
            ordersFromSql(database.Component()->Connection(), "Customers", "Orders", 1012);
        ASSERT_EQ(expected.size(), 12u);
        EXPECT_EQ(printed, expected);
        int orders = 0;
        for (const auto& [customer, list] : expected) orders += static_cast<int>(list.size());
        // More orders than customers means some customer has several orders, so the lists' order
        // is actually tested.
        EXPECT_GT(orders, 12);
    }
}

TEST_F(DatabaseReportTest, ReportBuiltFromComponentsOverTheSampleDatabase) {
    report->Pages.Clear();
    // The composed report has two pages: a dialog page with the database and the two queries, and
    // a page that prints them.
    tool::composeReportFile(std::string(ORVANE_FIXTURES_DIR) + "/database/database-orders.json",
                            *report);
    Engine().CurrentReport = report.get();
    ASSERT_EQ(report->Pages.Count(), 2);
    TrgPage& dialog = report->Pages[0];
    ASSERT_EQ(dialog.Objects.Count(), 3);
    ASSERT_NE(dialog.FindObject("Database1"), nullptr) << dialog.Objects[0].Name();
    // The stored database name is replaced, so the fixture runs against the sample database
    // wherever it is.
    dialog.FindObject("Database1")->SetPropValue("DatabaseName", Value::string(ORVANE_SAMPLE_DB));
    auto& customers = dynamic_cast<TrgADOQuery&>(*dialog.FindObject("Customers"));
    auto& orders = dynamic_cast<TrgADOQuery&>(*dialog.FindObject("Orders"));
    EXPECT_EQ(orders.GetPropValue("DataSource"), Value::string("Customers"));
    // The DataSource setting is resolved to the master query's dataset object, not kept only as a
    // name.
    EXPECT_EQ(orders.Query().DataSource(), &customers.Dataset());
    customers.SetParamExpression("LastCustomer", db::ParamType::Integer, "LastCustomer");
    // 1006 limits the printout to customers 1001 through 1006.
    Engine().GlobalVariables().SetVariable("LastCustomer", Value::integer(1006));

    report->Prepare();
    ASSERT_FALSE(Engine().ErrorOccurred) << Engine().ErrorMessage;
    std::vector<std::string> printed;
    for (const Sheet& sheet : finishedSheets(*report)) {
        for (const std::string& text : textsOf(sheet)) printed.push_back(text);
    }

    db::DbConnection connection(ORVANE_SAMPLE_DB);
    db::DbQuery names(&connection);
    names.SetSQLText("SELECT CustNo, Company FROM Customers WHERE CustNo <= 1006 ORDER BY CustNo");
    names.Open();
    const Orders expected = ordersFromSql(connection, "Customers", "Orders", 1006);
    std::vector<std::string> wanted;
    for (names.First(); !names.Eof(); names.Next()) {
        const int customer = names.Fields(0).Value().asInteger();
        // The expected printout leaves out masters without details, so customers without orders
        // are skipped here too.
        if (expected.at(customer).empty()) continue;  // a master without details is left out
        wanted.push_back("Customer " + std::to_string(customer) + " " + names.Fields(1).AsString());
        for (const int order : expected.at(customer))
            wanted.push_back("Order " + std::to_string(order));
    }
    // Six lines would be fewer than one per customer; more shows that several masters and details
    // were printed.
    ASSERT_GT(wanted.size(), 6u);
    EXPECT_EQ(printed, wanted);
}

TEST_F(DatabaseReportTest, AValueEnteredOnADialogPageReachesAQueryParameter) {
    // The dialog page asks for the last customer; the query's parameter is the edit box's text.
    auto& edit = place<TrgEditControl>("LastCustomer");
    // The stored text 9 would list all three customers; the answer below replaces it, so getting
    // only customers 1 and 2 shows the entered value was used.
    edit.SetPropValue("Text", Value::string("9"));
    placeDatabase();
    auto& customers = placeQuery(
        "Customers", "SELECT CustNo, Company FROM Customers WHERE CustNo <= :Last ORDER BY CustNo");
    // The expression reads the edit box's Text property by the control's name.
    customers.SetParamExpression("Last", db::ParamType::Integer, "LastCustomer.Text");
    TrgPage& page = report->Pages.Add();
    auto& band = static_cast<TrgBandView&>(page.Objects.Add(std::make_unique<TrgBandView>()));
    band.FrameTyp = kBandMasterData;
    band.Height = 20;
    // The band is tied to the Customers query by name, so it prints one line per customer row.
    band.CustomFormat = "_Customers";
    auto& text = static_cast<TrgMemoView&>(page.Objects.Add(std::make_unique<TrgMemoView>()));
    text.Top = 2;
    text.Width = 300;
    text.Height = 16;
    text.Memo = {"[CustNo] [Company]"};

    DialogAnswers answers;
    answers.Set("LastCustomer", "2");
    // The answers are given to the dialog pages the build runs, so no user has to fill them in.
    InstallDialogPages(std::move(answers));
    EXPECT_TRUE(report->Prepare());
    std::vector<std::string> printed;
    for (const Sheet& sheet : finishedSheets(*report))
        for (const std::string& line : textsOf(sheet)) printed.push_back(line);
    EXPECT_THAT(printed, ::testing::ElementsAre("1 Acme", "2 Bolt"));
}

TEST_F(DatabaseReportTest, FailuresDuringABuildEndItWithTheirMessage) {
    struct Case {
        const char* what;
        std::function<void(TrgPage& dialog)> spoil;
        const char* message;  // what the build's error message holds
    };
    // Each case breaks one thing in an otherwise working report and names the text the error
    // message must contain.
    const Case cases[] = {
        {"a parameter expression that fails",
         [](TrgPage& dialog) {
             dynamic_cast<TrgADOQuery&>(*dialog.FindObject("Customers"))
                 .SetParamExpression("LastCustomer", db::ParamType::Integer, "NoSuchName");
         },
         "Object: Customers"},
        {"SQL the database rejects",
         [](TrgPage& dialog) {
             dialog.FindObject("Orders")->SetPropValue(
                 "SQL", Value::string("SELECT * FROM NoSuchTable WHERE CustNo = :CustNo"));
         },
         "no such table: NoSuchTable"},
        {"a database that is not there",
         [this](TrgPage& dialog) {
             dialog.FindObject("Database1")
                 ->SetPropValue("DatabaseName",
                                Value::string((directory.path() / "none.db").string()));
         },
         "none.db"},
    };
    // Each case starts from a freshly composed report, so one case's change does not carry into
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newReport();
        report->Pages.Clear();
        tool::composeReportFile(std::string(ORVANE_FIXTURES_DIR) + "/database/database-orders.json",
                                *report);
        TrgPage& dialog = report->Pages[0];
        dialog.FindObject("Database1")
            ->SetPropValue("DatabaseName", Value::string(ORVANE_SAMPLE_DB));
        dynamic_cast<TrgADOQuery&>(*dialog.FindObject("Customers"))
            .SetParamExpression("LastCustomer", db::ParamType::Integer, "1003");
        c.spoil(dialog);
        // The result of Prepare is ignored; the failure is read from the engine's error flag and
        // message.
        report->Prepare();
        EXPECT_TRUE(Engine().ErrorOccurred);
        EXPECT_THAT(Engine().ErrorMessage, ::testing::HasSubstr(c.message));
    }
}

TEST_F(DatabaseReportTest, MasterDetailPairsOverPostgres) {
    const char* connectionString = std::getenv("ORVANE_TEST_PG");
    if (!connectionString || !*connectionString)
        GTEST_SKIP() << "ORVANE_TEST_PG names no PostgreSQL server";
    db::DbConnection connection(connectionString);
    // The process id keeps concurrent runs from sharing a schema.
    const std::string schema = "orvane_components_" + std::to_string(::getpid());
    connection.ExecSQL("CREATE SCHEMA " + schema);
    // The destructor drops the schema at scope exit, including when an ASSERT returns early or the
    // test is left by an exception.
    struct DropSchema {
        db::DbConnection& connection;
        std::string schema;
        ~DropSchema() {
            // Setting the level to warning keeps the notices CASCADE reports for the dropped
            // tables out of the output.
            connection.ExecSQL("SET client_min_messages TO warning");
            connection.ExecSQL("DROP SCHEMA " + schema + " CASCADE");
        }
    } drop{connection, schema};
    const std::string customers = schema + ".customers";
    const std::string orders = schema + ".orders";
    connection.ExecSQL("CREATE TABLE " + customers + " (CustNo integer PRIMARY KEY, Company text)");
    connection.ExecSQL("CREATE TABLE " + orders + " (OrderNo integer PRIMARY KEY, CustNo integer)");
    for (int c = 1; c <= 14; ++c) {
        connection.ExecSQL(
            "INSERT INTO " + customers + " VALUES (?, ?)",
            {db::DbValue::fromInteger(c), db::DbValue::fromString("Company " + std::to_string(c))});
        // Customer c gets c % 4 orders numbered from c * 100; for example, customer 3 gets 300,
        // 301 and 302, and customer 4 gets none, so the set includes customers without orders.
        for (int o = 0; o < c % 4; ++o)
            connection.ExecSQL(
                "INSERT INTO " + orders + " VALUES (?, ?)",
                {db::DbValue::fromInteger(c * 100 + o), db::DbValue::fromInteger(c)});
    }

    Engine().GlobalVariables().SetVariable("LastCustomer", Value::integer(12));
    for (const char* kind : {"queries", "tables"}) {
        SCOPED_TRACE(kind);
        newReport();
        auto& database = place<TrgADODatabase>("Database1");
        database.SetPropValue("DatabaseName", Value::string(connectionString));
        // PostgreSQL folds unquoted names to lowercase, so the index columns are spelled in
        // lowercase.
        const auto [master, detail] = placePair(kind, customers, orders, 12, "custno;orderno");
        const WhileBuilding building(*report);
        EXPECT_EQ(ordersThroughReportDatasets(*master, *detail),
                  ordersFromSql(connection, customers, orders, 12));
    }
}

}  // namespace
}  // namespace orvane::testing
