// Tests of the objects placed on pages as the engine reaches them by name: the defaults of
// each kind, reading and writing properties (any letter case), Flags bits by name, unknown
// names, the property lists (bands: over every band type), the list methods and HIDE/SHOW.
#include "engine/core/model/TrgView.h"

#include "CleanEngineTest.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgControl.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;

// A concrete subclass of the abstract control base, registered as "TrgEditControl" with TrgControl
// as its parent class; the tables use it as the "control" kind.
class TestEditControl : public TrgControl {
public:
    // Built once, as a function-local static, so every call returns the same descriptor and
    // Class() can compare by address; the lambda is the factory the descriptor uses to make new
    // objects of this class.
    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgEditControl", &TrgControl::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestEditControl>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
};

// The non-visual counterpart of TestEditControl; its parent class is TrgNonVisualControl and the
// tables use it as the "nonvisual" kind.
class TestQueryComponent : public TrgNonVisualControl {
public:
    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgQueryComponent", &TrgNonVisualControl::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestQueryComponent>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
};

// One entry of the kind table: the short name the test tables use, and a factory that makes a
// fresh object of that kind.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<TrgView>()> create;
};

// Seven kinds: five built-in views and the two test controls. Tests that loop over every kind go
// through them in this order.
const std::vector<Kind>& allKinds() {
    static const std::vector<Kind> kinds = {
        {"memo", [] { return std::make_unique<TrgMemoView>(); }},
        {"picture", [] { return std::make_unique<TrgPictureView>(); }},
        {"band", [] { return std::make_unique<TrgBandView>(); }},
        {"subreport", [] { return std::make_unique<TrgSubReportView>(); }},
        {"line", [] { return std::make_unique<TrgLineView>(); }},
        {"control", [] { return std::make_unique<TestEditControl>(); }},
        {"nonvisual", [] { return std::make_unique<TestQueryComponent>(); }},
    };
    return kinds;
}

// Linear search by exact name. An unknown name records a test failure and returns nullptr, and the
// callers dereference the result without checking, so the tables may only use names listed in
// allKinds.
std::unique_ptr<TrgView> create(const std::string& kindName) {
    for (const Kind& kind : allKinds()) {
        if (kind.name == kindName) return kind.create();
    }
    ADD_FAILURE() << "no kind " << kindName;
    return nullptr;
}

// Lower-cases the whole name, then upper-cases its first character. For example, "DataField"
// becomes "Datafield" and "Font.Name" becomes "Font.name", a third letter case next to the
// all-lower and all-upper forms.
std::string mixedCase(const std::string& name) {
    std::string result = text::toLower(name);
    if (!result.empty()) result[0] = static_cast<char>(std::toupper(result[0]));
    return result;
}

class TrgViewPropertiesTest : public CleanEngineTest {
protected:
    // Each test starts under English-US settings, which fix the decimal separator that the
    // display-format defaults depend on.
    text::ScopedLocaleSettings locale_{text::LocaleSettings::englishUS()};
};

// Each row lists a kind's own defaults; the loop then also checks the values every kind shares.
// The 0x22E display format is 0x200 plus '.', which is the decimal separator under the fixture's
// English-US settings (the next test shows the separator in the low byte).
TEST_F(TrgViewPropertiesTest, KindsStartWithTheirDefaults) {
    struct Defaults {
        const char* kind;
        std::uint16_t flags;
        std::uint16_t frameTyp;
        std::uint32_t fillColor;
        std::uint32_t displayFormat;
        std::int32_t width;
    };
    const std::vector<Defaults> table = {
        {"memo", 3, 0, 0x1FFFFFFF, 0x22E, 0},       {"picture", 5, 0, 0x1FFFFFFF, 0x22E, 0},
        {"band", 0x30, 0, 0x1FFFFFFF, 0, 0},        {"subreport", 1, 0, 0x1FFFFFFF, 0x22E, 0},
        {"line", 1, 4, 0xFFFFFF, 0x22E, 0},         {"control", 1, 0, 0x8000000F, 0x22E, 0},
        {"nonvisual", 1, 0, 0x8000000F, 0x22E, 28},
    };
    for (const Defaults& d : table) {
        SCOPED_TRACE(d.kind);
        std::unique_ptr<TrgView> view = create(d.kind);
        EXPECT_EQ(view->Flags, d.flags);
        EXPECT_EQ(view->FrameTyp, d.frameTyp);
        EXPECT_EQ(view->FillColor, d.fillColor);
        EXPECT_EQ(view->DisplayFormat, d.displayFormat);
        EXPECT_EQ(view->Width, d.width);
        // Width and Height share the default: 28 for the non-visual kind, 0 for every other kind.
        EXPECT_EQ(view->Height, d.width);
        // Shared by every kind.
        EXPECT_EQ(view->FrameWidth, 1.0f);
        EXPECT_EQ(view->FrameColor, 0u);
        EXPECT_EQ(view->FrameStyle, psSolid);
        EXPECT_NE(view->Visible, 0);
        EXPECT_EQ(view->GapX, 2);
        EXPECT_EQ(view->GapY, 1);
        EXPECT_EQ(view->Restrictions, 0);
        EXPECT_EQ(view->BandAlign, baNone);
        EXPECT_EQ(view->StreamMajor, 0);
        EXPECT_FALSE(view->PageMode);
    }

    // Kind-specific fields are checked on directly built objects, because they are not reachable
    // through the TrgView pointer.
    TrgMemoView memo;
    EXPECT_EQ(memo.Font, (TrgFont{"Arial", 10, 0, 0, 1}));
    EXPECT_EQ(memo.Highlight, (TrgHighlight{fsBold, 0, 0xFFFFFF}));
    EXPECT_EQ(memo.LineSpacing, 2);
    EXPECT_EQ(memo.CharSpacing, 0);
    TrgBandView band;
    EXPECT_EQ(band.Columns, 1);
    EXPECT_EQ(band.ColumnWidth, 200);
    EXPECT_EQ(band.ColumnGap, 20);
    EXPECT_EQ(band.NewColumnAfter, 1);
    TrgPictureView picture;
    EXPECT_TRUE(picture.Picture.IsEmpty());
    EXPECT_EQ(picture.BlobType, btBMP);
}

// The Russian settings override the fixture's English ones only for this scope, so objects built
// here take ',' as the separator: 0x200 + ',' for a memo. A band's default stays 0 whatever the
// locale.
TEST_F(TrgViewPropertiesTest, DisplayFormatCarriesTheLocaleDecimalSeparator) {
    text::ScopedLocaleSettings russian(text::LocaleSettings::russian());
    EXPECT_EQ(TrgMemoView().DisplayFormat, 0x200u + ',');
    EXPECT_EQ(TrgBandView().DisplayFormat, 0u);
}

// One write-then-read case. `read` differs from `written` when the property converts the value to
// its own type.
struct RoundTrip {
    const char* kind;
    const char* name;
    Value written;
    Value read;  // what reading the name then gives
};

// Every row is written with a lower-case name and read back with an upper-case name and with a
// mixed-case name, so name lookup must ignore letter case in both directions.
TEST_F(TrgViewPropertiesTest, WrittenPropertiesReadBackInAnyLetterCase) {
    std::vector<RoundTrip> table;
    // The properties of every object, on every kind.
    for (const Kind& kind : allKinds()) {
        // These properties exist on every kind, and each of them reads back exactly the value
        // written.
        const std::vector<std::pair<const char*, Value>> common = {
            {"Name", Value::string("Thing7")},
            {"Left", Value::integer(40)},
            {"Top", Value::integer(-12)},
            {"Width", Value::integer(300)},
            {"Height", Value::integer(18)},
            {"Flags", Value::integer(0x8001)},
            {"FrameTyp", Value::integer(15)},
            {"FrameWidth", Value::real(2.5)},
            {"FrameColor", Value::integer(0xFF)},
            {"FrameStyle", Value::integer(psDashDot)},
            {"FillColor", Value::integer(0x00FF00)},
            {"Visible", Value::boolean(false)},
            {"GapX", Value::integer(5)},
            {"GapY", Value::integer(6)},
            {"BandAlign", Value::integer(baWidth)},
            {"Tag", Value::string("[Total]")},
            {"Memo", Value::string("first\r\nsecond")},
            {"Stretched", Value::boolean(false)},
            {"DataField", Value::string("Table1.\"Order No\"")},
        };
        for (const auto& [name, value] : common) table.push_back({kind.name, name, value, value});
    }
    // The rows below are kind-specific properties, followed by conversion cases. In the
    // conversions, real 2.5 gives 2 and 3.5 gives 4 (ties go to the even integer), boolean true
    // gives -1, the hex string "$FFFFFFFF" gives -1 as a signed 32-bit value, and Currency 15000
    // reads as "1.5", so currency is counted in ten-thousandths.
    const std::vector<RoundTrip> own = {
        {"memo", "Font.Name", Value::string("Courier New"), Value::string("Courier New")},
        {"memo", "Font.Size", Value::integer(14), Value::integer(14)},
        {"memo", "Font.Color", Value::integer(0x0000FF), Value::integer(0x0000FF)},
        {"memo", "Font.Style", Value::integer(fsItalic | fsUnderline),
         Value::integer(fsItalic | fsUnderline)},
        {"memo", "Alignment", Value::integer(kAlignCenter | kAlignBottom),
         Value::integer(kAlignCenter | kAlignBottom)},
        {"memo", "LineSpacing", Value::integer(7), Value::integer(7)},
        {"memo", "CharSpacing", Value::integer(1), Value::integer(1)},
        {"picture", "BlobType", Value::integer(btICO), Value::integer(btICO)},
        {"band", "ChildBand", Value::string("Child1"), Value::string("Child1")},
        {"band", "Master", Value::string("MasterData1"), Value::string("MasterData1")},
        {"band", "Condition", Value::string("[Orders.Region]"), Value::string("[Orders.Region]")},
        {"band", "DataSource", Value::string("Orders"), Value::string("Orders")},
        {"band", "Columns", Value::integer(3), Value::integer(3)},
        {"band", "ColumnWidth", Value::integer(150), Value::integer(150)},
        {"band", "ColumnGap", Value::integer(10), Value::integer(10)},
        {"band", "NewColumnAfter", Value::integer(4), Value::integer(4)},
        // Values of another kind are converted to the property's.
        {"memo", "Left", Value::string(" 12"), Value::integer(12)},
        {"memo", "Left", Value::real(2.5), Value::integer(2)},  // halves to even
        {"memo", "Left", Value::real(3.5), Value::integer(4)},
        {"memo", "Left", Value::boolean(true), Value::integer(-1)},
        {"memo", "FillColor", Value::string("$FFFFFFFF"), Value::integer(-1)},
        {"memo", "FrameWidth", Value::string("1.5"), Value::real(1.5)},
        {"memo", "FrameWidth", Value::integer(3), Value::real(3.0)},
        {"memo", "Visible", Value::string("FALSE"), Value::boolean(false)},
        {"memo", "Visible", Value::string("false"), Value::boolean(false)},
        {"memo", "Visible", Value::string("0"), Value::boolean(false)},
        {"memo", "Visible", Value::string(""), Value::boolean(false)},
        {"memo", "Visible", Value::string("Yes"), Value::boolean(true)},
        {"memo", "Visible", Value::integer(2), Value::boolean(true)},
        {"memo", "Tag", Value::integer(5), Value::string("5")},
        {"memo", "Tag", Value::real(0.1), Value::string("0.1")},
        {"memo", "Tag", Value::real(1e20), Value::string("1E20")},
        {"memo", "Tag", Value::currency(Currency{15000}), Value::string("1.5")},
        {"memo", "Tag", Value::boolean(true), Value::string("True")},
        {"memo", "Tag", Value::null(), Value::string("")},
        // A memo's text: joined by CR LF, split at any line break.
        {"memo", "Memo", Value::string("a\nb\rc\r\n"), Value::string("a\r\nb\r\nc")},
        {"memo", "Memo", Value::string("a\r\n\r\nb"), Value::string("a\r\n\r\nb")},
        {"memo", "Memo", Value::string(""), Value::string("")},
        {"memo", "DataField", Value::string("Customers.Name"), Value::string("Customers.Name")},
        {"memo", "DataField", Value::string(""), Value::string("")},
    };
    // Kind-specific rows are appended after the common ones, so one loop covers both.
    table.insert(table.end(), own.begin(), own.end());

    // A fresh object for every row keeps one row's write from leaking into the next row's read.
    for (const RoundTrip& row : table) {
        SCOPED_TRACE(std::string(row.kind) + " " + row.name + " <- " + row.written.debugString());
        std::unique_ptr<TrgView> view = create(row.kind);
        view->SetPropValue(text::toLower(row.name), row.written);
        EXPECT_EQ(view->GetPropValue(text::toUpper(row.name)), row.read);
        EXPECT_EQ(view->GetPropValue(mixedCase(row.name)), row.read);
    }
}

// Checks that property writes land in the public fields and that the list-count names read the
// memo's line count.
TEST_F(TrgViewPropertiesTest, PropertiesReachTheFields) {
    TrgMemoView memo;
    memo.SetPropValue("FrameColor", Value::integer(0x123456));
    memo.SetPropValue("Font.Style", Value::integer(fsBold | fsStrikeOut));
    memo.SetPropValue("Visible", Value::boolean(false));
    memo.SetPropValue("Memo", Value::string("one\r\ntwo"));
    EXPECT_EQ(memo.FrameColor, 0x123456u);
    EXPECT_EQ(memo.Font.Style, fsBold | fsStrikeOut);
    EXPECT_EQ(memo.Visible, 0);
    EXPECT_EQ(memo.Memo, (std::vector<std::string>{"one", "two"}));
    // "Memo.Count" and "Lines.Count" both count the lines stored in Memo: two here, after the CR
    // LF split.
    EXPECT_EQ(memo.GetPropValue("Memo.Count"), Value::integer(2));
    EXPECT_EQ(memo.GetPropValue("Lines.Count"), Value::integer(2));

    // DATAFIELD reads the first line and writes exactly one line.
    EXPECT_EQ(memo.GetPropValue("DataField"), Value::string("one"));
    // Writing DataField replaces all the lines with the single written line: two lines become one.
    memo.SetPropValue("DataField", Value::string("[Orders.Total]"));
    EXPECT_EQ(memo.Memo, (std::vector<std::string>{"[Orders.Total]"}));

    // The band keeps its condition and its data source in CustomFormat.
    TrgBandView band;
    // Condition is stored in CustomFormat, and DataSource reads that same field, so here it
    // returns the condition just written.
    band.SetPropValue("Condition", Value::string("[Region]"));
    EXPECT_EQ(band.CustomFormat, "[Region]");
    EXPECT_EQ(band.GetPropValue("DATASOURCE"), Value::string("[Region]"));

    // NAME goes through SetName.
    memo.SetPropValue("name", Value::string("Memo12"));
    EXPECT_EQ(memo.Name(), "Memo12");
}

// Each named flag sets or clears exactly one bit of Flags. Any true value sets the bit, and
// integer 0 clears it.
TEST_F(TrgViewPropertiesTest, FlagsBitsByName) {
    struct FlagCase {
        const char* kind;
        const char* name;
        std::uint16_t bit;
    };
    const std::vector<FlagCase> table = {
        {"memo", "Stretched", 0x01},          {"memo", "WordWrap", 0x02},
        {"memo", "WordBreak", 0x04},          {"memo", "AutoWidth", 0x08},
        {"memo", "TextOnly", 0x10},           {"memo", "Suppress", 0x20},
        {"memo", "HideZeros", 0x40},          {"memo", "Underlines", 0x80},
        {"memo", "RTLReading", 0x100},        {"picture", "Stretched", 0x01},
        {"picture", "Center", 0x02},          {"picture", "KeepAspect", 0x04},
        {"band", "Stretched", 0x01},          {"band", "FormNewPage", 0x02},
        {"band", "PrintIfSubsetEmpty", 0x04}, {"band", "Breaked", 0x08},
        {"band", "OnFirstPage", 0x10},        {"band", "OnLastPage", 0x20},
        {"band", "RepeatHeader", 0x40},       {"band", "PrintChildIfInvisible", 0x80},
        {"line", "Stretched", 0x01},          {"subreport", "Stretched", 0x01},
    };
    for (const FlagCase& c : table) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.name);
        std::unique_ptr<TrgView> view = create(c.kind);
        // Bit 0x8000 is preset, and no row in the table names it, so the checks below prove that
        // the other bits of Flags are kept on both set and clear.
        view->Flags = 0x8000;  // an unrelated bit stays as it is
        view->SetPropValue(c.name, Value::boolean(true));
        EXPECT_EQ(view->Flags, 0x8000 | c.bit);
        EXPECT_EQ(view->GetPropValue(text::toUpper(c.name)), Value::boolean(true));
        view->SetPropValue(text::toLower(c.name), Value::integer(0));
        EXPECT_EQ(view->Flags, 0x8000);
        EXPECT_EQ(view->GetPropValue(c.name), Value::boolean(false));
    }
}

// Reading an unknown name gives Null. Writing one changes no listed property and no Flags bit. The
// table includes names of other kinds, the empty name, a name with a trailing space and an extra
// dotted part.
TEST_F(TrgViewPropertiesTest, UnknownNamesReadNullAndWriteNothing) {
    // Names unknown to the kind: made up, or belonging to another kind.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"memo", "NoSuchProperty"}, {"memo", "Condition"},
        {"memo", "Center"},         {"memo", "EOF"},
        {"picture", "Font.Name"},   {"picture", "Lines.Count"},
        {"picture", "WordWrap"},    {"band", "Alignment"},
        {"band", "BlobType"},       {"line", "Font.Size"},
        {"subreport", "Columns"},   {"control", "Caption"},
        {"nonvisual", ""},          {"memo", "Left "},
        {"memo", "Memo.Count.X"},
    };
    for (const auto& [kindName, name] : table) {
        SCOPED_TRACE(std::string(kindName) + " '" + name + "'");
        std::unique_ptr<TrgView> view = create(kindName);
        EXPECT_EQ(view->GetPropValue(name), Value::null());

        // Snapshots every listed property before the write, so any side effect on a property the
        // kind does have would show up as a difference.
        std::vector<Value> before;
        for (const TrgPropRec& record : view->PropList())
            before.push_back(view->GetPropValue(record.PropName));
        view->SetPropValue(name, Value::integer(1));
        std::vector<Value> after;
        for (const TrgPropRec& record : view->PropList())
            after.push_back(view->GetPropValue(record.PropName));
        EXPECT_EQ(after, before);
        // Flags is compared against a newly created object of the same kind, so the write must
        // have left the defaults untouched.
        EXPECT_EQ(view->Flags, create(kindName)->Flags);
    }
}

// A write whose value cannot be converted throws, and the property keeps its old value.
TEST_F(TrgViewPropertiesTest, BadValuesRaiseAndLeaveThePropertyAsItWas) {
    TrgMemoView memo;
    memo.Left = 7;
    // The exception message quotes the rejected text.
    try {
        memo.SetPropValue("Left", Value::string("abc"));
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'abc' is not a valid integer value");
    }
    // Null converts to neither an integer nor a boolean, and 1e12 does not fit in Left, so each of
    // these writes throws before anything is stored.
    EXPECT_THROW(memo.SetPropValue("Left", Value::null()), EVariantError);
    EXPECT_THROW(memo.SetPropValue("Left", Value::real(1e12)), EConvertError);
    EXPECT_THROW(memo.SetPropValue("Visible", Value::null()), EVariantError);
    EXPECT_THROW(memo.SetPropValue("FrameWidth", Value::string("wide")), EConvertError);
    // Left is still 7 from before the failed writes, and Visible and FrameWidth keep their
    // defaults.
    EXPECT_EQ(memo.Left, 7);
    EXPECT_NE(memo.Visible, 0);
    EXPECT_EQ(memo.FrameWidth, 1.0f);
}

// --- Property lists ---

using PropList = std::vector<std::pair<std::string, std::uint16_t>>;

// Reduces an object's property records to name/type pairs, in list order, for whole-list
// comparison.
PropList listOf(TrgObject& object) {
    PropList list;
    for (const TrgPropRec& record : object.PropList())
        list.emplace_back(record.PropName, record.PropType);
    return list;
}

// `a` is taken by value, so the shared kViewList is copied and never modified.
PropList concat(PropList a, const PropList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shared head of the memo, picture and line lists: 17 records in this exact order, with the
// kind's own records appended after them.
const PropList kViewList = {
    {"Name", 0x101},        {"Left", 0x80},       {"Top", 0x80},       {"Width", 0x80},
    {"Height", 0x80},       {"Flags", 0},         {"FrameTyp", 0x02},  {"FrameWidth", 0x84},
    {"FrameColor", 0x10},   {"FrameStyle", 0x20}, {"FillColor", 0x10}, {"Tag", 0x140},
    {"BandAlign", 0x20},    {"Visible", 0x08},    {"Memo", 0x140},     {"Memo.Count", 0},
    {"Restrictions", 0x40},
};

// Each kind's complete property list must match, in order and with types. The subreport and
// control lists are shorter variants of the shared head, and the non-visual kind lists only Name
// and Restrictions.
TEST_F(TrgViewPropertiesTest, PropertyListsOfTheKinds) {
    const PropList memoOwn = {
        {"Font.Name", 0},        {"Font.Size", 0},    {"Font.Style", 0},
        {"Font.Color", 0},       {"Font", 0x40},      {"Alignment", 0},
        {"DisplayFormat", 0x40}, {"Highlight", 0x40}, {"LineSpacing", 2},
        {"CharSpacing", 2},      {"GapX", 2},         {"GapY", 2},
        {"Stretched", 8},        {"WordWrap", 8},     {"WordBreak", 8},
        {"AutoWidth", 8},        {"TextOnly", 8},     {"Suppress", 8},
        {"HideZeros", 8},        {"Lines.Count", 0},  {"Underlines", 8},
        {"RTLReading", 8},
    };
    const PropList pictureOwn = {{"Picture", 0x40}, {"Stretched", 8},     {"Center", 8},
                                 {"KeepAspect", 8}, {"DataField", 0x141}, {"BlobType", 0x20}};
    const PropList subReport = {{"Name", 0x101},       {"Left", 0x80},   {"Top", 0x80},
                                {"Width", 0x80},       {"Height", 0x80}, {"Flags", 0},
                                {"Visible", 8},        {"Memo", 0x140},  {"Memo.Count", 0},
                                {"Restrictions", 0x40}};
    const PropList control = {{"Name", 0x101},       {"Left", 0x80},   {"Top", 0x80},
                              {"Width", 0x80},       {"Height", 0x80}, {"Visible", 8},
                              {"Restrictions", 0x40}};
    // Bands are left out here because their list depends on the band type; the next test covers
    // them.
    const std::vector<std::pair<const char*, PropList>> table = {
        {"memo", concat(kViewList, memoOwn)},
        {"picture", concat(kViewList, pictureOwn)},
        {"line", concat(kViewList, {{"Stretched", 8}})},
        {"subreport", subReport},
        {"control", control},
        {"nonvisual", {{"Name", 0x101}, {"Restrictions", 0x40}}},
    };
    for (const auto& [kindName, expected] : table) {
        SCOPED_TRACE(kindName);
        std::unique_ptr<TrgView> view = create(kindName);
        EXPECT_EQ(listOf(*view), expected);
    }

    // Enumerated properties carry their choice names, with the integer value of each choice kept
    // in EnumValues at the same index.
    TrgMemoView memo;
    const TrgPropRec* frameStyle = memo.FindProperty("FrameStyle");
    ASSERT_NE(frameStyle, nullptr);
    EXPECT_EQ(frameStyle->EnumNames,
              (std::vector<std::string>{"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                        "psDouble"}));
    EXPECT_EQ(frameStyle->EnumValues.back(), Value::integer(5));
    // FindProperty ignores letter case as well: "bandalign" finds BandAlign.
    const TrgPropRec* bandAlign = memo.FindProperty("bandalign");
    ASSERT_NE(bandAlign, nullptr);
    EXPECT_EQ(bandAlign->EnumNames.size(), 8u);
    EXPECT_EQ(bandAlign->EnumNames[7], "baRest");
    EXPECT_EQ(bandAlign->EnumValues[7], Value::integer(7));
    TrgPictureView picture;
    EXPECT_EQ(picture.FindProperty("BlobType")->EnumNames,
              (std::vector<std::string>{"btBMP", "btJPG", "btICO", "btWMF"}));
}

// Splits on any whitespace, so the trailing spaces in the joined strings below produce no empty
// words.
std::vector<std::string> split(const std::string& words) {
    std::vector<std::string> result;
    std::istringstream in(words);
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// A band's property list is the common head, then records chosen by its FrameTyp, then "EOF".
TEST_F(TrgViewPropertiesTest, BandPropertyListFollowsTheBandType) {
    // Every band list starts with these ten names. The memo text appears here under the name
    // OnBeforePrint, in the place that Memo has on other kinds.
    const std::string head =
        "Name Left Top Width Height Flags Visible OnBeforePrint Memo.Count "
        "Restrictions ";
    const std::string child = "ChildBand PrintChildIfInvisible ";
    const std::string data = "Columns ColumnWidth ColumnGap DataSource ";
    // Indexed by FrameTyp from 0 to 22; the entry is the part between the head and the closing
    // "EOF".
    const std::vector<std::string> byType = {
        /* 0 title */ child + "Stretched FormNewPage Breaked",
        /* 1 summary */ child + "Stretched FormNewPage Breaked",
        /* 2 page header */ child + "Stretched OnFirstPage",
        /* 3 page footer */ "OnFirstPage OnLastPage",
        /* 4 master header */ child + "Stretched Breaked RepeatHeader",
        /* 5 master data */ child + "Stretched FormNewPage PrintIfSubsetEmpty Breaked " + data,
        /* 6 master footer */ child + "Stretched FormNewPage Breaked",
        /* 7 detail header */ child + "Stretched Breaked RepeatHeader",
        /* 8 detail data */ child + "Stretched FormNewPage PrintIfSubsetEmpty Breaked " + data,
        /* 9 detail footer */ child + "Stretched FormNewPage Breaked",
        /* 10 subdetail header */ child + "Stretched Breaked RepeatHeader",
        /* 11 subdetail data */ child + "Stretched FormNewPage Breaked " + data,
        /* 12 subdetail footer */ child + "Stretched FormNewPage Breaked",
        /* 13 overlay */ child,
        /* 14 column header */ child,
        /* 15 column footer */ child,
        /* 16 group header */ child + "Stretched FormNewPage Breaked RepeatHeader Condition Master",
        /* 17 group footer */ child + "Stretched Breaked",
        /* 18 cross header */ child + "Stretched RepeatHeader",
        /* 19 cross data */ child + "DataSource",
        /* 20 cross footer */ child,
        /* 21 child */ child + "Stretched Breaked",
        /* 22 none */ child,
    };
    TrgBandView band;
    // The same band is reused for every type. The test calls DefineProperties after setting
    // FrameTyp and before reading the list.
    for (std::uint16_t type = 0; type < byType.size(); ++type) {
        SCOPED_TRACE("band type " + std::to_string(type));
        band.FrameTyp = type;
        band.DefineProperties();
        std::vector<std::string> names;
        for (const TrgPropRec& record : band.PropList()) names.push_back(record.PropName);
        EXPECT_EQ(names, split(head + byType[type] + " EOF"));
        // Memo is not found by name on a band; its record is listed only as OnBeforePrint, which
        // has the same type 0x140 as Memo on other kinds.
        EXPECT_EQ(band.FindProperty("Memo"), nullptr);  // shown as OnBeforePrint
        EXPECT_EQ(band.FindProperty("OnBeforePrint")->PropType, 0x140);
        // Master and ColumnGap appear only for some band types, so their types are checked only
        // where the list has them.
        if (const TrgPropRec* master = band.FindProperty("Master")) {
            EXPECT_EQ(master->PropType, kPropEnum);
        }
        if (const TrgPropRec* columnGap = band.FindProperty("ColumnGap")) {
            EXPECT_EQ(columnGap->PropType, kPropLength);
        }
    }
}

// The ChildBand and Master choices are built from the bands that are on the same page as the band
// asking.
TEST_F(TrgViewPropertiesTest, BandEnumerationsListTheBandsOfItsPage) {
    TrgPage page(9, 0, 0, -1, 0);
    // Add returns a reference to the stored object, typed as the base class, so it is cast back to
    // reach the band. The page now owns the band.
    auto addBand = [&](const char* name, std::uint16_t type) -> TrgBandView& {
        auto band = std::make_unique<TrgBandView>();
        band->SetName(name);
        band->FrameTyp = type;
        return static_cast<TrgBandView&>(page.Objects.Add(std::move(band)));
    };
    addBand("Title1", kBandReportTitle);
    addBand("Child1", kBandChild);
    addBand("MasterData1", kBandMasterData);
    TrgBandView& group = addBand("GroupHeader1", kBandGroupHeader);
    addBand("DetailData1", kBandDetailData);
    addBand("Child2", kBandChild);
    addBand("SubdetailData1", kBandSubdetailData);
    addBand("CrossData1", kBandCrossData);
    // A memo named like a child band must not appear in the band choices, because only bands
    // count.
    page.Objects.Add(std::make_unique<TrgMemoView>()).SetName("Child3");  // not a band

    // ChildBand offers the child-type bands in page order. Both the names and the values are the
    // band names.
    const TrgPropRec* childBand = group.FindProperty("ChildBand");
    ASSERT_NE(childBand, nullptr);
    EXPECT_EQ(childBand->EnumNames, (std::vector<std::string>{"Child1", "Child2"}));
    EXPECT_EQ(childBand->EnumValues,
              (std::vector<Value>{Value::string("Child1"), Value::string("Child2")}));
    // Master offers the master, detail and subdetail data bands in page order, and leaves out the
    // cross data band.
    const TrgPropRec* master = group.FindProperty("Master");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->EnumNames,
              (std::vector<std::string>{"MasterData1", "DetailData1", "SubdetailData1"}));

    // A band that is not on any page has no bands to offer, so both choice lists are empty.
    TrgBandView loose;  // on no page: no choices
    loose.FrameTyp = kBandGroupHeader;
    EXPECT_TRUE(loose.FindProperty("ChildBand")->EnumNames.empty());
    EXPECT_TRUE(loose.FindProperty("Master")->EnumNames.empty());
}

// --- Methods ---

TEST_F(TrgViewPropertiesTest, ListMethodsWorkOnMemoAndOnATextObjectsLines) {
    // The same sequence runs once through "Memo" and once through "Lines"; for a memo view, both
    // names reach the one Memo field.
    for (const char* list : {"Memo", "Lines"}) {
        SCOPED_TRACE(list);
        const std::string l = list;
        TrgMemoView memo;
        memo.SetName("Memo1");
        // The method argument is evaluated as an expression: "'Total'" stores the text Total,
        // while "42" and "2.5" store the text of their numeric results. Method names ignore letter
        // case.
        memo.DoMethod(text::toUpper(l + ".Add"), Value::string("'Total'"));
        memo.DoMethod(l + ".add", Value::string("42"));
        memo.DoMethod(l + ".ADD", Value::string("2.5"));
        EXPECT_EQ(memo.Memo, (std::vector<std::string>{"Total", "42", "2.5"}));

        // IndexOf ignores letter case, so 'TOTAL' finds "Total" at index 0, and a missing text
        // gives -1.
        EXPECT_EQ(memo.DoMethod(l + ".IndexOf", Value::string("'TOTAL'")), Value::integer(0));
        EXPECT_EQ(memo.DoMethod(l + ".IndexOf", Value::string("42")), Value::integer(1));
        EXPECT_EQ(memo.DoMethod(l + ".IndexOf", Value::string("'missing'")), Value::integer(-1));

        memo.DoMethod("SetIndexProperty", Value::string(text::toLower(l)), Value::integer(1),
                      Value::real(0.5));
        EXPECT_EQ(memo.DoMethod("GETINDEXPROPERTY", Value::string(l), Value::integer(1)),
                  Value::string("0.5"));
        // Another list name is not this list: no result, which is Null.
        EXPECT_EQ(memo.DoMethod("GETINDEXPROPERTY", Value::string("Script"), Value::integer(1)),
                  Value::null());

        // The argument "0" evaluates to index 0, so "Total" is removed, and "0.5" and "2.5"
        // remain.
        memo.DoMethod(l + ".DELETE", Value::string("0"));
        EXPECT_EQ(memo.Memo, (std::vector<std::string>{"0.5", "2.5"}));
        memo.DoMethod(l + ".CLEAR");
        EXPECT_TRUE(memo.Memo.empty());
    }
}

// Each failing call throws before it changes anything, so the two lines survive all five errors.
TEST_F(TrgViewPropertiesTest, ListMethodErrorsChangeNothing) {
    TrgMemoView memo;
    memo.Memo = {"a", "b"};
    // With two lines, index 2 is past the end; the quoted 'x' is a string that does not convert to
    // an index.
    EXPECT_THROW(memo.DoMethod("MEMO.DELETE", Value::string("2")), EListError);
    EXPECT_THROW(memo.DoMethod("MEMO.DELETE", Value::string("'x'")), EConvertError);
    EXPECT_THROW(memo.DoMethod("SETINDEXPROPERTY", Value::string("MEMO"), Value::integer(-1),
                               Value::string("x")),
                 EListError);
    EXPECT_THROW(memo.DoMethod("GETINDEXPROPERTY", Value::string("MEMO"), Value::integer(2)),
                 EListError);
    // An unbalanced bracket fails while the argument is parsed, so nothing is added.
    EXPECT_THROW(memo.DoMethod("MEMO.ADD", Value::string("(1 + 2")), EParserError);
    EXPECT_EQ(memo.Memo, (std::vector<std::string>{"a", "b"}));
}

// MEMO.ADD works on every kind, LINES.ADD only on memo views, and an unknown method is ignored
// without throwing.
TEST_F(TrgViewPropertiesTest, LinesBelongToTextObjectsOnly) {
    for (const Kind& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TrgView> view = kind.create();
        view->DoMethod("MEMO.ADD", Value::string("'via memo'"));
        view->DoMethod("LINES.ADD", Value::string("'via lines'"));
        view->DoMethod("NOSUCHMETHOD", Value::string("'x'"));
        // Only memo views are expected to accept LINES.ADD; every other kind keeps just the line
        // added through MEMO.
        const bool isText = dynamic_cast<TrgMemoView*>(view.get()) != nullptr;
        const std::vector<std::string> expected =
            isText ? std::vector<std::string>{"via memo", "via lines"}
                   : std::vector<std::string>{"via memo"};
        EXPECT_EQ(view->Memo, expected);
    }
}

// HIDE clears Visible and SHOW sets it on every kind; both methods, and an unknown one, return
// Null.
TEST_F(TrgViewPropertiesTest, HideAndShowSetVisible) {
    for (const Kind& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TrgView> view = kind.create();
        // The unknown method between HIDE and the checks must leave Visible cleared.
        EXPECT_EQ(view->DoMethod("hide"), Value::null());
        EXPECT_EQ(view->DoMethod("NoSuchMethod"), Value::null());
        EXPECT_EQ(view->Visible, 0);
        EXPECT_EQ(view->GetPropValue("Visible"), Value::boolean(false));
        view->DoMethod("SHOW");
        EXPECT_EQ(view->GetPropValue("Visible"), Value::boolean(true));
    }
}

// The engine's global constants hold the BlobType values under names looked up in any letter case,
// numbered 0 to 3 in the same order as the BlobType choices.
TEST_F(TrgViewPropertiesTest, PictureConstantsAreDefinedWithTheEngine) {
    TrgVariables& constants = Engine().GlobalConstants();
    EXPECT_EQ(constants.GetVariable("btBMP"), Value::integer(0));
    EXPECT_EQ(constants.GetVariable("btjpg"), Value::integer(1));
    EXPECT_EQ(constants.GetVariable("BTICO"), Value::integer(2));
    EXPECT_EQ(constants.GetVariable("btWMF"), Value::integer(3));
}

}  // namespace
}  // namespace orvane
