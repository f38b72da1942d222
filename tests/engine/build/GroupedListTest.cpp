// GroupedListTest.cpp: the grouped list of orders by city (tests/fixtures/reports/
// grouped-orders.json) built over the sample database: every order printed once under its
// city, each city's total and count as SQLite computes them from the same data, the grand
// total after them, and page headers and footers on every sheet. The finished pages are also
// saved as a prepared report, which `orvane export` turns into a PDF.
#include "engine/data/DatabaseComponents.h"
#include "engine/data/TrgDBDataSet.h"
#include "platform/db/Db.h"
#include "tests/engine/build/BuildFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <regex>

namespace orvane::testing {
namespace {

constexpr const char* kOrdersByCity =
    "SELECT o.OrderNo, c.Company, c.City, o.OrderDate, o.Amount "
    "FROM Orders o JOIN Customers c ON c.CustNo = o.CustNo "
    "WHERE c.City IS NOT NULL ORDER BY c.City, o.OrderNo";

struct CityTotal {
    double amount = 0;
    int orders = 0;
};

class GroupedListTest : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        // The connection is held by a component on the form; connection_ keeps a pointer to it so
        // that expectedTotals can query the same database.
        auto connection = std::make_unique<db::DbConnection>(
            std::string("Provider=SQLite;Data Source=") + ORVANE_SAMPLE_DB);
        auto& connectionComponent = form_->InsertComponent(
            std::make_unique<DatabaseConnectionComponent>("Connection1", std::move(connection)));
        connection_ = &connectionComponent.Connection();
        auto query = std::make_unique<db::DbQuery>(connection_);
        query->SetSQLText(kOrdersByCity);
        // Orders wraps the query, and OrdersData wraps Orders; the composed report reads its
        // records through OrdersData.
        auto& orders = form_->InsertComponent(
            std::make_unique<DatabaseDataSetComponent>("Orders", std::move(query)));
        auto& ordersData = form_->InsertComponent(std::make_unique<TrgDBDataSet>("OrdersData"));
        ordersData.SetDataSet(&orders);
        compose("grouped-orders.json");
    }

    // Each city's total and count as SQLite computes them.
    std::map<std::string, CityTotal> expectedTotals() {
        db::DbQuery totals(connection_);
        totals.SetSQLText(
            "SELECT c.City, SUM(o.Amount), COUNT(*) FROM Orders o "
            "JOIN Customers c ON c.CustNo = o.CustNo WHERE c.City IS NOT NULL GROUP BY c.City");
        totals.Open();
        std::map<std::string, CityTotal> result;
        for (totals.First(); !totals.Eof(); totals.Next()) {
            // One row per city: the city name, its SUM of amounts and its COUNT of orders, with
            // the count read as a double and then cast to int.
            CityTotal& total = result[totals.Fields(0).AsString()];
            total.amount = totals.Fields(1).Value().toDouble();
            total.orders = static_cast<int>(totals.Fields(2).Value().toDouble());
        }
        return result;
    }

    db::DbConnection* connection_ = nullptr;
};

TEST_F(GroupedListTest, CityTotalsAreThoseOfTheDatabase) {
    const auto sheets = build();
    ASSERT_GT(sheets.size(), 2u);

    const std::map<std::string, CityTotal> expected = expectedTotals();
    // Matches a city footer such as "Total Oslo: 12.50 in 3 orders", which yields Oslo, 12.50 and
    // 3; the amount must have exactly two decimals and may be negative.
    const std::regex totalLine(R"(Total (.+): (-?\d+\.\d\d) in (\d+) orders)");
    std::map<std::string, CityTotal> printed;
    int ordersPrinted = 0;
    double grandTotal = -1;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE("sheet " + std::to_string(s + 1));
        const auto texts = textsOf(sheets[s]);
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], "Orders by city");
        EXPECT_EQ(texts[1], "Page " + std::to_string(s + 1));
        EXPECT_EQ(texts.back(), "Page " + std::to_string(s + 1) + " of the orders list");
        for (const Printed& object : sheets[s]) {
            std::smatch match;
            if (std::regex_match(object.text, match, totalLine)) {
                // Each city's total line may appear only once over all sheets, so a city that runs
                // over a sheet break must not print its footer twice.
                EXPECT_EQ(printed.count(match[1]), 0u) << match[1];
                printed[match[1]] = {std::stod(match[2]), std::stoi(match[3])};
            } else if (object.text.rfind("Grand total: ", 0) == 0) {
                // substr(13) skips the 13 characters of "Grand total: ", leaving only the number.
                grandTotal = std::stod(object.text.substr(13));
            } else if (object.left == 20 && !object.text.empty() &&
                       std::isdigit(static_cast<unsigned char>(object.text[0]))) {
                // An order line is any object at left 20 whose text starts with a digit; a later
                // count check ties these to SQLite's order count.
                ++ordersPrinted;
            }
        }
    }
    ASSERT_EQ(printed.size(), expected.size());
    double sum = 0;
    int count = 0;
    // Adding up the database's per-city figures gives the expected grand total and order count, so
    // nothing is summed from the printed pages.
    for (const auto& [city, total] : expected) {
        SCOPED_TRACE(city);
        ASSERT_EQ(printed.count(city), 1u);
        // A tolerance of 0.005, half a cent, allows for rounding to the two printed decimals.
        EXPECT_NEAR(printed[city].amount, total.amount, 0.005);
        EXPECT_EQ(printed[city].orders, total.orders);
        sum += total.amount;
        count += total.orders;
    }
    EXPECT_EQ(ordersPrinted, count);
    EXPECT_NEAR(grandTotal, sum, 0.005);

    // The finished pages keep as a prepared report.
    TemporaryDirectory directory("orvane-grouped-list");
    const std::string file = (directory.path() / "orders.rgp").string();
    // The pages are saved and loaded again, and the reloaded report must hold as many pages as the
    // build produced.
    report_->SavePreparedFile(file);
    TrgReport loaded;
    loaded.LoadPreparedFile(file);
    EXPECT_EQ(loaded.EMFPages.Count(), static_cast<int>(sheets.size()));
}

}  // namespace
}  // namespace orvane::testing
