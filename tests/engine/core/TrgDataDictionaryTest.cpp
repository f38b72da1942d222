// Tests of the data dictionary without datasets: its stored forms (current, -1 with its
// clean-up, the previous format, flipped category marking, damaged input, .rgd files, the
// record inside a report file), its value lookup (evaluation, global variables winning, empty
// expressions, script assignments) and its name and list operations. Field binding, the
// designer's dataset and field lists are tested with real datasets in engine_data_tests.
#include "engine/core/dictionary/TrgDataDictionary.h"

#include "ReportFormBytes.h"
#include "ReportFormFixture.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using testing::Bytes;

using Entries = std::vector<std::pair<std::string, Value>>;

Entries entriesOf(const TrgVariables& list) {
    Entries entries;
    for (int i = 0; i < list.Count(); ++i) entries.emplace_back(list.GetName(i), list.GetValue(i));
    return entries;
}

Value text(const char* s) { return Value::string(s); }

class TrgDataDictionaryTest : public testing::ReportFormTest {
protected:
    void load(const std::string& bytes) {
        TrgStreamReader reader(bytes);
        dictionary.LoadFromStream(reader);
    }
    std::string save() const {
        TrgStreamWriter writer;
        dictionary.SaveToStream(writer);
        return writer.TakeBytes();
    }

    TrgDataDictionary dictionary;
};

// The stream starts with the 16-bit mark -2, then three lists (Variables, FieldAliases,
// BandDatasources). Each list is a 32-bit count followed by name/value string pairs. Values are
// written as text, so the integer 5 becomes "5" and null becomes "". Loading then gives strings
// only, which is why "Nothing" comes back as an empty string rather than null.
TEST_F(TrgDataDictionaryTest, SaveWritesTheCurrentFormAndLoadGivesStrings) {
    dictionary.Variables.SetVariable(" Totals", text(""));
    dictionary.Variables.SetVariable("Count", Value::integer(5));
    dictionary.Variables.SetVariable("Nothing", Value::null());
    dictionary.FieldAliases.SetVariable("Table1", text("Orders"));
    dictionary.BandDatasources.SetVariable("Dataset1", text(""));

    // The bytes SaveToStream must produce, built by hand in the order of the lists in the
    // dictionary.
    Bytes expected;
    expected.i16(-2)
        .i32(3)
        .str(" Totals")
        .str("")
        .str("Count")
        .str("5")
        .str("Nothing")
        .str("")
        .i32(1)
        .str("Table1")
        .str("Orders")
        .i32(1)
        .str("Dataset1")
        .str("");
    // ASSERT rather than EXPECT, because the load below reads these same hand-built bytes and only
    // proves the round trip if they equal what save wrote.
    ASSERT_EQ(save(), expected.str());

    TrgDataDictionary loaded;
    TrgStreamReader reader(expected.str());
    loaded.LoadFromStream(reader);
    EXPECT_EQ(entriesOf(loaded.Variables),
              (Entries{{" Totals", text("")}, {"Count", text("5")}, {"Nothing", text("")}}));
    EXPECT_EQ(entriesOf(loaded.FieldAliases), (Entries{{"Table1", text("Orders")}}));
    EXPECT_EQ(entriesOf(loaded.BandDatasources), (Entries{{"Dataset1", text("")}}));
    // The number came back as the text 5, which evaluates to the Double 5.
    EXPECT_EQ(loaded.GetValue("Count"), Value::real(5));
}

// With mark -1 the two entries with empty values (Table1.Amount and Dataset1) are gone after
// loading, while the entries with values stay. With mark -2 all four stay.
TEST_F(TrgDataDictionaryTest, OlderMarkIsCleanedUpAndTheCurrentOneIsNot) {
    // Without data access no alias name resolves to a field any more.
    const auto stream = [](int mark) {
        // Both streams are identical apart from the mark, so any difference in what survives comes
        // from the mark alone.
        Bytes b;
        b.i16(mark)
            .i32(1)
            .str(" Totals")
            .str("")
            .i32(2)
            .str("Table1.Amount")
            .str("")
            .str("Table1")
            .str("Orders")
            .i32(2)
            .str("Dataset1")
            .str("")
            .str("Dataset2")
            .str("Main");
        return b.str();
    };
    load(stream(-1));
    EXPECT_EQ(entriesOf(dictionary.FieldAliases), (Entries{{"Table1", text("Orders")}}));
    EXPECT_EQ(entriesOf(dictionary.BandDatasources), (Entries{{"Dataset2", text("Main")}}));
    // The clean-up leaves Variables alone, so its single category entry is still there.
    EXPECT_EQ(dictionary.Variables.Count(), 1);

    load(stream(-2));
    EXPECT_EQ(dictionary.FieldAliases.Count(), 2);
    EXPECT_EQ(dictionary.BandDatasources.Count(), 2);
}

// When the first stored name has no leading space, every name is flipped: a space is added where
// there was none and removed where there was one, and empty names stay empty. When the first name
// is already a category or empty, nothing changes.
TEST_F(TrgDataDictionaryTest, VariablesMarkedTheOldWayAreFlipped) {
    const struct {
        const char* name;
        std::vector<std::string> stored;
        std::vector<std::string> loaded;
    } cases[] = {
        {"first entry a variable",
         {"Sum", " Totals", "", "Count"},
         {" Sum", "Totals", "", " Count"}},
        {"first entry a category", {" Totals", "Sum"}, {" Totals", "Sum"}},
        {"first entry empty", {"", "Sum"}, {"", "Sum"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b;
        // The count is written as a 32-bit value, and each name is followed by an empty value.
        b.i16(-2).i32(static_cast<std::int64_t>(c.stored.size()));
        for (const std::string& name : c.stored) b.str(name).str("");
        // Empty alias and band lists close the stream so that it loads without error.
        b.i32(0).i32(0);
        load(b.str());
        std::vector<std::string> names;
        for (int i = 0; i < dictionary.Variables.Count(); ++i)
            names.push_back(dictionary.Variables.GetName(i));
        EXPECT_EQ(names, c.loaded);
    }
}

// Records of the previous format become variables named and ordered by the closing list, whose
// leading spaces mark the categories. A name in the list with no matching record, like Lost,
// becomes null. A field reference comes back as the dataset name followed by the field name in
// double quotes.
TEST_F(TrgDataDictionaryTest, PreviousFormatDefinesVariablesByKind) {
    Engine().CurrentStreamVersion = 24;  // its closing list in the current form
    Bytes b;
    b.i32(6)
        .u8(1)
        .i32(0)
        .u8(6)
        .raw("Table1")
        .u8(9)
        .raw("Order No.")
        .u8(5)
        .raw("Order")
        .u8(2)
        .i32(1)
        .u8(0)
        .u8(3)
        .raw("1+2")
        .u8(5)
        .raw("Three")
        .u8(2)
        .i32(8)
        .u8(0)
        .u8(0)
        .u8(5)
        .raw("Pages")
        .u8(2)
        .i32(9)
        .u8(0)
        .u8(0)
        .u8(7)
        .raw("Unknown")
        .u8(7)
        .i32(0)
        .u8(1)
        .raw("x")
        .u8(1)
        .raw("y")
        .u8(5)
        .raw("Other")
        .u8(2)
        .i32(3)
        .u8(0)
        .u8(0)
        .u8(3)
        .raw("NOW")
        .list({"Sales", " Order", " Three", " Pages", " unknown", " Other", " Now", " Lost"});
    // The previous-format branch is reached here through a stream that begins with a 32-bit record
    // count instead of the 16-bit mark.
    load(b.str());
    EXPECT_EQ(entriesOf(dictionary.Variables),
              (Entries{{" Sales", text("")},
                       {"Order", text("Table1.\"Order No.\"")},
                       {"Three", text("1+2")},
                       {"Pages", text("TOTALPAGES")},
                       {"unknown", text("")},  // an index without a special name
                       {"Other", text("")},
                       {"Now", text("TIME")},  // names match ignoring case
                       {"Lost", Value::null()}}));
    // After a successful load no records remain in FieldAliases, even though the previous format
    // collects them there while reading (see the damaged-stream test).
    EXPECT_EQ(dictionary.FieldAliases.Count(), 0);
}

// Every case must throw EStreamError. The expected counts show that loading first empties the
// dictionary, so the "Stale" entries never survive, and that entries read before the failure are
// kept.
TEST_F(TrgDataDictionaryTest, DamagedStreamsThrowAndKeepWhatWasRead) {
    Bytes firstListOnly;
    // The first list is complete (Sum = "1"), but the alias list claims five entries and holds a
    // single string. The expected result is therefore one variable kept and no aliases.
    firstListOnly.i16(-2).i32(1).str("Sum").str("1").i32(5).str("cut");
    Bytes cutInsideAString;
    // The first name of the variable list runs past the end of the stream.
    cutInsideAString.i16(-2).i32(1).i16(40).raw("short");
    Bytes previousCountTooLarge;
    // A previous-format stream whose record count is far larger than the bytes that follow.
    previousCountTooLarge.i32(1000).u8(1);
    Bytes previousShortStringCut;
    // A previous-format record whose short string runs past the end of the stream.
    previousShortStringCut.i32(1).u8(1).i32(0).u8(200).raw("abc");
    Bytes previousWithoutList;
    // A previous-format stream with no records and no closing list.
    previousWithoutList.i32(0);
    // The records read so far stay where they are collected, in FieldAliases.
    Bytes previousRecordsWithoutList;
    previousRecordsWithoutList.i32(1).u8(2).i32(1).u8(0).u8(3).raw("1+2").u8(5).raw("Three");

    const struct {
        const char* name;
        std::string bytes;
        int variablesKept;
        int aliasesKept;
    } cases[] = {
        {"empty", "", 0, 0},
        {"mark only", Bytes().i16(-2).str(), 0, 0},
        {"count larger than the stream", Bytes().i16(-2).i32(0x7FFFFFFF).str(), 0, 0},
        {"negative count", Bytes().i16(-1).i32(-5).str(), 0, 0},
        {"second list cut short", firstListOnly.str(), 1, 0},
        {"string cut short", cutInsideAString.str(), 0, 0},
        {"previous format, count too large", previousCountTooLarge.str(), 0, 0},
        {"previous format, short string cut", previousShortStringCut.str(), 0, 0},
        {"previous format, no closing list", previousWithoutList.str(), 0, 0},
        {"previous format, records without the list", previousRecordsWithoutList.str(), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale entries are set again before each case, so every case on its own shows that a
        // failed load still discards what was there before.
        dictionary.Variables.SetVariable("Stale", text("x"));
        dictionary.FieldAliases.SetVariable("Stale", text("x"));
        EXPECT_THROW(load(c.bytes), EStreamError);
        EXPECT_EQ(dictionary.Variables.Count(), c.variablesKept);
        EXPECT_EQ(dictionary.FieldAliases.Count(), c.aliasesKept);
    }
    // The last case leaves its record in FieldAliases under the name " Three" with the expression
    // text. This is the same pair the full previous-format test turns into the variable Three.
    EXPECT_EQ(dictionary.FieldAliases.GetVariable(" Three"), text("1+2"));
}

// Name lookup ignores case, so "PRICE" finds Price. Its text "2 * 3" is evaluated to the Double 6.
// Empty text is returned as an empty string, and a non-text value such as the integer 7 is
// returned unchanged. A global variable wins even when its name differs only in case ("customer"
// against "Customer"). A missing name gives null.
TEST_F(TrgDataDictionaryTest, GetValueEvaluatesExpressionsAndLetsGlobalsWin) {
    dictionary.Variables.SetVariable(" Totals", text(""));
    dictionary.Variables.SetVariable("Price", text("2 * 3"));
    dictionary.Variables.SetVariable("Blank", text(""));
    dictionary.Variables.SetVariable("Fixed", Value::integer(7));
    dictionary.Variables.SetVariable("Customer", text("'Smith'"));
    Engine().GlobalVariables().SetVariable("customer", text("From the host"));

    EXPECT_EQ(dictionary.GetValue("PRICE"), Value::real(6));
    EXPECT_EQ(dictionary.GetValue("Blank"), text(""));
    EXPECT_EQ(dictionary.GetValue("Fixed"), Value::integer(7));
    EXPECT_EQ(dictionary.GetValue("Customer"), text("From the host"));
    EXPECT_EQ(dictionary.GetValue("Missing"), Value::null());

    // Without data access only the variables are names of the dictionary.
    EXPECT_TRUE(dictionary.IsVariable("price"));
    // IsVariable answers only for names in Variables, ignoring case, so a dataset.field reference
    // is not a variable here.
    EXPECT_FALSE(dictionary.IsVariable("Missing"));
    EXPECT_FALSE(dictionary.IsVariable("Table1.Amount"));

    // An expression that does not parse throws EParserError from GetValue instead of giving null.
    dictionary.Variables.SetVariable("Broken", text("(1"));
    EXPECT_THROW(dictionary.GetValue("Broken"), EParserError);
}

// The OnValue hook sends names the parser meets to the report, so "RATE" inside Twice resolves to
// Rate. At first this gives 0.5 * 2 = 1. After AssignVariable stores the integer 4 in Rate, it
// gives 4 * 2 = 8.
TEST_F(TrgDataDictionaryTest, ReportLooksNamesUpInItsOwnDictionaryAndScriptsAssignThere) {
    TrgReport report;
    Engine().CurrentReport = &report;
    Engine().GlobalParser().OnValue = [&report](const std::string& name, Value& value) {
        report.LookupValue(name, value);
    };
    report.Dictionary.Variables.SetVariable("Rate", text("0.5"));
    report.Dictionary.Variables.SetVariable("Twice", text("RATE * 2"));
    Value value;
    report.LookupValue("Twice", value);
    EXPECT_EQ(value, Value::real(1));

    ASSERT_NE(report.DictionaryLookup, nullptr);
    // The assignment finds Rate ignoring case and replaces its text with the integer value.
    EXPECT_TRUE(report.DictionaryLookup->AssignVariable("RATE", Value::integer(4)));
    EXPECT_EQ(report.Dictionary.Variables.GetVariable("Rate"), Value::integer(4));
    report.LookupValue("Twice", value);
    EXPECT_EQ(value, Value::real(8));
    // Assigning an unknown name returns false and adds no entry, so the count stays at two.
    EXPECT_FALSE(report.DictionaryLookup->AssignVariable("Unknown", Value::integer(1)));
    EXPECT_EQ(report.Dictionary.Variables.Count(), 2);
}

// The text is split at the last dot that lies outside double quotes, and the quotes are removed
// from the field part. When there is no such dot, the result is false and both outputs are left as
// they were. "Table1." splits into Table1 and an empty field.
TEST_F(TrgDataDictionaryTest, ExtractFieldNameSplitsAtTheLastDotOutsideQuotes) {
    const struct {
        const char* reference;
        bool splits;
        const char* dataset;
        const char* field;
    } cases[] = {
        {"Table1.Amount", true, "Table1", "Amount"},
        {"Table1.\"Order No\"", true, "Table1", "Order No"},
        {"Table1.\"Order.No\"", true, "Table1", "Order.No"},
        {"Form1.Table1.Amount", true, "Form1.Table1", "Amount"},
        {"\"Order.No\"", false, "kept", "kept"},
        {"Amount", false, "kept", "kept"},
        {"Table1.", true, "Table1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        // "kept" is written first so the cases can show that outputs are left untouched when there
        // is no split.
        std::string dataset = "kept";
        std::string field = "kept";
        EXPECT_EQ(TrgDataDictionary::ExtractFieldName(c.reference, dataset, field), c.splits);
        EXPECT_EQ(dataset, c.dataset);
        EXPECT_EQ(field, c.field);
    }
}

// Lookups in both directions ignore case. A name without an alias comes back unchanged. An alias
// with an empty value counts as absent.
TEST_F(TrgDataDictionaryTest, AliasesTranslateBothWays) {
    dictionary.FieldAliases.SetVariable("Table1", text("Orders"));
    dictionary.FieldAliases.SetVariable("Table1.CUSTNAME", text("Customer name"));
    dictionary.FieldAliases.SetVariable("Table1.AMOUNT", text(""));
    dictionary.BandDatasources.SetVariable("Dataset1", text("Main loop"));
    dictionary.BandDatasources.SetVariable("Dataset2", text(""));

    EXPECT_EQ(dictionary.RealDataSetName("ORDERS"), "Table1");
    EXPECT_EQ(dictionary.RealDataSetName("Unknown"), "Unknown");
    // The alias "Customer name" belongs to the key Table1.CUSTNAME, and only the part after the
    // dot is returned.
    EXPECT_EQ(dictionary.RealFieldName("customer NAME"), "CUSTNAME");
    // The alias Orders belongs to the key Table1, which has no dot, so the whole key is returned.
    EXPECT_EQ(dictionary.RealFieldName("Orders"), "Table1");
    EXPECT_EQ(dictionary.AliasName("table1.custname"), "Customer name");
    EXPECT_EQ(dictionary.AliasName("Table1.AMOUNT"), "Table1.AMOUNT");  // empty alias: absent
    EXPECT_EQ(dictionary.AliasName("Dataset1"), "Main loop");
    EXPECT_EQ(dictionary.AliasName("Dataset2"), "Dataset2");
}

// A name with a leading space starts a category, listed without the space. Each following name
// belongs to it until the next category or an empty name. That is why Stray, which follows the
// empty name, belongs to no category, and " Empty", which comes last, has no variables. Category
// names match ignoring case.
TEST_F(TrgDataDictionaryTest, CategoriesAndTheirVariables) {
    for (const char* name : {" Totals", "Sum", "Count", " Dates", "First", "", "Stray", " Empty"})
        dictionary.Variables.SetVariable(name, text(""));
    EXPECT_EQ(dictionary.GetCategoryList(), (std::vector<std::string>{"Totals", "Dates", "Empty"}));
    EXPECT_EQ(dictionary.GetVariablesList("totals"), (std::vector<std::string>{"Sum", "Count"}));
    EXPECT_EQ(dictionary.GetVariablesList("Dates"), (std::vector<std::string>{"First"}));
    EXPECT_TRUE(dictionary.GetVariablesList("Empty").empty());
    EXPECT_TRUE(dictionary.GetVariablesList("None").empty());
    // Without data access there is nothing to list.
    EXPECT_TRUE(dictionary.GetDatasetList().empty());
    EXPECT_TRUE(dictionary.GetBandDatasourceList().empty());
}

// A .rgd file is one leading byte followed by exactly the bytes SaveToStream writes. A missing
// file, an empty file and a file cut after two bytes all throw EStreamError on load, and saving
// into a directory that does not exist throws as well.
TEST_F(TrgDataDictionaryTest, DictionaryFilesRoundTripAndRefuseDamage) {
    ::orvane::testing::TemporaryDirectory directory("orvane-dictionary");
    const std::string fileName = (directory.path() / "sales.rgd").string();
    dictionary.Variables.SetVariable(" Totals", text(""));
    dictionary.Variables.SetVariable("Sum", text("Table1.\"Amount\""));
    dictionary.FieldAliases.SetVariable("Table1", text("Orders"));
    dictionary.SaveToFile(fileName);

    EXPECT_EQ(testing::readFile(fileName), std::string(1, '\x18') + save());

    TrgDataDictionary loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(entriesOf(loaded.Variables), entriesOf(dictionary.Variables));
    EXPECT_EQ(entriesOf(loaded.FieldAliases), entriesOf(dictionary.FieldAliases));

    // Writes raw content into the temporary directory and returns the full path, for loading
    // damaged files.
    const auto writeFile = [&](const std::string& name, const std::string& content) {
        std::ofstream out((directory.path() / name).string(), std::ios::binary);
        out << content;
        return (directory.path() / name).string();
    };
    EXPECT_THROW(loaded.LoadFromFile((directory.path() / "missing.rgd").string()), EStreamError);
    EXPECT_THROW(loaded.LoadFromFile(writeFile("empty.rgd", "")), EStreamError);
    EXPECT_THROW(loaded.LoadFromFile(writeFile("short.rgd", "\x18\xFE")), EStreamError);
    EXPECT_THROW(dictionary.SaveToFile((directory.path() / "no" / "such.rgd").string()),
                 EStreamError);
}

// The dictionary is written inside a whole report file. All three lists survive the round trip in
// order, and loading shows no message box.
TEST_F(TrgDataDictionaryTest, ReportFileKeepsItsDictionary) {
    TrgReport report;
    report.Pages.Add();
    report.Dictionary.Variables.SetVariable(" Totals", text(""));
    report.Dictionary.Variables.SetVariable("Sum", text("Table1.\"Amount\""));
    report.Dictionary.FieldAliases.SetVariable("Table1", text("Orders"));
    report.Dictionary.BandDatasources.SetVariable("Dataset1", text("Main"));

    TrgReport loaded;
    ReportFormTest::load(loaded, ReportFormTest::save(report));
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(entriesOf(loaded.Dictionary.Variables), entriesOf(report.Dictionary.Variables));
    EXPECT_EQ(entriesOf(loaded.Dictionary.FieldAliases), entriesOf(report.Dictionary.FieldAliases));
    EXPECT_EQ(entriesOf(loaded.Dictionary.BandDatasources),
              entriesOf(report.Dictionary.BandDatasources));
}

}  // namespace
}  // namespace orvane
