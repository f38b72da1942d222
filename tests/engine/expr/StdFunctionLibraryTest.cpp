// StdFunctionLibraryTest.cpp: every function of the standard library, evaluated through the
// evaluator as an expression would call it, with the input and message boxes answered by
// handlers; and its catalogue entries.
#include "engine/expr/TrgStdFunctionLibrary.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgInstalledFunctions.h"
#include "engine/expr/TrgParser.h"
#include "platform/gui/InputBox.h"
#include "platform/gui/MessageBox.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane {
namespace {

using text::LocaleSettings;
using text::ScopedLocaleSettings;

// An evaluator whose function calls go to the registered libraries, with the standard library
// registered and installed as the libraries' evaluator for the test's duration.
class StdFunctionLibraryTest : public ::testing::Test {
protected:
    // Function calls of parser_ go straight to the registry. The bool that CallLibraries returns
    // is dropped, so a name that no library knows leaves val untouched.
    StdFunctionLibraryTest() {
        parser_.OnFunction = [](const std::string& name, const Value& p1, const Value& p2,
                                const Value& p3, Value& val) {
            FunctionLibraries().CallLibraries(name, p1, p2, p3, val);
        };
        // Installing parser_ as the libraries' evaluator lets library functions evaluate their
        // arguments. It is in place before any test body calls parser_.Calc.
        FunctionLibraries().Evaluator = &parser_;
        RegisterFunctionLibrary<TrgStdFunctionLibrary>();
    }
    ~StdFunctionLibraryTest() override {
        // Undone in reverse. The library leaves the global registry and the evaluator pointer is
        // cleared, because parser_ is destroyed right after this body and the global would
        // otherwise still point at it.
        UnRegisterFunctionLibrary<TrgStdFunctionLibrary>();
        FunctionLibraries().Evaluator = nullptr;
    }

    // The value's debug form, or the error's class and text.
    std::string outcome(const std::string& expression) {
        try {
            // debugString gives kind and value, such as Integer 15, which the case table compares
            // as text.
            return parser_.Calc(expression).debugString();
        } catch (const EngineError& error) {
            // An engine error becomes "<class>: <message>". An empty message still leaves the
            // trailing ": ", as the LENGTH( case expects.
            return std::string(error.className()) + ": " + error.what();
        }
    }

    // Declared before parser_, so the US English locale is set before the evaluator is built and
    // is restored only after it is destroyed. The month names, day names and separators in the
    // cases rely on it.
    ScopedLocaleSettings locale_{LocaleSettings::englishUS()};
    TrgParser parser_;
};

struct FunctionCase {
    const char* expression;
    std::string expected;  // debugString, or "Class: message"
};

TEST_F(StdFunctionLibraryTest, FunctionsGiveTheirResults) {
    // Day 1 is 31 Dec 1899 and day 2 is 1 Jan 1900, as DAYOF(2) and FORMATDATETIME('', 2) show,
    // and the fraction is the time of day: 0.75 is 6:00 pm and 2.5 is noon. In the three-section
    // mask, -5 takes the second section and gives (5.00), while 0.001 rounds to zero and takes the
    // third, giving zero.
    const std::vector<FunctionCase> cases = {
        // Date parts, from a date text and from a day number.
        {"DAYOF('3/15/2024')", "Integer 15"},
        {"MONTHOF('3/15/2024')", "Integer 3"},
        {"YEAROF('3/15/2024')", "Integer 2024"},
        {"DAYOF(2)", "Integer 1"},
        {"yearof(STRTODATE('12/31/1999'))", "Integer 1999"},
        {"DAYOF('no date')",
         "EVariantError: Could not convert variant of type (String) into type (Date)"},
        // Date masks.
        {"FORMATDATETIME('dd.mm.yyyy', '3/5/2024')", "String \"05.03.2024\""},
        {"FORMATDATETIME('dddd d mmmm yy', '3/5/2024')", "String \"Tuesday 5 March 24\""},
        {"FORMATDATETIME('ddd, mmm d', '3/5/2024')", "String \"Tue, Mar 5\""},
        {"FORMATDATETIME('yyyy-mm-dd hh:mm:ss', 2.5)", "String \"1900-01-01 12:00:00\""},
        {"FORMATDATETIME('h:nn am/pm', 0.75)", "String \"6:00 pm\""},
        {"FORMATDATETIME('h:nn a/p', 0.25)", "String \"6:00 a\""},
        {"FORMATDATETIME('m/d/yy \"at\" h', 1.5)", "String \"12/31/99 at 12\""},
        {"FORMATDATETIME('', 2)", "String \"1/1/1900\""},
        // Number masks.
        {"FORMATFLOAT('#,##0.00', 1234.5)", "String \"1,234.50\""},
        {"FORMATFLOAT('#,##0.00', -1234567.891)", "String \"-1,234,567.89\""},
        {"FORMATFLOAT('0.###', 2.5)", "String \"2.5\""},
        {"FORMATFLOAT('##0.', 0)", "String \"0\""},
        {"FORMATFLOAT('##0.##', 12.3456)", "String \"12.35\""},
        {"FORMATFLOAT('0.00', 2.675)", "String \"2.68\""},
        {"FORMATFLOAT('00000', 42)", "String \"00042\""},
        {"FORMATFLOAT('0.00E+00', 1234)", "String \"1.23E+03\""},
        {"FORMATFLOAT('0.0E-0', 0.000125)", "String \"1.3E-4\""},
        {"FORMATFLOAT('0.00;(0.00);''zero''', -5)", "String \"(5.00)\""},
        {"FORMATFLOAT('0.00;(0.00);''zero''', 0.001)", "String \"zero\""},
        {"FORMATFLOAT('0.0', -0.01)", "String \"0.0\""},
        {"FORMATFLOAT('''$''#,##0', 1999.5)", "String \"$2,000\""},
        {"FORMATFLOAT('0.0', 'x')",
         "EVariantError: Could not convert variant of type (String) into type (Double)"},
        // Edit masks: literals inserted, blanks for missing characters.
        {"FORMATTEXT('(999) 000-0000', '5551234567')", "String \"(555) 123-4567\""},
        {"FORMATTEXT('>LL-00', 'ab1')", "String \"AB-1 \""},
        {"FORMATTEXT('00\\-00', '1234')", "String \"12-34\""},
        // Text functions count characters, not bytes.
        {"LENGTH('héllo')", "Integer 5"},
        {"LENGTH('')", "Integer 0"},
        {"LENGTH(12.5)", "Integer 4"},
        {"LOWERCASE('ÀBC Ж')", "String \"àbc ж\""},
        {"UPPERCASE('привет, abc')", "String \"ПРИВЕТ, ABC\""},
        {"NAMECASE('jOHN sMITH')", "String \"John smith\""},
        {"NAMECASE('élan')", "String \"Élan\""},
        {"NAMECASE('')", "String \"\""},
        {"TRIM('  a b  ')", "String \"a b\""},
        {"TRIM('')", "String \"\""},
        {"POS('b', 'abc')", "Integer 2"},
        {"POS('B', 'abc')", "Integer 0"},
        {"POS('ж', 'абвж')", "Integer 4"},
        {"POS('', 'abc')", "Integer 0"},
        // MAXNUM and MINNUM compare by the evaluator's rules and keep the winner's value.
        {"MAXNUM(2, '2')", "String \"2\""},
        {"MAXNUM('10', 9)", "String \"10\""},
        {"MINNUM('10', 9)", "Double 9"},
        {"MINNUM(1, 2)", "Double 1"},
        {"MAXNUM('a', 1)",
         "EVariantError: Could not convert variant of type (String) into type (Double)"},
        // Aggregates outside a build yield the String 0.
        {"SUM(1)", "String \"0\""},
        {"COUNT(MasterData1)", "String \"0\""},
        // Arguments are evaluated: errors of the argument pass through.
        {"LENGTH(", "EParserError: "},
    };
    // The expression is streamed with each failure, so a broken case names itself while the other
    // cases still run.
    for (const FunctionCase& c : cases)
        EXPECT_EQ(outcome(c.expression), c.expected) << c.expression;
}

TEST_F(StdFunctionLibraryTest, InputShowsTheInputBoxAndKeepsTheDefaultOnCancel) {
    std::vector<gui::InputBoxRequest> requests;
    // The handler returns whatever answer holds at the moment of the call. Resetting answer to
    // empty below plays the user cancelling.
    std::optional<std::string> answer = "Ann";
    gui::ScopedInputBoxHandler handler([&](const gui::InputBoxRequest& request) {
        requests.push_back(request);
        return answer;
    });
    EXPECT_EQ(parser_.Calc("INPUT('Name?', 'Bob')"), Value::string("Ann"));
    answer.reset();
    // On cancel, INPUT returns its second argument, the default text, rather than an empty string.
    EXPECT_EQ(parser_.Calc("INPUT('Name?', 'Bob')"), Value::string("Bob"));
    ASSERT_EQ(requests.size(), 2u);
    // With two arguments, the prompt and the default are filled in and the caption stays empty.
    EXPECT_EQ(requests[0].caption, "");
    EXPECT_EQ(requests[0].prompt, "Name?");
    EXPECT_EQ(requests[0].defaultText, "Bob");
}

TEST_F(StdFunctionLibraryTest, MessageBoxPassesTextTitleAndFlagsAndReturnsTheButton) {
    std::vector<gui::MessageBoxRequest> requests;
    gui::ScopedMessageBoxHandler handler([&](const gui::MessageBoxRequest& request) {
        requests.push_back(request);
        return gui::IDYES;
    });
    // The flags argument is evaluated before the call: 4 + 32 = 36, which is compared with
    // MB_YESNO | MB_ICONQUESTION below. The IDYES from the handler comes back as Integer 6.
    EXPECT_EQ(parser_.Calc("MESSAGEBOX('Go on?', 'Question', 4 + 32)"), Value::integer(6));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, "Go on?");
    EXPECT_EQ(requests[0].caption, "Question");
    EXPECT_EQ(requests[0].flags, gui::MB_YESNO | gui::MB_ICONQUESTION);
}

TEST_F(StdFunctionLibraryTest, ListHoldsTheFunctionsInIndexOrder) {
    // The standard library is found under its class name in the global registry that the fixture
    // filled.
    const TrgFunctionLibrary* library = FunctionLibraries().Find(TrgStdFunctionLibrary::kClassName);
    ASSERT_NE(library, nullptr);
    const std::vector<std::string> expected = {
        "AVG",        "COUNT",      "DAYOF",  "FORMATDATETIME", "FORMATFLOAT",
        "FORMATTEXT", "INPUT",      "LENGTH", "LOWERCASE",      "MAX",
        "MAXNUM",     "MESSAGEBOX", "MIN",    "MINNUM",         "MONTHOF",
        "NAMECASE",   "POS",        "SUM",    "TRIM",           "UPPERCASE",
        "YEAROF"};
    // The comparison covers the whole vector, order included: the 21 names this library answers,
    // listed alphabetically.
    EXPECT_EQ(library->List, expected);
}

TEST_F(StdFunctionLibraryTest, CatalogueDescribesFunctionsAndSpecialNames) {
    const TrgInstalledFunctions& catalogue = InstalledFunctions();
    // The catalogue holds 57 entries, more than the 21 in List, with categories such as Boolean
    // and Math beyond them. AVG comes first and DEC last.
    EXPECT_EQ(catalogue.Count(), 57);
    EXPECT_EQ(catalogue.Items().front().FunName, "AVG");
    EXPECT_EQ(catalogue.Items().back().FunName, "DEC");
    // A description is the call signature, a slash, then the help text.
    EXPECT_EQ(catalogue.GetFunctionDescription("sum"),
              "SUM(<Expression> [,BandName [,1]])/Calculates the sum of <Expression> for "
              "[BandName] row given. If [1] parameter is used, calculates sum for non-visible "
              "rows too.");
    EXPECT_EQ(catalogue.GetFunctionList("Aggregate"),
              (std::vector<std::string>{"AVG", "COUNT", "MAX", "MIN", "SUM"}));
    EXPECT_EQ(catalogue.GetCategoryList(),
              (std::vector<std::string>{"Aggregate", "Boolean", "Date and time", "Interpreter",
                                        "Math", "Other", "String"}));
    // "All functions" is absent from the category list, yet it returns every entry, the same 57 as
    // Count.
    EXPECT_EQ(catalogue.GetFunctionList("All functions").size(), 57u);
}

}  // namespace
}  // namespace orvane
