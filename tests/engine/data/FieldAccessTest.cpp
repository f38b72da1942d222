// Tests of field references in every written form, of the current data source with the band
// engine's hook, and of reading database fields as Values (Nulls, 64-bit integers, display
// text handlers, blobs, field names and display widths).
#include "engine/data/DataAccess.h"

#include "SalesDatabase.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/model/TrgPage.h"
#include "engine/data/FieldValues.h"
#include "engine/data/TrgDBDataSet.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

// The fixture adds three datasets to SalesForm. Table1 is over Orders. A Module component holds
// its own Table1 over Customers, so the same name exists under two owners. Dotted is a query whose
// only column name contains a dot.
class FieldAccessTest : public testing::SalesDatabaseTest {
protected:
    void SetUp() override {
        SalesDatabaseTest::SetUp();
        // This form-level Table1 is the one reached by both "Table1.x" and "SalesForm.Table1.x".
        table1 = &addTable("Table1", "Orders");
        TrgComponent& module = form->InsertComponent(std::make_unique<TrgComponent>("Module"));
        auto moduleTable = std::make_unique<db::DbTable>(connection);
        moduleTable->SetTableName("Customers");
        // This Table1 belongs to Module, so only a path through SalesForm.Module reaches it.
        moduleTable1 = &module.InsertComponent(
            std::make_unique<DatabaseDataSetComponent>("Table1", std::move(moduleTable)));
        // The column "Order.No" checks that a quoted field name is not split at its dot.
        dotted = &addQuery("Dotted", "SELECT OrderNo AS \"Order.No\" FROM Orders");
    }

    DatabaseDataSetComponent* table1 = nullptr;
    DatabaseDataSetComponent* moduleTable1 = nullptr;
    DatabaseDataSetComponent* dotted = nullptr;
};

TEST_F(FieldAccessTest, FieldReferencesOfEveryForm) {
    // A bare field name keeps the candidate; a dotted one replaces it by the dataset it names.
    const struct {
        const char* reference;
        DatabaseDataSetComponent* candidateBefore;
        const char* field;
        DatabaseDataSetComponent* candidateAfter;
    } cases[] = {
        {"Table1.Amount", nullptr, "Amount", table1},
        {"Table1.\"Order No\"", nullptr, "Order No", table1},
        {"\"Order.No\"", dotted, "Order.No", dotted},
        {"\"Order No\"", orders, "Order No", orders},
        {"amount", orders, "amount", orders},
        {"Amount", nullptr, "", nullptr},
        {"Table1.Missing", nullptr, "", table1},
        {"Unknown.Amount", orders, "", nullptr},
        {"Connection1.Amount", nullptr, "", nullptr},  // not a database dataset
        {"SalesForm.Table1.Amount", nullptr, "Amount", table1},
        {"SalesForm.Module.Table1.Name", nullptr, "Name", moduleTable1},
        {"SalesForm.Module.Table1.Amount", nullptr, "", moduleTable1},
        {"SalesForm.Module.Missing.Name", nullptr, "", nullptr},
        {"A.B.C.D.E", orders, "", orders},  // more parts than any form has
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        DatabaseDataSetComponent* candidate = c.candidateBefore;
        // FindFieldReference returns the field name, or "" when there is no such field, and
        // updates candidate as an in-out argument. "Table1.Missing" sets candidate to table1 but
        // returns "", because the dataset was found and the field was not. "Unknown.Amount" clears
        // candidate even though it started as orders.
        EXPECT_EQ(FindFieldReference(c.reference, candidate), c.field);
        EXPECT_EQ(candidate, c.candidateAfter);
    }
}

// With three or more parts, a missing form or a missing component along the path throws
// EClassNotFound. The two-part "Unknown.Amount" case above instead just gives no field.
TEST_F(FieldAccessTest, MissingFormsAndComponentsOnTheWayAreErrors) {
    for (const auto& [reference, message] : std::map<std::string, std::string>{
             {"NoForm.Table1.Amount", "Missing NoForm.Table1"},
             {"SalesForm.NoModule.Table1.Amount", "Missing SalesForm.NoModule.Table1"},
         }) {
        SCOPED_TRACE(reference);
        DatabaseDataSetComponent* candidate = nullptr;
        try {
            FindFieldReference(reference, candidate);
            // This line is reached only if the call above did not throw.
            ADD_FAILURE() << "expected EClassNotFound";
        } catch (const EClassNotFound& error) {
            // The message names the path up to and including the first part that is missing.
            EXPECT_EQ(error.what(), message);
        }
    }
}

// The band engine as the current data source sees it: a band type for each band and the
// datasets of a page's first bands.
class FakeBands : public TrgBandDatasetHook {
public:
    // at throws std::out_of_range for a band with no entry, so each test sets types[band] before
    // asking.
    int BandType(const TrgBand& band) override { return types.at(&band); }
    TrgDataset* FirstBandDataset(const TrgPage& page, int bandType) override {
        // This checks that the hook is asked about the engine's CurrentPage and not some other
        // page.
        EXPECT_EQ(&page, expectedPage);
        const auto found = firstBands.find(bandType);
        // A level with no first band gives null.
        return found == firstBands.end() ? nullptr : found->second;
    }

    std::map<const TrgBand*, int> types;
    std::map<int, TrgDataset*> firstBands;
    const TrgPage* expectedPage = nullptr;
};

TEST_F(FieldAccessTest, CurrentDataSourceFollowsTheBandBeingPrinted) {
    TrgDBDataSet masterData("MasterData");
    masterData.SetDataSet(orders);
    TrgDBDataSet detailData("DetailData");
    detailData.SetDataSet(customers);
    TrgDBDataSet subdetailData("SubdetailData");
    subdetailData.SetDataSet(table1);
    TrgDBDataSet crossData("CrossData");
    crossData.SetDataSet(dotted);
    TrgUserDataset counted("Counted");

    // Without a hook, the result is the database component under the report's Dataset.
    EXPECT_EQ(CurrentDataSource(), nullptr);  // no Dataset
    report.SetDataset(&masterData);
    EXPECT_EQ(CurrentDataSource(), orders);
    report.SetDataset(&counted);
    EXPECT_EQ(CurrentDataSource(), nullptr);  // not over a database

    FakeBands bands;
    SetBandDatasetHook(&bands);
    TrgPage& page = report.Pages.Add();
    bands.expectedPage = &page;
    bands.firstBands = {{kBandMasterData, &masterData},
                        {kBandDetailData, &detailData},
                        {kBandSubdetailData, &subdetailData},
                        {kBandCrossData, &crossData}};
    // Only the band's address is used: the fake hook tells its type.
    int bandStorage = 0;
    const auto* band = reinterpret_cast<const TrgBand*>(&bandStorage);
    // The const_cast is needed only because CurrentBand is declared non-const. The fake hook never
    // dereferences the band.
    Engine().CurrentBand = const_cast<TrgBand*>(band);
    Engine().CurrentPage = &page;
    // detailData, over customers, is the fallback that the band types not listed in the table use.
    report.SetDataset(&detailData);

    // Band types are grouped by the first band whose dataset they take. 0, 2, 6, 16 and 17 take
    // master (orders); 8 and 9 take detail (customers); 11 and 12 take subdetail (table1); 19 and
    // 20 take cross (dotted).
    const std::vector<std::pair<int, DatabaseDataSetComponent*>> expected = {
        {0, orders},    {2, orders},    {6, orders},     {16, orders}, {17, orders},
        {8, customers}, {9, customers}, {11, table1},    {12, table1}, {19, dotted},
        {20, dotted},   {7, customers}, {21, customers},  // other types keep the report's Dataset
    };
    for (const auto& [type, dataset] : expected) {
        SCOPED_TRACE(type);
        bands.types[band] = type;
        EXPECT_EQ(CurrentDataSource(), dataset);
    }

    // The page has no band of the level: none. A dialog page: the report's Dataset.
    bands.types[band] = 5;
    bands.firstBands.erase(kBandMasterData);
    EXPECT_EQ(CurrentDataSource(), nullptr);
    // On a dialog page the hook is not consulted, so the report's Dataset (customers) is returned.
    page.PageType = ptDialog;
    EXPECT_EQ(CurrentDataSource(), customers);

    SetBandDatasetHook(nullptr);
    Engine().CurrentBand = nullptr;
    Engine().CurrentPage = nullptr;
}

TEST_F(FieldAccessTest, FieldValuesWithNullsAndConversions) {
    db::DbDataset& dataset = orders->Dataset();
    dataset.Open();
    // The lambda reads the current record of the open orders dataset.
    const auto value = [&](const char* field) { return FieldValue(dataset.FieldByName(field)); };

    // Order 10: every field has a value.
    EXPECT_EQ(value("OrderNo"), Value::integer(10));
    EXPECT_EQ(value("Order No"), Value::string("A-10"));
    EXPECT_EQ(value("Amount"), Value::currency(Currency::fromScaled(125000)));
    EXPECT_EQ(value("Weight"), Value::real(1.25));
    EXPECT_EQ(value("Shipped"), Value::boolean(true));
    // A BIGINT value comes back as its text, not as an integer. ToValue does the same in the next
    // test.
    EXPECT_EQ(value("Big"), Value::string("5000000000"));
    EXPECT_EQ(value("OrderDate"), Value::date(db::DbValue::oleDateFrom(2024, 1, 31)));
    // The blob's bytes are returned unchanged, including the NUL and the 0xFF. The explicit length
    // 4 keeps the embedded NUL in the expected string.
    EXPECT_EQ(value("Photo"), Value::string(std::string("\r\n\0\xFF", 4)));

    // Order 11: Nulls by field type.
    dataset.Next();
    // A Null gives a value that depends on the field type: an empty string for text, false for a
    // boolean, and Value::byte(0) for a real or a date.
    EXPECT_EQ(value("Note"), Value::string(""));
    EXPECT_EQ(value("Shipped"), Value::boolean(false));
    EXPECT_EQ(value("Weight"), Value::byte(0));
    EXPECT_EQ(value("OrderDate"), Value::byte(0));
    EXPECT_EQ(value("Big"), Value::string(""));  // display text, even of a Null

    // A display-text handler wins over the value.
    dataset.FieldByName("Amount").SetOnGetText(
        [](const db::DbField&) { return std::string("seven"); });
    // Once a handler is set, its text replaces the stored 125000 currency value.
    EXPECT_EQ(value("Amount"), Value::string("seven"));

    // Read through the engine's data access, a closed dataset is opened first.
    ASSERT_FALSE(customers->Dataset().IsOpen());
    // customers was never opened in this test. Its first record in CustNo order is Acme.
    EXPECT_EQ(Engine().DataAccess->FieldValue(*customers, "Name"), Value::string("Acme"));
}

TEST_F(FieldAccessTest, DatabaseValuesBecomeEngineValues) {
    const std::vector<std::pair<db::DbValue, Value>> cases = {
        {db::DbValue(), Value::null()},
        {db::DbValue::fromBoolean(true), Value::boolean(true)},
        {db::DbValue::fromInteger(-7), Value::integer(-7)},
        {db::DbValue::fromLargeInt(-9000000000), Value::string("-9000000000")},
        {db::DbValue::fromFloat(0.5), Value::real(0.5)},
        {db::DbValue::fromCurrency(15000), Value::currency(Currency::fromScaled(15000))},
        {db::DbValue::fromDate(45000.25), Value::date(45000.25)},
        {db::DbValue::fromString("text"), Value::string("text")},
        {db::DbValue::fromBytes({'a', 0, 'b'}), Value::string(std::string("a\0b", 3))},
    };
    // Each database value maps to the matching engine value. A large integer and raw bytes both
    // become strings.
    for (const auto& [input, expected] : cases) EXPECT_EQ(ToValue(input), expected);
}

TEST_F(FieldAccessTest, BlobsFieldNamesAndTheirFailures) {
    db::DbDataset& dataset = orders->Dataset();
    dataset.Open();
    db::DbField& photo = dataset.FieldByName("Photo");
    EXPECT_TRUE(IsBlobField(photo));
    EXPECT_FALSE(IsBlobField(dataset.FieldByName("Note")));

    std::stringstream stream;
    stream << "xy";
    // The blob is written after the "xy" already in the stream, and the read position stays at the
    // start, ready for reading.
    AssignBlob(photo, stream);
    EXPECT_EQ(stream.tellg(), 0);
    EXPECT_EQ(stream.str(), std::string("xy\r\n\0\xFF", 6));

    std::vector<std::string> lines = {"old"};
    // The old contents are dropped. The bytes \r\n\0\xFF split at the CRLF into an empty first
    // line and a second line of the remaining two bytes.
    AssignBlob(photo, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"", std::string("\0\xFF", 2)}));

    // Display widths by type; unknown for a closed dataset without a field list.
    for (const auto& [field, width] : std::map<std::string, int>{{"Note", 20},
                                                                 {"OrderNo", 11},
                                                                 {"Amount", 10},
                                                                 {"Shipped", 5},
                                                                 {"Big", 15},
                                                                 {"OrderDate", 10},
                                                                 {"Photo", 0},
                                                                 {"Missing", 0}})
        EXPECT_EQ(FieldDisplayWidth(dataset, field), width) << field;
    // customers has not been opened in this test, so it has no field list and the width is 0.
    EXPECT_EQ(FieldDisplayWidth(customers->Dataset(), "Name"), 0);

    std::vector<std::string> names = {"kept"};
    // The list is replaced, not appended to, so "kept" disappears.
    GetFieldNames(customers->Dataset(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"CustNo", "Name"}));
    DatabaseDataSetComponent& broken = addQuery("Broken", "SELECT * FROM NoSuchTable");
    names = {"kept"};
    // When the field names cannot be read (the query names a missing table), the list is left as
    // it was and no exception reaches the caller.
    GetFieldNames(broken.Dataset(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace orvane
