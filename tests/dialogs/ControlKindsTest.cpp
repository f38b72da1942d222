// Tests of the ten dialog-page control kinds as the engine reaches them: registration, defaults
// and property lists, access by name in any letter case, stream data through a report file
// (round trip, older versions, damaged records), and the rules of single kinds (the button's
// modal result, the lookup combo box's text, the memo's lines, the date without time).
#include "DialogTestSupport.h"
#include "dialogs/TrgButtonControl.h"
#include "dialogs/TrgComboBoxControl.h"
#include "dialogs/TrgDBLookupControl.h"
#include "dialogs/TrgLabelControl.h"
#include "dialogs/TrgStdControl.h"
#include "engine/core/format/TrgStream.h"
#include "engine/data/DatabaseComponents.h"
#include "engine/expr/EngineErrors.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "platform/text/CaseMapping.h"
#include "tests/support/TemporaryDirectory.h"

#include <QComboBox>
#include <QWidget>

#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::ControlClassNames;
using testing::DialogTest;

// One property of a kind: the value written (empty when only the default is read) and the value
// reading should give.
struct PropertyCase {
    const char* name;
    Value written;
    Value read;  // what reading gives afterwards
};

// Expected facts of one control kind. The tests below compare created and loaded controls against
// these.
struct KindCase {
    const char* className;
    const char* baseName;
    std::int32_t width;  // 0: the kind sizes itself
    std::int32_t height;
    std::vector<const char*> ownListed;  // the kind's entries of the property list, in order
    std::vector<PropertyCase> defaults;  // read from a new control
    std::vector<PropertyCase> writes;    // written by name, read back, kept by a report file
};

// The table is built once as a function-local static. Its order is the kinds' order, and the list
// box case has no writes because its items are added by method in the report file test.
const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        {"TrgLabelControl",
         "Label",
         0,
         0,
         {"Alignment", "AutoSize", "Caption", "WordWrap"},
         {{"Caption", {}, Value::string("Label")}, {"AutoSize", {}, Value::boolean(true)}},
         {{"Alignment", Value::integer(2), Value::integer(2)},
          {"AutoSize", Value::boolean(false), Value::boolean(false)},
          {"Caption", Value::string("Name:"), Value::string("Name:")},
          {"WordWrap", Value::boolean(true), Value::boolean(true)}}},
        {"TrgEditControl",
         "Edit",
         121,
         21,
         {"Text", "ReadOnly"},
         {{"Text", {}, Value::string("Edit")}, {"ReadOnly", {}, Value::boolean(false)}},
         {{"Text", Value::string("Smith"), Value::string("Smith")},
          {"ReadOnly", Value::boolean(true), Value::boolean(true)}}},
        {"TrgMemoControl",
         "Memo",
         185,
         89,
         {"Lines", "Lines.Count", "ReadOnly", "Text"},
         {{"Text", {}, Value::string("Memo")}, {"Lines.Count", {}, Value::integer(1)}},
         {{"Text", Value::string("one\r\ntwo"), Value::string("one\r\ntwo")},
          {"ReadOnly", Value::boolean(true), Value::boolean(true)}}},
        {"TrgButtonControl",
         "Button",
         75,
         25,
         {"Cancel", "Caption", "Default", "ModalResult"},
         {{"Caption", {}, Value::string("Button")}, {"ModalResult", {}, Value::integer(0)}},
         {{"Caption", Value::string("OK"), Value::string("OK")},
          {"ModalResult", Value::integer(2), Value::integer(2)}}},
        {"TrgCheckBoxControl",
         "CheckBox",
         97,
         17,
         {"Alignment", "Checked", "Caption"},
         {{"Caption", {}, Value::string("CheckBox")}, {"Checked", {}, Value::boolean(false)}},
         {{"Alignment", Value::integer(0), Value::integer(0)},
          {"Checked", Value::boolean(true), Value::boolean(true)},
          {"Caption", Value::string("Totals"), Value::string("Totals")}}},
        {"TrgRadioButtonControl",
         "RadioButton",
         113,
         17,
         {"Alignment", "Checked", "Caption"},
         {{"Caption", {}, Value::string("RadioButton")}, {"Checked", {}, Value::boolean(false)}},
         {{"Alignment", Value::integer(0), Value::integer(0)},
          {"Checked", Value::boolean(true), Value::boolean(true)},
          {"Caption", Value::string("By date"), Value::string("By date")}}},
        {"TrgListBoxControl",
         "ListBox",
         121,
         97,
         {"Items", "ItemIndex", "Items.Count"},
         {{"Items.Count", {}, Value::integer(0)}, {"ItemIndex", {}, Value::integer(-1)}},
         {}},
        {"TrgComboBoxControl",
         "ComboBox",
         145,
         21,
         {"Items", "ItemIndex", "Items.Count", "Style", "Text"},
         {{"Style", {}, Value::integer(0)}, {"Text", {}, Value::string("")}},
         {{"Style", Value::integer(2), Value::integer(2)}}},
        {"TrgDateEditControl",
         "DateEdit",
         145,
         21,
         {"Date", "DateFormat"},
         {{"DateFormat", {}, Value::integer(0)}},
         {{"DateFormat", Value::integer(1), Value::integer(1)}}},
        {"TrgDBLookupControl",
         "DBLookupComboBox",
         145,
         21,
         {"KeyField", "ListField", "ListSource", "Text"},
         {{"ListSource", {}, Value::string("")}},
         {{"KeyField", Value::string("Code"), Value::string("Code")},
          {"ListField", Value::string("City"), Value::string("City")}}},
    };
    return cases;
}

// The entries every visible control lists before its own.
const std::vector<std::string> kStdControlListed = {
    "Name",      "Left",         "Top",        "Width",      "Height",
    "Visible",   "Restrictions", "Color",      "Enabled",    "Font",
    "Font.Name", "Font.Size",    "Font.Style", "Font.Color", "OnClick"};

// Lowercases the name and then capitalises its first character, for example "Font.Name" becomes
// "Font.name". The name must not be empty.
std::string mixedCase(std::string name) {
    std::string result = text::toLower(name);
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

class ControlKindsTest : public DialogTest {};

// The registry is expected to list the kinds in the order of ControlClassNames, so each hint and
// bitmap name is compared by index.
TEST_F(ControlKindsTest, EveryKindIsRegisteredAsADialogControlWithItsHint) {
    const TrgAddInRegistry& registry = Engine().AddInObjects();
    ASSERT_EQ(registry.Count(), static_cast<int>(ControlClassNames().size()));
    const char* hints[] = {"55450", "55451", "55452", "55453", "55454",
                           "55455", "55456", "55457", "55458", "55473"};
    for (int i = 0; i < registry.Count(); ++i) {
        EXPECT_EQ(registry[i].ObjectClass->ClassName(), ControlClassNames()[i]);
        EXPECT_TRUE(registry[i].IsControl);
        EXPECT_EQ(registry[i].ButtonHint, hints[i]);
        // The bitmap name is "RG_" followed by the uppercased class name without its first three
        // characters; for example TrgLabelControl gives RG_LABELCONTROL.
        EXPECT_EQ(registry[i].ButtonBitmap,
                  "RG_" + text::toUpper(std::string(ControlClassNames()[i]).substr(3)));
    }
    // Registering a second time must not add duplicates, and unregistering must empty the
    // registry.
    RegisterDialogControls();  // again: nothing more
    EXPECT_EQ(registry.Count(), 10);
    UnregisterDialogControls();
    EXPECT_EQ(registry.Count(), 0);
}

// For each kind this checks the object kind, base name, button-face fill and size. Kinds with
// width 0 size themselves, so only a positive size is required. The property list must be the
// standard entries followed by the kind's own, in that order.
TEST_F(ControlKindsTest, DefaultsSizesAndPropertyListsOfEveryKind) {
    for (const KindCase& kind : kindCases()) {
        SCOPED_TRACE(kind.className);
        std::unique_ptr<TrgView> view = Create(kind.className);
        ASSERT_NE(dynamic_cast<TrgStdControl*>(view.get()), nullptr);
        EXPECT_EQ(view->ObjectKind, kObjectKindAddIn);
        EXPECT_EQ(view->BaseName(), kind.baseName);
        EXPECT_EQ(view->FillColor, kColorButtonFace);
        if (kind.width > 0) {
            EXPECT_EQ(view->Width, kind.width);
            EXPECT_EQ(view->Height, kind.height);
        } else {
            EXPECT_GT(view->Width, 0);
            EXPECT_GT(view->Height, 0);
        }
        for (const PropertyCase& property : kind.defaults)
            EXPECT_EQ(view->GetPropValue(property.name), property.read) << property.name;

        std::vector<std::string> listed;
        for (const TrgPropRec& record : view->PropList()) listed.push_back(record.PropName);
        std::vector<std::string> expected = kStdControlListed;
        expected.insert(expected.end(), kind.ownListed.begin(), kind.ownListed.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(view->FindProperty("OnClick")->PropType, 0x140);
        EXPECT_EQ(view->FindProperty("Color")->PropType, 0x10);
        EXPECT_EQ(view->FindProperty("Font.Name")->PropType, 0);
    }
}

// Every name is written in mixed case and read back in upper case, which checks that lookups
// ignore letter case. The six standard writes are added to each kind's own.
TEST_F(ControlKindsTest, PropertiesByNameInAnyCaseReachTheWidgetToo) {
    for (const KindCase& kind : kindCases()) {
        SCOPED_TRACE(kind.className);
        std::unique_ptr<TrgView> view = Create(kind.className);
        auto& control = dynamic_cast<TrgStdControl&>(*view);
        std::vector<PropertyCase> writes = kind.writes;
        writes.push_back({"Color", Value::integer(0x00FF00), Value::integer(0x00FF00)});
        writes.push_back({"Enabled", Value::boolean(false), Value::boolean(false)});
        writes.push_back({"Font.Name", Value::string("Courier New"), Value::string("Courier New")});
        writes.push_back({"Font.Size", Value::integer(12), Value::integer(12)});
        writes.push_back({"Font.Style", Value::integer(3), Value::integer(3)});
        writes.push_back({"Font.Color", Value::integer(255), Value::integer(255)});
        for (const PropertyCase& property : writes) {
            // "Font.Style" goes in as "Font.style" and is read as "FONT.STYLE".
            view->SetPropValue(mixedCase(property.name), property.written);
            EXPECT_EQ(view->GetPropValue(text::toUpper(property.name)), property.read)
                << property.name;
        }
        // These checks read the widget itself, not the stored value: Enabled false disables it,
        // and Font.Style 3 shows as both bold and italic.
        EXPECT_FALSE(control.Widget()->isEnabled());
        EXPECT_TRUE(control.Widget()->font().bold());
        EXPECT_TRUE(control.Widget()->font().italic());
        // An unknown name reads as a null value rather than failing.
        EXPECT_TRUE(view->GetPropValue("NoSuchProperty").isNull());
    }
}

TEST_F(ControlKindsTest, EveryKindKeepsItsFieldsThroughAReportFile) {
    TrgReport report;
    TrgPage& page = AddDialogPage(report, "Page1");
    for (const KindCase& kind : kindCases()) {
        // Each control is named after its kind's base name plus "1", so the loop below can find it
        // again in the loaded report.
        TrgView& view = AddControl(page, kind.className, std::string(kind.baseName) + "1");
        for (const PropertyCase& property : kind.writes)
            view.SetPropValue(property.name, property.written);
        view.SetPropValue("Color", Value::integer(0x123456));
        view.SetPropValue("Enabled", Value::boolean(false));
        view.SetPropValue("Font.Name", Value::string("Times New Roman"));
        view.SetPropValue("Font.Style", Value::integer(4));
        view.Script = {"begin", "  Total := 1", "end"};
    }
    auto& list = dynamic_cast<TrgStdControl&>(*page.FindObject("ListBox1"));
    list.DoMethod("ITEMS.ADD", Value::string("'North'"));
    list.DoMethod("ITEMS.ADD", Value::string("'South'"));
    auto& combo = dynamic_cast<TrgComboBoxControl&>(*page.FindObject("ComboBox1"));
    // The items are set on the field directly, in the "display;value" form that the lookup style
    // splits.
    combo.Items = {"Moscow;MOW", "Paris;PAR"};

    TrgStreamWriter saved;
    report.SaveToStream(saved);
    TrgReport loaded;
    TrgStreamReader reader(saved.Bytes());
    loaded.LoadFromStream(reader);
    ASSERT_EQ(loaded.Pages.Count(), 1);
    TrgPage& again = loaded.Pages[0];
    // Exactly one object per kind after loading: none lost and none doubled.
    ASSERT_EQ(again.Objects.Count(), static_cast<int>(kindCases().size()));
    for (const KindCase& kind : kindCases()) {
        SCOPED_TRACE(kind.className);
        TrgView* view = again.FindObject(std::string(kind.baseName) + "1");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ClassName(), kind.className);
        for (const PropertyCase& property : kind.writes)
            EXPECT_EQ(view->GetPropValue(property.name), property.read) << property.name;
        EXPECT_EQ(view->GetPropValue("Color"), Value::integer(0x123456));
        EXPECT_EQ(view->GetPropValue("Enabled"), Value::boolean(false));
        EXPECT_EQ(view->GetPropValue("Font.Name"), Value::string("Times New Roman"));
        EXPECT_EQ(view->GetPropValue("Font.Style"), Value::integer(4));
        EXPECT_EQ(view->Script.size(), 3u);
        // Only the combo box writes its records with minor version 1.
        EXPECT_EQ(view->StreamMinor, std::string(kind.className) == "TrgComboBoxControl" ? 1 : 0);
    }
    // Two items each, whether they were added by method or set on the field.
    EXPECT_EQ(again.FindObject("ListBox1")->GetPropValue("Items.Count"), Value::integer(2));
    EXPECT_EQ(again.FindObject("ComboBox1")->GetPropValue("Items.Count"), Value::integer(2));

    // Saving what was loaded writes the same bytes.
    TrgStreamWriter savedAgain;
    loaded.SaveToStream(savedAgain);
    EXPECT_EQ(savedAgain.Bytes(), saved.Bytes());
}

// Loads `control` from a record of version 2.minor whose own part is `ownPart` (after the
// colour, the enabled byte and the font).
void loadRecord(TrgStdControl& control, std::uint8_t minor, const std::string& ownPart) {
    // The qualified call writes only the TrgView part of the record, which gives the header bytes.
    // The control's own part is appended by hand below.
    TrgStreamWriter record;
    control.TrgView::SaveToStream(record);
    std::string bytes = record.TakeBytes();
    // The minor version byte follows the name (u16 length, bytes, terminator) and the major.
    const std::size_t minorAt = 2 + control.Name().size() + 1 + 1;
    bytes[minorAt] = static_cast<char>(minor);
    TrgStreamWriter common;
    // The common part in loading order: colour, enabled flag, font. After it comes `ownPart`.
    common.WriteU32(kColorWindow);
    common.WriteBoolean(true);
    common.WriteFont(control.Font);
    bytes += common.Bytes() + ownPart;
    TrgStreamReader reader(bytes);
    control.LoadFromStream(reader);
    // Ending exactly at the end proves the loader read every byte for this minor version and no
    // more.
    EXPECT_TRUE(reader.AtEnd());
}

// Records with minor 0 store the older numbering and must be shifted: 1 becomes 2, 2 becomes 3,
// and 0 stays 0. Records with minor 1 load as written.
TEST_F(ControlKindsTest, ComboBoxStylesOfOlderRecordsAreRenumbered) {
    struct Case {
        std::uint8_t minor;  // major is 2
        bool hasStyleByte;
        std::uint8_t storedStyle;
        std::uint8_t loadedStyle;
    };
    const Case cases[] = {
        {0, true, 1, 2},  // version 20: 0, 1, 2 were csDropDown, csDropDownList, csLookup
        {0, true, 2, 3}, {0, true, 0, 0}, {1, true, 2, 2},  // version 21: as written
        {1, true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "minor " << int(c.minor) << " style " << int(c.storedStyle));
        auto combo = Create("TrgComboBoxControl");
        auto& control = dynamic_cast<TrgComboBoxControl&>(*combo);
        control.SetName("ComboBox1");
        TrgStreamWriter own;
        // The own part is the item list followed by the style byte, which is why two items must
        // load in each case.
        own.WriteStringList({"a", "b"});
        if (c.hasStyleByte) own.WriteByte(c.storedStyle);
        loadRecord(control, c.minor, own.Bytes());
        EXPECT_EQ(control.Style, c.loadedStyle);
        EXPECT_EQ(control.Items.size(), 2u);
    }
}

// Every prefix of a valid saved record, including the empty one, must make loading throw
// EStreamError. This covers all cut points of every kind.
TEST_F(ControlKindsTest, DamagedControlRecordsFailAsStreamErrors) {
    for (const std::string& className : ControlClassNames()) {
        SCOPED_TRACE(className);
        auto original = Create(className);
        original->SetName("Control1");
        TrgStreamWriter saved;
        original->SaveToStream(saved);
        const std::string& bytes = saved.Bytes();
        // Every cut short of the whole record ends in a stream error, never a crash.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            auto damaged = Create(className);
            const std::string cut = bytes.substr(0, length);
            TrgStreamReader reader(cut);
            EXPECT_THROW(damaged->LoadFromStream(reader), EStreamError) << "length " << length;
        }
    }
}

TEST_F(ControlKindsTest, ModalResultMakesTheButtonDefaultOrCancel) {
    auto view = Create("TrgButtonControl");
    // ModalResult 1 sets Default and clears Cancel, and 2 does the opposite.
    view->SetPropValue("MODALRESULT", Value::integer(1));
    EXPECT_EQ(view->GetPropValue("DEFAULT"), Value::boolean(true));
    EXPECT_EQ(view->GetPropValue("CANCEL"), Value::boolean(false));
    view->SetPropValue("MODALRESULT", Value::integer(2));
    EXPECT_EQ(view->GetPropValue("DEFAULT"), Value::boolean(false));
    EXPECT_EQ(view->GetPropValue("CANCEL"), Value::boolean(true));
    // Each can be written on its own too.
    view->SetPropValue("DEFAULT", Value::boolean(true));
    EXPECT_EQ(view->GetPropValue("DEFAULT"), Value::boolean(true));
    EXPECT_EQ(view->GetPropValue("MODALRESULT"), Value::integer(2));
}

// In lookup style an item splits at ';'. The text before it is shown in the widget, and the part
// after it, trimmed, is the Text: "Paris; PAR " gives "Paris" and "PAR".
TEST_F(ControlKindsTest, LookupComboBoxShowsTheDisplayPartAndReadsTheValuePart) {
    auto view = Create("TrgComboBoxControl");
    auto& combo = dynamic_cast<TrgComboBoxControl&>(*view);
    combo.DoMethod("ITEMS.ADD", Value::string("'Moscow;MOW'"));
    combo.DoMethod("ITEMS.ADD", Value::string("'Paris; PAR '"));
    combo.SetPropValue("STYLE", Value::integer(csLookup));
    combo.SetPropValue("ITEMINDEX", Value::integer(1));
    EXPECT_EQ(combo.GetPropValue("TEXT"), Value::string("PAR"));
    EXPECT_EQ(static_cast<QComboBox*>(combo.Widget())->currentText(), QString("Paris"));
    // As a drop-down list the whole item is the text.
    combo.SetPropValue("STYLE", Value::integer(csDropDownList));
    EXPECT_EQ(combo.GetPropValue("TEXT"), Value::string("Paris; PAR "));
    // An index outside the items picks none.
    combo.SetPropValue("ITEMINDEX", Value::integer(5));
    EXPECT_EQ(combo.GetPropValue("ITEMINDEX"), Value::integer(-1));
    EXPECT_EQ(combo.GetPropValue("TEXT"), Value::string(""));
}

TEST_F(ControlKindsTest, MemoLinesByMethodAndByText) {
    auto memo = Create("TrgMemoControl");
    // A new memo starts with one line, its default text "Memo", so one added line makes two,
    // joined with CR LF in Text.
    memo->DoMethod("LINES.ADD", Value::string("'second'"));
    EXPECT_EQ(memo->GetPropValue("LINES.COUNT"), Value::integer(2));
    EXPECT_EQ(memo->GetPropValue("TEXT"), Value::string("Memo\r\nsecond"));
    // IndexOf ignores letter case: 'SECOND' finds "second" at index 1.
    EXPECT_EQ(memo->DoMethod("LINES.INDEXOF", Value::string("'SECOND'")), Value::integer(1));
    EXPECT_EQ(memo->DoMethod("GETINDEXPROPERTY", Value::string("Lines"), Value::integer(0)),
              Value::string("Memo"));
    memo->DoMethod("LINES.CLEAR");
    EXPECT_EQ(memo->GetPropValue("LINES.COUNT"), Value::integer(0));
    EXPECT_THROW(memo->DoMethod("LINES.DELETE", Value::string("0")), EListError);
}

TEST_F(ControlKindsTest, DateIsReadWithoutItsTimeOfDay) {
    auto date = Create("TrgDateEditControl");
    // The .75 fraction is the time of day, which reading drops, leaving the whole day 45000.0.
    date->SetPropValue("DATE", Value::date(45000.75));
    EXPECT_EQ(date->GetPropValue("DATE"), Value::date(45000.0));
    date->SetPropValue("DATE", Value::string("3/1/2024"));  // the locale's order: month first
    EXPECT_EQ(date->GetPropValue("DATE"), Value::date(45352.0));
}

TEST_F(ControlKindsTest, ConstantsAreDefinedWhenTheirKindsAreCreated) {
    TrgVariables& constants = Engine().GlobalConstants();
    // No constant exists before these kinds are created, and creating them defines them globally.
    EXPECT_LT(constants.IndexOf("csLookup"), 0);
    Create("TrgLabelControl");
    Create("TrgComboBoxControl");
    Create("TrgDateEditControl");
    const std::pair<const char*, int> expected[] = {
        {"taLeftJustify", 0},  {"taRightJustify", 1}, {"taCenter", 2}, {"csDropDown", 0},
        {"csDropDownList", 2}, {"csLookup", 3},       {"dfShort", 0},  {"dfLong", 1}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(constants.GetVariable(name), Value::integer(value)) << name;
}

// With AutoSize on by default, a longer caption widens the label. Once AutoSize is off, a set
// width of 40 stays whatever the caption.
TEST_F(ControlKindsTest, LabelTakesItsCaptionsSizeWhenAutoSized) {
    auto view = Create("TrgLabelControl");
    const std::int32_t shortWidth = view->Width;
    view->SetPropValue("CAPTION", Value::string("A much longer caption than before"));
    EXPECT_GT(view->Width, shortWidth);
    view->SetPropValue("AUTOSIZE", Value::boolean(false));
    view->SetPropValue("WIDTH", Value::integer(40));
    view->SetPropValue("CAPTION", Value::string("Another long caption that does not fit"));
    EXPECT_EQ(view->Width, 40);
}

TEST_F(ControlKindsTest, LookupComboBoxListsTheRecordsOfADatasetOfDialogForm) {
    orvane::testing::TemporaryDirectory directory;
    // A SQLite file in a temporary directory. "Mode=Create" is added only to the first connection,
    // which creates the file.
    const std::string source =
        "Provider=SQLite;Data Source=" + (directory.path() / "cities.db").string();
    TrgComponent& form = Engine().DialogForm();
    auto& connection = form.InsertComponent(std::make_unique<DatabaseConnectionComponent>(
        "Connection1", std::make_unique<db::DbConnection>(source + ";Mode=Create")));
    connection.Connection().Open();
    connection.Connection().ExecSQL("CREATE TABLE Cities (Code TEXT, City TEXT)");
    connection.Connection().ExecSQL(
        "INSERT INTO Cities VALUES ('MOW', 'Moscow'), ('PAR', 'Paris')");
    // The dataset is added to DialogForm, the place where the lookup control looks for list
    // sources. The lambda lets the test add a second Query1 after the first is deleted.
    const auto addQuery = [&] {
        auto query = std::make_unique<db::DbQuery>(&connection.Connection());
        query->SetSQLText("SELECT Code, City FROM Cities ORDER BY Code");
        query->Open();
        form.InsertComponent(
            std::make_unique<DatabaseDataSetComponent>("Query1", std::move(query)));
    };
    addQuery();

    auto view = Create("TrgDBLookupControl");
    auto& lookup = dynamic_cast<TrgDBLookupControl&>(*view);
    lookup.SetPropValue("KEYFIELD", Value::string("Code"));
    lookup.SetPropValue("LISTFIELD", Value::string("City"));
    // The name is matched ignoring case and reads back as the component's own name, "Query1".
    lookup.SetPropValue("LISTSOURCE", Value::string("query1"));
    EXPECT_EQ(lookup.GetPropValue("LISTSOURCE"), Value::string("Query1"));
    auto* combo = static_cast<QComboBox*>(lookup.Widget());
    ASSERT_EQ(combo->count(), 2);
    // Items show ListField values in the query's order by Code (MOW, PAR), so index 1 is Paris.
    EXPECT_EQ(combo->itemText(1), QString("Paris"));
    // Text works through KeyField in both directions: writing the key "PAR" selects Paris, and
    // picking Moscow in the widget makes Text read its key "MOW".
    lookup.SetPropValue("TEXT", Value::string("PAR"));
    EXPECT_EQ(combo->currentText(), QString("Paris"));
    combo->setCurrentIndex(0);  // the user picks Moscow
    EXPECT_EQ(lookup.GetPropValue("TEXT"), Value::string("MOW"));

    // The property list offers the datasets of DialogForm and the fields of the list source.
    lookup.DefineProperties();
    EXPECT_EQ(lookup.FindProperty("ListSource")->EnumNames, std::vector<std::string>{"Query1"});
    EXPECT_EQ(lookup.FindProperty("KeyField")->EnumNames,
              (std::vector<std::string>{"Code", "City"}));

    // A component that is no dataset cannot be a list source; a missing name leaves none.
    EXPECT_THROW(lookup.SetPropValue("LISTSOURCE", Value::string("Connection1")), EngineError);
    lookup.SetPropValue("LISTSOURCE", Value::string("Query9"));
    EXPECT_EQ(lookup.GetPropValue("LISTSOURCE"), Value::string(""));
    // The dataset going away leaves the control without a list source, not with a dangling one.
    lookup.SetPropValue("LISTSOURCE", Value::string("Query1"));
    // Deleting the dataset clears the control's link, so Text and items no longer refer to it.
    delete form.FindComponent("Query1");
    EXPECT_EQ(lookup.GetPropValue("LISTSOURCE"), Value::string(""));
    // The name stays: a dataset of that name that comes later is found once the report is whole.
    addQuery();
    // The kept name is looked up again: the new Query1 is linked, and the widget is filled with
    // its two rows.
    lookup.ResolveReferences();
    EXPECT_EQ(lookup.GetPropValue("LISTSOURCE"), Value::string("Query1"));
    EXPECT_EQ(combo->count(), 2);
}

}  // namespace
}  // namespace orvane
