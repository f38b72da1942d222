// Tests of the report's name lookup: the order of LookupValue's steps, the letter-case rules,
// the special and position names with the engine state they read, object references
// (Memo1.Left, Page2.Visible, Font.Name), the EvaluatingName guard with the undefined-symbol
// error and the quiet aggregate-collection pass.
#include "engine/core/model/TrgReport.h"

#include "CleanEngineTest.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/scripting/ReportLookupSources.h"
#include "engine/expr/EngineErrors.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;

// A dictionary or field source answering from a fixed table, recording what it was asked.
class TableLookup : public TrgDictionaryLookup, public TrgFieldLookup {
public:
    explicit TableLookup(std::map<std::string, Value> answers) : answers_(std::move(answers)) {}

    bool LookupVariable(const std::string& name, Value& value) override {
        return answer(name, value);
    }
    bool LookupField(const std::string& name, Value& value) override { return answer(name, value); }
    bool AssignVariable(const std::string& name, const Value& value) override {
        const auto found = answers_.find(name);
        if (found == answers_.end()) return false;
        found->second = value;
        return true;
    }

    std::vector<std::string> asked;

private:
    bool answer(const std::string& name, Value& value) {
        asked.push_back(name);
        const auto found = answers_.find(name);
        if (found == answers_.end()) return false;
        value = found->second;
        return true;
    }

    std::map<std::string, Value> answers_;
};

// A report with two pages: Page1 holds the text object Memo1 (the current object) and the
// picture Picture1, Page2 holds Line1. The report is the engine's current report.
class ReportLookupTest : public CleanEngineTest {
protected:
    void SetUp() override {
        CleanEngineTest::SetUp();
        TrgPage& page1 = report.Pages.Add();
        page1.Name = "Page1";
        page1.ColumnCount = 2;
        memo = &add<TrgMemoView>(page1, "Memo1");
        memo->Left = 40;
        memo->Width = 120;
        picture = &add<TrgPictureView>(page1, "Picture1");
        picture->Left = 7;
        picture->Width = 55;
        TrgPage& page2 = report.Pages.Add();
        page2.Name = "Page2";
        page2.Visible = false;
        add<TrgLineView>(page2, "Line1").Top = 300;

        Engine().CurrentReport = &report;
        Engine().CurrentPage = &page1;
        Engine().CurrentView = memo;
    }

    template <class View>
    View& add(TrgPage& page, const std::string& name) {
        auto& view = static_cast<View&>(page.Objects.Add(std::make_unique<View>()));
        view.SetName(name);
        return view;
    }

    Value lookup(const std::string& name) {
        Value value = Value::string("stale");
        report.LookupValue(name, value);
        return value;
    }
    Value runtimeLookup(const std::string& name) {
        Value value;
        report.LookupRuntimeValue(name, value);
        return value;
    }

    TrgReport report;
    TrgMemoView* memo = nullptr;
    TrgPictureView* picture = nullptr;
};

TEST_F(ReportLookupTest, OnGetValueAnswersFirstUnlessItLeavesEmpty) {
    Engine().GlobalVariables().SetVariable("Total", Value::integer(1));
    std::vector<std::string> asked;
    report.OnGetValue = [&](const std::string& name, Value& value) {
        asked.push_back(name);
        EXPECT_TRUE(value.isEmpty());  // the lookup hands in an Empty result
        if (name == "Total" || name == "PAGE#") value = Value::string("from host");
    };
    EXPECT_EQ(lookup("Total"), Value::string("from host"));
    EXPECT_EQ(lookup("PAGE#"), Value::string("from host"));
    EXPECT_EQ(lookup("TOTAL"), Value::integer(1));  // left Empty: the lookup goes on
    EXPECT_EQ(asked, (std::vector<std::string>{"Total", "PAGE#", "TOTAL"}));
}

TEST_F(ReportLookupTest, ExceptionsOfTheEventPassThroughUnchanged) {
    report.OnGetValue = [](const std::string&, Value&) { throw std::logic_error("host failed"); };
    EXPECT_THROW(
        {
            try {
                lookup("Total");
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "host failed");
                throw;
            }
        },
        std::logic_error);
}

TEST_F(ReportLookupTest, DictionaryThenFieldsComeBeforeSpecialNamesAndGlobals) {
    TableLookup dictionary({{"PAGE#", Value::string("dictionary page")}, {"Total", Value::null()}});
    TableLookup fields({{"Table1.\"Amount\"", Value::currency(Currency{15000})},
                        {"PAGE#", Value::string("field page")}});
    report.DictionaryLookup = &dictionary;
    report.FieldLookup = &fields;
    Engine().GlobalVariables().SetVariable("Total", Value::integer(7));

    EXPECT_EQ(lookup("PAGE#"), Value::string("dictionary page"));
    EXPECT_EQ(lookup("Total"), Value::null());  // the dictionary's answer stands, even Null
    EXPECT_EQ(lookup("Table1.\"Amount\""), Value::currency(Currency{15000}));
    EXPECT_EQ(fields.asked, (std::vector<std::string>{"Table1.\"Amount\""}));

    EXPECT_EQ(lookup("LEFT"), Value::integer(40));  // neither knows it: on to the object
    EXPECT_EQ(dictionary.asked.back(), "LEFT");
    EXPECT_EQ(fields.asked.back(), "LEFT");
}

// Special names before global variables, global variables before object properties,
// properties before constants; special names match only in exact case, the rest in any case.
TEST_F(ReportLookupTest, StepsResolveInTheirFixedOrder) {
    EngineContext& engine = Engine();
    engine.PageNo = 4;
    engine.GlobalVariables().SetVariable("page#", Value::string("global page"));
    engine.GlobalVariables().SetVariable("Width", Value::string("global width"));
    engine.GlobalConstants().SetVariable("Left", Value::integer(-1));
    engine.GlobalConstants().SetVariable("clTest", Value::integer(255));

    struct Case {
        const char* name;
        Value expected;
    };
    const Case cases[] = {
        {"PAGE#", Value::integer(5)},              // special name
        {"Page#", Value::string("global page")},   // not exact case: a global
        {"WIDTH", Value::string("global width")},  // global before the property
        {"LEFT", Value::integer(40)},              // property before the constant
        {"left", Value::integer(40)},              // properties in any case
        {"CLTEST", Value::integer(255)},           // constants in any case
        {"VALUE", Value()},                        // CurrentValue, still Empty
    };
    for (const Case& c : cases) EXPECT_EQ(lookup(c.name), c.expected) << c.name;
}

TEST_F(ReportLookupTest, HostValueIsFoundInAnyCase) {
    Engine().GlobalVariables().SetVariable("Total", Value::string("12.50"));
    for (const char* name : {"TOTAL", "total", "Total"})
        EXPECT_EQ(lookup(name), Value::string("12.50")) << name;
    // A global that holds Null is still the global's answer, not a miss.
    Engine().GlobalVariables().SetVariable("Nothing", Value::null());
    EXPECT_EQ(lookup("NOTHING"), Value::null());
}

TEST_F(ReportLookupTest, SpecialNamesReadTheEngineState) {
    EngineContext& engine = Engine();
    engine.CurrentValue = Value::real(2.5);
    engine.PageNo = 0;
    engine.BuildDate = DateTime{46000.0};
    engine.BuildTime = DateTime{0.75};
    engine.LineNo = 3;
    engine.LineThrough = 17;
    engine.Position().CrossColumn = 2;
    engine.Position().RecordCounter = 9;
    engine.TotalPages = 12;
    engine.CurrentView = picture;

    struct Case {
        const char* name;
        Value expected;
    };
    const Case cases[] = {
        {"VALUE", Value::real(2.5)},        {"PAGE#", Value::integer(1)},
        {"DATE", Value::date(46000.0)},     {"TIME", Value::date(0.75)},
        {"LINE#", Value::integer(3)},       {"LINETHROUGH#", Value::integer(17)},
        {"COLUMN#", Value::integer(2)},     {"CURRENT#", Value::integer(9)},
        {"TOTALPAGES", Value::integer(12)}, {"CALCWIDTH", Value::integer(55)},
    };
    for (const Case& c : cases) EXPECT_EQ(lookup(c.name), c.expected) << c.name;
}

TEST_F(ReportLookupTest, CalcWidthIsZeroWithoutObjectAndTheTextsWidthForATextObject) {
    Engine().CurrentView = nullptr;
    EXPECT_EQ(lookup("CALCWIDTH"), Value::integer(0));

    // The widest line decides; the expanded text counts once there is one.
    Engine().CurrentView = memo;
    memo->Memo = {"Total", "Grand total of the year"};
    const Value designWidth = lookup("CALCWIDTH");
    EXPECT_EQ(designWidth, Value::integer(memo->MeasureWidth({"Grand total of the year"})));
    EXPECT_GT(designWidth.asInteger(), memo->MeasureWidth({"Total"}));
    memo->WorkLines = {"12"};
    EXPECT_EQ(lookup("CALCWIDTH"), Value::integer(memo->MeasureWidth({"12"})));
    EXPECT_LT(lookup("CALCWIDTH").asInteger(), designWidth.asInteger());
}

TEST_F(ReportLookupTest, PositionNamesReadThePageBeingBuilt) {
    EngineContext& engine = Engine();
    engine.Position().CurrentY = 150;
    engine.Position().BottomLimit = 1000;
    struct Case {
        const char* name;
        Value expected;
    };
    const Case cases[] = {
        {"CURY", Value::integer(150)},
        {"FREESPACE", Value::integer(850)},
        {"PAGEHEIGHT", Value::integer(1000)},
        {"FINALPASS", Value::boolean(false)},  // no master report
        {"cury", Value()},                     // exact case only; no such property either
    };
    for (const Case& c : cases) EXPECT_EQ(runtimeLookup(c.name), c.expected) << c.name;

    TrgReport master;
    engine.MasterReport = &master;
    EXPECT_EQ(runtimeLookup("FINALPASS"), Value::boolean(false));
    master.FinalPass = true;
    EXPECT_EQ(runtimeLookup("FINALPASS"), Value::boolean(true));
    EXPECT_EQ(lookup("FINALPASS"), Value::boolean(true));  // through LookupValue's step 5
}

TEST_F(ReportLookupTest, PageWidthIsTheRightEdgeOfTheUsableArea) {
    TrgPage& page = report.Pages[0];
    const TrgPageMetrics& metrics = page.Metrics;
    ASSERT_GT(metrics.SheetWidth, metrics.OffsetX + metrics.PrintWidth);  // A4, virtual printer

    page.Margins.Right = 0;
    EXPECT_EQ(runtimeLookup("PAGEWIDTH"), Value::integer(metrics.OffsetX + metrics.PrintWidth));
    page.Margins.Right = 36;
    EXPECT_EQ(runtimeLookup("PAGEWIDTH"), Value::integer(metrics.SheetWidth - 36));
    page.UseMargins = 0;  // stretched to the printable area: the whole sheet
    EXPECT_EQ(runtimeLookup("PAGEWIDTH"), Value::integer(metrics.SheetWidth));
    Engine().CurrentPage = nullptr;
    EXPECT_EQ(runtimeLookup("PAGEWIDTH"), Value::integer(0));
}

TEST_F(ReportLookupTest, ObjectReferencesReachObjectsPagesAndCompoundProperties) {
    Engine().CurrentView = picture;
    memo->SetPropValue("Font.Name", Value::string("Courier New"));
    struct Case {
        const char* name;
        Value expected;
    };
    const Case cases[] = {
        {"LEFT", Value::integer(7)},         // the current object's own property
        {"Memo1.Left", Value::integer(40)},  // an object by name
        {"MEMO1.LEFT", Value::integer(40)},
        {"Line1.Top", Value::integer(300)},    // on another page
        {"Page1.Columns", Value::integer(2)},  // pages by number
        {"Page2.Visible", Value::boolean(false)},
        {"Page1.Name", Value()},  // a page lists no Name property
        {"page2.visible", Value::boolean(false)},
        {"Memo1.Font.Name", Value::string("Courier New")},  // object part up to the first "."
        {"Memo.Count", Value::integer(0)},  // compound property of the current object
        {"Page3.Name", Value()},            // no third page
        {"Page0.Name", Value()},
        {"Page1x.Name", Value()},  // not a page number
        {"Pages.Name", Value()},   // no object, no property "Pages"
        {"Nobody.Left", Value()},
        {"Memo1.Bogus", Value()},  // the object lacks that property
    };
    for (const Case& c : cases) EXPECT_EQ(runtimeLookup(c.name), c.expected) << c.name;

    // The compound property of a text object, with the text object current.
    Engine().CurrentView = memo;
    EXPECT_EQ(runtimeLookup("Font.Name"), Value::string("Courier New"));
    EXPECT_EQ(lookup("FONT.NAME"), Value::string("Courier New"));
}

TEST_F(ReportLookupTest, ObjectReferencesNeedACurrentReportAndObject) {
    Engine().GlobalConstants().SetVariable("Memo1.Left", Value::integer(-5));
    Engine().CurrentReport = nullptr;
    Engine().CurrentView = nullptr;
    EXPECT_EQ(runtimeLookup("Memo1.Left"), Value::integer(-5));  // only the constant is left
    EXPECT_EQ(runtimeLookup("Page1.Name"), Value());
    EXPECT_EQ(runtimeLookup("LEFT"), Value());
}

TEST_F(ReportLookupTest, UnresolvedNameIsEvaluatedAsAnExpression) {
    EXPECT_EQ(lookup("42"), Value::real(42));  // number literals are Doubles
    EXPECT_EQ(lookup(" 'it''s' "), Value::string("it's"));
    EXPECT_EQ(Engine().EvaluatingName, "");  // cleared on the way out

    // As during a build, the evaluator looks names up through the report. An unknown
    // identifier is evaluated as an expression, whose inner lookup receives the upper-cased
    // name and meets the guard: the error names FOO, and no guard is left behind.
    Engine().GlobalParser().OnValue = [this](const std::string& name, Value& value) {
        report.LookupValue(name, value);
    };
    try {
        lookup("Foo");
        ADD_FAILURE() << "expected EParserError";
    } catch (const EParserError& error) {
        EXPECT_STREQ(error.what(), "Undefined symbol \"FOO\"");
    }
    EXPECT_EQ(Engine().EvaluatingName, "");
    // The bracket [Page#] falls through to the evaluator, which finds PAGE#.
    Engine().PageNo = 4;
    EXPECT_EQ(lookup("Page#"), lookup("PAGE#"));
}

TEST_F(ReportLookupTest, NameBeingEvaluatedIsAnUndefinedSymbol) {
    Engine().EvaluatingName = "FOO";
    try {
        lookup("FOO");
        FAIL() << "expected EParserError";
    } catch (const EParserError& error) {
        EXPECT_STREQ(error.what(), "Undefined symbol \"FOO\"");
    }
    // Only that very name is refused. The guard is one string, not a stack: an evaluation
    // nested inside the one of FOO clears it on its way out instead of restoring FOO.
    EXPECT_EQ(lookup("42"), Value::real(42));
    EXPECT_EQ(Engine().EvaluatingName, "");
}

TEST_F(ReportLookupTest, UndefinedSymbolTextComesFromTheTextLoader) {
    resources::RgLocale().SetHostCallback([](int id) {
        return id == resources::kStrUndefinedSymbol ? std::string("Unbekanntes Symbol")
                                                    : std::string();
    });
    Engine().EvaluatingName = "FOO";
    try {
        lookup("FOO");
        ADD_FAILURE() << "expected EParserError";
    } catch (const EParserError& error) {
        EXPECT_STREQ(error.what(), "Unbekanntes Symbol \"FOO\"");
    }
    resources::RgLocale().ClearHostCallback();
}

TEST_F(ReportLookupTest, AggregateCollectionPassLeavesUndefinedSymbolsEmpty) {
    Engine().CollectingAggregates = true;
    Engine().EvaluatingName = "FOO";
    EXPECT_EQ(lookup("FOO"), Value());
    // Names that resolve still resolve during the pass.
    Engine().GlobalVariables().SetVariable("Total", Value::integer(3));
    EXPECT_EQ(lookup("TOTAL"), Value::integer(3));
}

}  // namespace
}  // namespace orvane
