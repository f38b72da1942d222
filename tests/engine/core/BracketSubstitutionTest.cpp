// BracketSubstitutionTest.cpp: SubstituteExpression as a text object's brackets use it: the
// object's format and a bracket's format suffix, the value found through the report's lookup,
// hide-zeros, CurrentValue left for VALUE, the aggregate-collection pass, the recursion guard
// cleared first, and the errors that reach the caller.
#include "engine/core/scripting/BracketSubstitution.h"

#include "CleanEngineTest.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/DisplayFormats.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using text::LocaleSettings;
using text::ScopedLocaleSettings;

// A report whose page holds Memo1, the current object; the evaluator looks names up through
// the report, as during a build. The locale writes "." for the point and "," for thousands.
class BracketSubstitutionTest : public CleanEngineTest {
protected:
    void SetUp() override {
        CleanEngineTest::SetUp();
        TrgPage& page = report.Pages.Add();
        memo = static_cast<TrgMemoView*>(&page.Objects.Add(std::make_unique<TrgMemoView>()));
        memo->SetName("Memo1");
        EngineContext& engine = Engine();
        engine.CurrentReport = &report;
        engine.CurrentPage = &page;
        engine.CurrentView = memo;
        engine.GlobalParser().OnValue = [this](const std::string& name, Value& value) {
            report.LookupValue(name, value);
        };
        TrgVariables& globals = engine.GlobalVariables();
        globals.SetVariable("Pi", Value::real(3.14159));
        globals.SetVariable("Total", Value::real(1234.5));
        globals.SetVariable("Zero", Value::integer(0));
        globals.SetVariable("ZeroText", Value::string("0"));
        globals.SetVariable("Paid", Value::boolean(true));
        globals.SetVariable("Day", Value::date(45000.0 + 9815.0 / 86400.0));  // 15.03.2023 2:43:35
    }

    ScopedLocaleSettings locale{LocaleSettings::englishUS()};
    TrgReport report;
    TrgMemoView* memo = nullptr;
};

TEST_F(BracketSubstitutionTest, ObjectFormatSuffixesAndHideZeros) {
    const std::uint32_t text = defaultDisplayFormat();
    const std::uint32_t fixed = makeDisplayFormat(kFormatNumber, 1, 2, '.');
    const std::uint32_t custom = makeDisplayFormat(kFormatNumber, kFormatCustom, 2, '.');
    struct Case {
        std::string bracket;
        std::uint32_t displayFormat;
        std::string customFormat;
        bool hideZeros;
        std::string expected;
    };
    const Case cases[] = {
        {"Total", text, "", false, "1234.5"},
        {"Total", makeDisplayFormat(kFormatNumber, 3, 2, '.'), "", false, "1,234.50"},
        {"Total * 2", makeDisplayFormat(kFormatNumber, 1, 0, '.'), "", false, "2469"},
        {"Total", custom, "0.0 'EUR'", false, "1234.5 EUR"},
        // Suffixes override the object's format for their own bracket.
        {"Pi #N10,2", text, "", false, "3,14"},
        {"Pi #10,2", custom, "0", false, "3,14"},
        {"Total #N#,##0.00", text, "", false, "1,234.50"},
        {"Total #N#,##0", text, "", false, "1234,500"},  // the comma is the point: "#.##0"
        {"Paid #BNo;Yes", text, "", false, "Yes"},
        {"Day #Ddd.mm.yyyy", text, "", false, "15.03.2023"},
        {"Day #Thh:nn", text, "", false, "02:43"},
        {"Total #'EUR' 0", custom, "0.0", false, "EUR 1235"},  // other: the object's descriptor
        // Hide zeros: a number equal to 0 shows nothing, text holding "0" is left alone.
        {"Zero", fixed, "", true, ""},
        {"Zero", fixed, "", false, "0.00"},
        {"Zero * 1.5", fixed, "", true, ""},
        {"ZeroText", text, "", true, "0"},
        {"ZeroText", fixed, "", true, "0.00"},
        {"Paid = FALSE #BNo;Yes", text, "", true, ""},  // the Byte 0 of a comparison is a zero
        {"Pi", fixed, "", true, "3.14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bracket);
        memo->DisplayFormat = c.displayFormat;
        memo->CustomFormat = c.customFormat;
        memo->Flags = c.hideZeros ? kMemoHideZeros : 0;
        EXPECT_EQ(SubstituteExpression(c.bracket), c.expected);
    }
}

TEST_F(BracketSubstitutionTest, CurrentValueKeepsTheValueForLaterExpressions) {
    memo->Flags |= kMemoHideZeros;
    EXPECT_EQ(SubstituteExpression("Total #N10,2"), "1234,50");
    EXPECT_EQ(Engine().CurrentValue, Value::real(1234.5));
    EXPECT_EQ(Engine().GlobalParser().Calc("VALUE * 2"), Value::real(2469));
    SubstituteExpression("Zero");
    EXPECT_EQ(Engine().CurrentValue, Value::string(""));  // hidden in CurrentValue as well
}

TEST_F(BracketSubstitutionTest, AggregateCollectionFormatsNothing) {
    Engine().CollectingAggregates = true;
    EXPECT_EQ(SubstituteExpression("Total #N10,2"), "");
    EXPECT_EQ(Engine().CurrentValue, Value::real(1234.5));  // evaluated all the same
    EXPECT_EQ(SubstituteExpression("Nowhere"), "");         // an unknown name stays quiet
}

TEST_F(BracketSubstitutionTest, StaleRecursionGuardIsClearedFirst) {
    Engine().EvaluatingName = "Pi * 2";
    EXPECT_EQ(SubstituteExpression("Pi * 2"), "6.28318");
    EXPECT_EQ(Engine().EvaluatingName, "");
}

TEST_F(BracketSubstitutionTest, WithoutCurrentObjectTheValueShowsAsText) {
    Engine().CurrentView = nullptr;
    EXPECT_EQ(SubstituteExpression("Total"), "1234.5");
    EXPECT_EQ(SubstituteExpression("Total #N10,2"), "1234,50");
}

TEST_F(BracketSubstitutionTest, EvaluationAndSuffixErrorsReachTheCaller) {
    try {
        SubstituteExpression("Nowhere");
        ADD_FAILURE() << "expected EParserError";
    } catch (const EParserError& error) {
        EXPECT_STREQ(error.what(), "Undefined symbol \"NOWHERE\"");
    }
    EXPECT_THROW(SubstituteExpression("Pi #N10,"), EConvertError);
}

}  // namespace
}  // namespace orvane
