// StoredFieldsTest.cpp: every field a kind's table marks as stored survives the kind's own
// stream code and the tool's JSON form, for every built-in object kind, the dialog-page
// controls, the add-in objects and both page types. A
// field added to a table but forgotten in LoadFromStream/SaveToStream, or the reverse, fails
// here; so does a field the JSON form cannot carry back.
#include "addins/barcode/TrgBarCodeView.h"
#include "addins/chart/TrgChartView.h"
#include "addins/crosstab/TrgCrossView.h"
#include "addins/ole/TrgOLEView.h"
#include "addins/richtext/TrgRichView.h"
#include "addins/shapes/ShapeObjects.h"
#include "dialogs/DialogControls.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/expr/ValueText.h"
#include "tools/orvane/FieldJson.h"
#include "tools/orvane/JsonReader.h"
#include "tools/orvane/JsonWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace orvane::tool {
namespace {

// Values some fields must take to survive a load: a page's sheet goes through the printer,
// its type decides what it is, its form position is one of two.
const std::map<std::string, std::int64_t> kValidSamples = {
    {"PageType", ptDialog},
    {"PaperSize", kCustomPaperCode},
    {"PaperWidth", 1500},
    {"PaperHeight", 2000},
    {"Orientation", 0},
    {"PaperBin", 0xFFFF},
    {"Position", kPositionDesigned},
    {"BorderStyle", kBorderStyleSizeable},
};

// Collects, in table order, the rows of every field table of the object that carry the
// kFieldStored flag; fillSamples numbers the fields in this same order.
std::vector<const TrgField*> storedRows(const TrgObject& object) {
    std::vector<const TrgField*> rows;
    for (const auto& table : object.FieldTables()) {
        for (const TrgField& row : table) {
            if ((row.Uses & kFieldStored) != 0) rows.push_back(&row);
        }
    }
    return rows;
}

// Gives every stored field a value unlike its default (or the valid sample above).
void fillSamples(TrgObject& object) {
    // n counts the stored rows from 1, so each field's sample differs from the others' and a value
    // read back into the wrong field shows up.
    int n = 0;
    for (const TrgField* row : storedRows(object)) {
        ++n;
        const std::string name(row->Name);
        // A row with no Member pointer is written through its Set accessor with a string; the
        // other rows are written through the typed pointer that Member returns.
        if (row->Member == nullptr) {
            row->Set(object, Value::string("Sample" + std::to_string(n)));
            continue;
        }
        // Member returns a variant of pointers; the generic lambda picks the sample by the
        // pointed-to type: bools are flipped, integers get 20 + n, floats get 0.5 or 2.0, strings
        // carry a double quote the JSON form must escape, and string lists hold an empty middle
        // line.
        std::visit(
            [&](auto member) {
                using P = decltype(member);
                // A monostate holds no pointer to write through, so that field keeps its default.
                if constexpr (!std::is_same_v<P, std::monostate>) {
                    using T = std::remove_pointer_t<P>;
                    // Fields named in kValidSamples take that value instead, because an arbitrary
                    // value would not survive the load; only integral members are set from the
                    // table.
                    if (const auto valid = kValidSamples.find(name); valid != kValidSamples.end()) {
                        if constexpr (std::is_integral_v<T>)
                            *member = static_cast<T>(valid->second);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        *member = !*member;
                    } else if constexpr (std::is_integral_v<T>) {
                        // Small enough for every field's stored width; never the default.
                        T sample = static_cast<T>(20 + n);
                        // Example: the 5th stored row gets 25; if the field already holds 25 it
                        // becomes 26, so a round trip that silently kept the default value cannot
                        // pass.
                        if (sample == *member) ++sample;
                        *member = sample;
                    } else if constexpr (std::is_floating_point_v<T>) {
                        *member = *member == T(0.5) ? T(2.0) : T(0.5);
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        *member = name + " sample \"" + std::to_string(n) + "\"";
                    } else {
                        *member = {name + " first", "", "third line"};
                    }
                }
            },
            row->Member(object));
    }
}

// Every stored field as text, by name.
std::map<std::string, std::string> storedValues(TrgObject& object) {
    // Every stored field becomes text, so values of different types can be compared by name as
    // strings.
    std::map<std::string, std::string> values;
    for (const TrgField* row : storedRows(object)) {
        std::string text;
        if (row->Member == nullptr) {
            // Accessor-only rows are read through GetFieldValue and rendered by valueText.
            text = valueText(GetFieldValue(object, *row));
        } else {
            std::visit(
                [&](auto member) {
                    using P = decltype(member);
                    if constexpr (std::is_same_v<P, std::vector<std::string>*>) {
                        // Each line is ended by "\n", so an empty line still counts: {"a", "",
                        // "b"} gives "a\n\nb\n".
                        for (const std::string& line : *member) text += line + "\n";
                    } else if constexpr (std::is_same_v<P, std::string*>) {
                        text = *member;
                    } else if constexpr (!std::is_same_v<P, std::monostate>) {
                        std::ostringstream out;
                        // Unary plus promotes byte-sized integers so they print as numbers: a
                        // uint8_t holding 21 prints "21", not a control character.
                        out << +*member;
                        text = out.str();
                    }
                },
                row->Member(object));
        }
        values[std::string(row->Name)] = text;
    }
    return values;
}

// Wraps the stored fields in one JSON object; this text both feeds readStoredFields and is
// compared against the JSON written again from the copy.
std::string jsonOf(TrgObject& object) {
    std::ostringstream text;
    JsonWriter json(text);
    json.beginObject();
    writeStoredFields(json, object);
    json.endObject();
    json.finish();
    return text.str();
}

class StoredFields : public ::testing::Test {
protected:
    // Each test runs against a freshly reset engine and finalizes it afterwards.
    void SetUp() override { ResetEngine(); }
    void TearDown() override { FinalizeEngine(); }

    // Both round trips of `source` (filled with samples) into the fresh objects `viaStream` and
    // `viaJson`, checked field by field.
    template <typename Save, typename Load>
    void expectRoundTrips(TrgObject& source, TrgObject& viaStream, TrgObject& viaJson, Save save,
                          Load load) {
        fillSamples(source);
        // Sets the engine's stream version before saving; the load below reads under the same
        // setting.
        Engine().CurrentStreamVersion = kCurrentStreamVersion;
        TrgStreamWriter writer;
        save(writer);  // may set fields such as the record version
        // The expected values are taken only after save, because saving may change fields such as
        // the record version.
        const auto expected = storedValues(source);
        ASSERT_GT(expected.size(), 0u);

        TrgStreamReader reader(writer.Bytes());
        load(reader);
        // AtEnd catches bytes that were written but never read; reading fewer or different fields
        // than were written also shows up as wrong values below.
        EXPECT_TRUE(reader.AtEnd()) << "the stream holds more than the kind reads";
        const auto fromStream = storedValues(viaStream);
        for (const auto& [name, value] : expected)
            EXPECT_EQ(fromStream.at(name), value) << name << " through the stream";

        const std::string json = jsonOf(source);
        readStoredFields(parseJson(json), viaJson);
        const auto fromJson = storedValues(viaJson);
        for (const auto& [name, value] : expected)
            EXPECT_EQ(fromJson.at(name), value) << name << " through JSON " << json;
        // Writing the JSON-loaded copy again must give identical text, so no member is dropped,
        // added or reordered.
        EXPECT_EQ(jsonOf(viaJson), json);
    }
};

// Each of the five built-in kinds is created three times with no class name: one source to fill,
// plus fresh targets for the stream and JSON round trips.
TEST_F(StoredFields, EveryBuiltInKindKeepsEveryStoredField) {
    for (const int kind : {int{kObjectKindMemo}, int{kObjectKindPicture}, int{kObjectKindBand},
                           int{kObjectKindSubReport}, int{kObjectKindLine}}) {
        const auto source = CreateObject(kind, "");
        const auto viaStream = CreateObject(kind, "");
        const auto viaJson = CreateObject(kind, "");
        SCOPED_TRACE(std::string(source->ClassName()));
        expectRoundTrips(
            *source, *viaStream, *viaJson,
            [&](TrgStreamWriter& writer) { source->SaveToStream(writer); },
            [&](TrgStreamReader& reader) { viaStream->LoadFromStream(reader); });
    }
}

// Registers the dialog controls and all seven add-ins, then checks every class the add-in registry
// holds, so a newly registered kind is covered with no change here.
TEST_F(StoredFields, EveryDialogControlKeepsEveryStoredField) {
    RegisterDialogControls();
    RegisterBarcodeObject();
    RegisterShapeObjects();
    RegisterOleObject();
    RegisterCrossObject();
    RegisterRichObject();
    RegisterChartObject();
    const TrgAddInRegistry& kinds = Engine().AddInObjects();
    ASSERT_GT(kinds.Count(), 0);
    for (int i = 0; i < kinds.Count(); ++i) {
        const std::string className(kinds[i].ObjectClass->ClassName());
        SCOPED_TRACE(className);
        const auto source = CreateObject(kObjectKindAddIn, className);
        const auto viaStream = CreateObject(kObjectKindAddIn, className);
        const auto viaJson = CreateObject(kObjectKindAddIn, className);
        expectRoundTrips(
            *source, *viaStream, *viaJson,
            [&](TrgStreamWriter& writer) { source->SaveToStream(writer); },
            [&](TrgStreamReader& reader) { viaStream->LoadFromStream(reader); });
    }
}

// fillSamples sets PageType to ptDialog from kValidSamples; the save lambda then overrides it with
// this loop's type before saving, and expected is read after save, so the report page is tested
// too.
TEST_F(StoredFields, BothPageTypesKeepEveryStoredField) {
    for (const std::uint8_t pageType : {ptReport, ptDialog}) {
        SCOPED_TRACE(static_cast<int>(pageType));
        TrgReport report;
        TrgPage& source = report.Pages.Add();
        TrgPage& viaStream = report.Pages.Add();
        TrgPage& viaJson = report.Pages.Add();
        expectRoundTrips(
            source, viaStream, viaJson,
            [&](TrgStreamWriter& writer) {
                source.PageType = pageType;
                source.SaveToStream(writer);
            },
            [&](TrgStreamReader& reader) { viaStream.LoadFromStream(reader); });
    }
}

// readStoredFields throws JsonInputError, and the message must name the member's path exactly,
// such as Font.Size or Memo[1]; the ranges checked show Flags holds 0 to 65535 and FrameWidth is a
// single-precision real.
TEST_F(StoredFields, JsonOfTheWrongShapeIsRefusedNamingTheMember) {
    const auto memo = CreateObject(kObjectKindMemo, "");
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"Left": "ten"})", "Left: expected an integer"},
        {R"({"Left": 1.5})", "Left: expected an integer"},
        {R"({"Flags": 70000})", "Flags: expected an integer from 0 to 65535"},
        {R"({"FrameWidth": 1e39})",
         "FrameWidth: expected a number a single-precision real can hold"},
        {R"({"Memo": ["a", 1]})", "Memo[1]: expected a string"},
        {R"({"Memo": "a"})", "Memo: expected an array of strings"},
        {R"({"Font": 3})", "Font: expected an object"},
        {R"({"Font": {"Size": null}})", "Font.Size: expected an integer"},
        {R"({"Font": {"Sise": 10}})", "Font.Sise: unknown member"},
        {R"({"Lefft": 10})", "Lefft: unknown member"},
        {R"({"Name": 10})", "Name: expected a string"},
        {R"([])", "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            readStoredFields(parseJson(c.json), *memo);
            // Reached only when the input was accepted without an exception.
            ADD_FAILURE() << "accepted";
        } catch (const JsonInputError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace orvane::tool
