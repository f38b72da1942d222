// Tests of the data dictionary with real datasets: binding variables and names to fields in
// the cache (and not evaluating them again), aliases translated back, bare names against the
// current data source, the designer's dataset, field and band data
// source lists with their aliases and DisabledDatasets, and the clean-up of -1 streams.
#include "engine/core/dictionary/TrgDataDictionary.h"

#include "SalesDatabase.h"
#include "engine/core/format/TrgStream.h"
#include "engine/data/TrgDBDataSet.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

class DictionaryFieldsTest : public testing::SalesDatabaseTest {
protected:
    void SetUp() override {
        SalesDatabaseTest::SetUp();
        Engine().GlobalParser().OnValue = [this](const std::string& name, Value& value) {
            report.LookupValue(name, value);
        };
        orders->Dataset().Open();
    }

    Value lookup(const std::string& name) {
        Value value;
        report.LookupValue(name, value);
        return value;
    }

    TrgDataDictionary& dictionary = report.Dictionary;
};

Value amount(std::int64_t scaled) { return Value::currency(Currency::fromScaled(scaled)); }

TEST_F(DictionaryFieldsTest, VariableIsBoundToItsFieldOnFirstLookup) {
    dictionary.Variables.SetVariable(" Totals", Value::string(""));
    dictionary.Variables.SetVariable("Total", Value::string("Orders.\"Amount\""));
    dictionary.Variables.SetVariable("Twice", Value::string("TOTAL * 2"));

    EXPECT_EQ(lookup("Total"), amount(125000));
    const TrgCacheItem* item = dictionary.FindCacheItem("TOTAL");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->DataSet, orders);
    EXPECT_EQ(item->DataField, "Amount");

    // From now on the field is read directly: an expression that would fail is not evaluated.
    dictionary.Variables.SetVariable("Total", Value::string("(1"));
    orders->Dataset().Next();
    EXPECT_EQ(lookup("Total"), amount(70000));
    EXPECT_EQ(lookup("Twice"), amount(140000));

    // A new build starts with an empty cache.
    dictionary.ClearCache();
    EXPECT_THROW(lookup("Total"), EParserError);
}

TEST_F(DictionaryFieldsTest, NamesThatAreFieldReferencesAndAliases) {
    dictionary.FieldAliases.SetVariable("Orders", Value::string("Sales"));
    dictionary.FieldAliases.SetVariable("Orders.Note", Value::string("Remark"));

    EXPECT_EQ(lookup("Orders.Amount"), amount(125000));
    EXPECT_EQ(lookup("Orders.\"Order No\""), Value::string("A-10"));
    EXPECT_EQ(lookup("Sales.Remark"), Value::string("first"));  // both aliases translated back
    EXPECT_EQ(lookup("SalesForm.Orders.Weight"), Value::real(1.25));
    for (const char* name : {"Orders.Amount", "Orders.\"Order No\"", "Sales.Remark"})
        EXPECT_NE(dictionary.FindCacheItem(name), nullptr) << name;

    // Names that are no fields go on to the rest of the lookup.
    EXPECT_FALSE(dictionary.IsVariable("Orders.Missing"));
    EXPECT_FALSE(dictionary.IsVariable("Nothing.Amount"));
    // A first part that names no form is no field either (object properties such as
    // Memo1.Font.Name are looked up after the dictionary); a component lookup by that name
    // still fails with the missing part.
    EXPECT_FALSE(dictionary.IsVariable("NoForm.Orders.Amount"));
    EXPECT_THROW(FindComponentByName(nullptr, "NoForm.Orders"), EClassNotFound);
}

TEST_F(DictionaryFieldsTest, BareFieldNamesResolveAgainstTheReportsDataset) {
    EXPECT_FALSE(dictionary.IsVariable("Note"));  // no Dataset yet
    TrgDBDataSet main("Main");
    main.SetDataSet(orders);
    report.SetDataset(&main);
    EXPECT_EQ(lookup("NOTE"), Value::string("first"));
    EXPECT_EQ(lookup("\"Order No\""), Value::string("A-10"));
}

TEST_F(DictionaryFieldsTest, ScriptAssignmentToAFieldNameMakesItAVariable) {
    ASSERT_TRUE(dictionary.AssignVariable("Orders.Amount", Value::integer(3)));
    EXPECT_EQ(dictionary.Variables.GetVariable("Orders.Amount"), Value::integer(3));
    // The field binding stays the name's value for the rest of the build.
    EXPECT_EQ(dictionary.GetValue("Orders.Amount"), amount(125000));
}

TEST_F(DictionaryFieldsTest, DestroyedDatasetLeavesTheCache) {
    DatabaseDataSetComponent& query = addQuery("Query1", "SELECT 5 AS Five");
    EXPECT_TRUE(dictionary.IsVariable("Query1.Five"));
    EXPECT_EQ(dictionary.CacheCount(), 1);
    form->RemoveComponent(query).reset();
    EXPECT_EQ(dictionary.CacheCount(), 0);
    EXPECT_EQ(dictionary.GetValue("Query1.Five"), Value::null());
}

TEST_F(DictionaryFieldsTest, DatasetAndFieldListsWithAliases) {
    EXPECT_EQ(dictionary.GetDatasetList(), (std::vector<std::string>{"Customers", "Orders"}));
    dictionary.FieldAliases.SetVariable("Orders", Value::string(""));
    dictionary.FieldAliases.SetVariable("Orders.Weight", Value::string(""));
    dictionary.FieldAliases.SetVariable("Orders.Note", Value::string("Remark"));
    dictionary.FieldAliases.SetVariable("Customers", Value::string("Buyers"));
    addQuery("Unlisted", "SELECT 1 AS One");

    // A dataset with an empty alias is shown under its own name; one without an entry is not.
    EXPECT_EQ(dictionary.GetDatasetList(), (std::vector<std::string>{"Buyers", "Orders"}));
    // A field with an empty alias is hidden.
    EXPECT_EQ(dictionary.GetFieldList("Orders"),
              (std::vector<std::string>{"OrderNo", "CustNo", "Order No", "Amount", "Shipped",
                                        "Remark", "Big", "OrderDate", "Photo"}));
    EXPECT_EQ(dictionary.GetFieldList("Buyers"), (std::vector<std::string>{"CustNo", "Name"}));
    EXPECT_TRUE(dictionary.GetFieldList("Nothing").empty());
}

TEST_F(DictionaryFieldsTest, DisabledDatasetsHideNamesAndPrefixes) {
    for (const char* name : {"Query1", "QueryOrders", "MyQuery", "query2"})
        addQuery(name, "SELECT 1 AS One");
    dictionary.DisabledDatasets = {"Query*", "CUSTOMERS"};
    EXPECT_EQ(dictionary.GetDatasetList(),
              (std::vector<std::string>{"MyQuery", "Orders", "query2"}));
}

TEST_F(DictionaryFieldsTest, BandDatasourceListWithAliases) {
    form->InsertComponent(std::make_unique<TrgDBDataSet>("MasterData"));
    form->InsertComponent(std::make_unique<TrgUserDataset>("Counter"));
    EXPECT_EQ(dictionary.GetBandDatasourceList(),
              (std::vector<std::string>{"Counter", "MasterData"}));
    dictionary.BandDatasources.SetVariable("MasterData", Value::string("Main loop"));
    EXPECT_EQ(dictionary.GetBandDatasourceList(), (std::vector<std::string>{"Main loop"}));
}

TEST_F(DictionaryFieldsTest, OlderStreamKeepsAliasesThatStillResolve) {
    std::string bytes;
    {
        TrgStreamWriter writer;
        writer.WriteI16(-1);
        writer.WriteI32(0);
        writer.WriteI32(3);
        for (const char* name : {"Orders.Amount", "Orders.Gone", "Orders.Note"}) {
            writer.WriteString(name);
            writer.WriteString(std::string(name) == "Orders.Note" ? "Remark" : "");
        }
        writer.WriteI32(0);
        bytes = writer.TakeBytes();
    }
    TrgStreamReader reader(bytes);
    dictionary.LoadFromStream(reader);
    ASSERT_EQ(dictionary.FieldAliases.Count(), 2);
    EXPECT_EQ(dictionary.FieldAliases.GetName(0), "Orders.Amount");
    EXPECT_EQ(dictionary.FieldAliases.GetName(1), "Orders.Note");
}

}  // namespace
}  // namespace orvane
