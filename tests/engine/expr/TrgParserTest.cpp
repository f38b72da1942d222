// TrgParserTest.cpp: the expression evaluator: literals, operators and their priorities, the
// built-in forms, the callbacks, the postfix encoding, the lexical helpers and the errors.
#include "engine/expr/TrgParser.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using text::LocaleSettings;
using text::ScopedLocaleSettings;

// What an expression gives: its value, or the error's class and text.
std::string outcome(TrgParser& parser, const std::string& text) {
    // Only EngineError and its subclasses are caught, so any other exception escapes and fails the
    // test instead of becoming an expected string.
    try {
        return parser.Calc(text).debugString();
    } catch (const EngineError& error) {
        // The class name and the message are joined with ": ", so an error whose message is empty
        // still reads "EParserError: " and can be matched exactly.
        return std::string(error.className()) + ": " + error.what();
    }
}

// Each test gets a fresh fixture, so the locale, the parser and the lookup log start anew for
// every TEST_F.
class TrgParserTest : public ::testing::Test {
protected:
    TrgParserTest() {
        // Names: A=6, B=2, S='abc', N=Null, E=Empty, T=TRUE; any other name is undefined.
        parser_.OnValue = [this](const std::string& name, Value& value) {
            // Each name is logged before it is resolved, in call order, so a test can check which
            // names were evaluated and how often, including names that then throw.
            lookedUp_.push_back(name);
            if (name == "A") value = Value::integer(6);
            else if (name == "B") value = Value::integer(2);
            else if (name == "S" || name == "Mixed Case") value = Value::string("abc");
            else if (name == "N") value = Value::null();
            else if (name == "E") value = Value();
            else if (name == "T") value = Value::boolean(true);
            else throw EParserError("Undefined symbol \"" + name + "\"");
        };
    }

    // This member is declared before parser_, so the English (US) settings are in force before the
    // parser is built and stay in force until after it is destroyed; the decimal-point and date
    // expectations below depend on them.
    ScopedLocaleSettings locale_{LocaleSettings::englishUS()};
    TrgParser parser_;
    // Lists every name passed to OnValue, in order; IfEvaluatesOnlyTheChosenBranch and
    // FunctionsReceiveTheirArgumentTextsUnevaluated read it.
    std::vector<std::string> lookedUp_;
};

// One row of a table-driven test: the input text and the exact string outcome() must give for it.
struct ExpressionCase {
    const char* text;
    std::string expected;  // debugString of the value, or "Class: message"
};

// Every row runs on the shared fixture parser, so all of them see the names A=6, B=2, S='abc',
// N=Null, E=Empty and T=TRUE.
TEST_F(TrgParserTest, ExpressionsGiveTheirValues) {
    const std::vector<ExpressionCase> cases = {
        // literals
        {"", "Byte 0"},
        {"   ", "Byte 0"},
        {"42", "Double 42"},
        {"1.5", "Double 1.5"},
        {"1,5 + 1", "Double 2.5"},
        {".5", "Double 0.5"},
        {"1e3", "Double 1000"},
        {"'It''s'", "String \"It's\""},
        {"''", "String \"\""},
        {"'a;b(c)[d]'", "String \"a;b(c)[d]\""},
        {"true", "Boolean true"},
        {"False", "Boolean false"},
        // priorities and associativity
        {"2+3*4", "Double 14"},
        {"(2+3)*4", "Double 20"},
        {"10-4-3", "Double 3"},
        {"8/2/2", "Double 2"},
        {"2*3 = 6", "Byte 1"},
        {"1 + 1 = 2 + 0", "Byte 1"},
        {"((((1))))", "Double 1"},
        {"-2*3", "Double -6"},
        {"-(2+3)", "Double -5"},
        {"+4", "Double 4"},
        {"NOT 1 = 2", "Byte 0"},  // NOT binds tighter than =: (NOT 1) = 2
        // arithmetic operators
        {"7 / 2", "Double 3.5"},
        {"7 / 0", "Byte 0"},
        {"7 / E", "Byte 0"},
        {"7 MOD 3", "Integer 1"},
        {"-7 mod 3", "Integer -1"},
        {"3 AND 2", "Double 6"},
        {"2 OR 1", "Integer 3"},
        {"A + B", "Integer 8"},
        {"A * B - 1", "Double 11"},  // number literals are Doubles
        {"A * B - B", "Integer 10"},
        {"A / B", "Double 3"},
        {"'10' + 5", "Double 15"},
        {"'10' + '5'", "String \"105\""},
        {"S + '1' = 'abc1'", "Byte 1"},
        {"T OR FALSE", "Boolean true"},
        {"T OR 0", "Integer -1"},  // a Boolean with a Double: bitwise on -1 and 0
        // comparisons give Bytes
        {"1 = 1", "Byte 1"},
        {"1 <> 1", "Byte 0"},
        {"1 < 2", "Byte 1"},
        {"2 > 1", "Byte 1"},
        {"2 >= 2", "Byte 1"},
        {"3 <= 2", "Byte 0"},
        {"'a' < 'b'", "Byte 1"},
        {"'B' < 'a'", "Byte 1"},
        {"N = 1", "Byte 0"},
        {"N <> 1", "Byte 1"},
        {"NOT 0", "Byte 1"},
        {"NOT 5", "Byte 0"},
        // prefix keywords
        {"INT(2.99999999999)", "Double 3"},
        {"INT(-2.5)", "Double -2"},
        {"INT 7.9", "Double 7"},
        {"FRAC(1.25)", "Double 0.25"},
        {"FRAC(-1.25)", "Double -0.25"},
        {"FRAC(2.99999999999)", "Double 0"},
        {"ROUND(2.5)", "Integer 2"},
        {"ROUND(3.5)", "Integer 4"},
        {"ROUND(-2.5)", "Integer -2"},
        {"STR(1.5)", "String \"1.5\""},
        {"STR(1 = 1)", "String \"1\""},
        {"STR N", "String \"\""},
        {"STR 2 + 'x'", "String \"2x\""},
        {"INT 2.5 * 2", "Double 4"},  // INT binds tightest
        // a prefix operator right after a binary operator binds to its operand
        {"A * -B", "Integer -12"},
        {"A + -B", "Integer 4"},
        {"A - -B", "Integer 8"},
        {"A / -B * 3", "Double -9"},
        {"A * -B + B", "Integer -10"},
        {"1 AND NOT 0", "Double 1"},
        {"1 AND NOT 0 = 1", "Byte 1"},
        {"-A = -6", "Byte 1"},
        {"2 * -(1 + 2)", "Double -6"},
        {"- -3", "Double 3"},
        {"2 * - - 3", "Double 6"},
        {"INT -2.5", "Double -2"},
        {"A < -B", "Byte 0"},
        // names
        {"a + b", "Integer 8"},
        {"[Mixed Case] + 'd'", "String \"abcd\""},
        {"S", "String \"abc\""},
        // built-in forms
        {"COPY('abcdef', 2, 3)", "String \"bcd\""},
        {"COPY('abcdef', 5, 10)", "String \"ef\""},
        {"COPY('abcdef', 7, 1)", "String \"\""},
        {"COPY('abcdef', 0, 2)", "String \"ab\""},
        {"COPY('Привет', 2, 3)", "String \"рив\""},
        {"COPY(S, B, 1)", "String \"b\""},
        {"copy(12345, 2, 2) + 'x'", "String \"23x\""},
        {"IF(1 > 2, X, 5)", "Double 5"},
        {"IF(A > B, 'big', 'small')", "String \"big\""},
        {"IF(0.5, 1, 2)", "Double 2"},  // the condition's integer part counts
        {"IF(T, 1, 2)", "Double 1"},
        {"IF(1, 'a,b', ')')", "String \"a,b\""},
        {"IF(1, IF(0, 1, IF(1, 3, 4)), 5)", "Double 3"},
        {"STRTODATE('3/15/2023')", "Date 45000"},
        {"STRTOTIME('6:00 PM')", "Date 0.75"},
        {"STRTODATE('3/15/2023') + 1", "Date 45001"},
        // the edge cases of the conversion
        {"1 2", "Double 1"},
        {"1+2)", "Double 3"},
        {"1+1; garbage", "Double 2"},
        {"1\r\n+\r\n1", "Double 2"},  // a line feed alone makes no operand
        {"1+1;", "Double 2"},
        {"'a;b' + S; x", "String \"a;babc\""},
        {"1 + \t2", "Double 3"},
    };
    // The streamed text names the failing expression, because a single EXPECT_EQ covers the whole
    // table.
    for (const ExpressionCase& c : cases) EXPECT_EQ(outcome(parser_, c.text), c.expected) << c.text;
}

// Each expected string is the error's class followed by its message text, so a change to either
// one breaks the row.
TEST_F(TrgParserTest, ErrorsCarryThePlatformTexts) {
    const std::vector<ExpressionCase> cases = {
        {"1.5e-3", "EConvertError: '1.5e' is not a valid floating point value"},
        {"12abc", "EConvertError: '12abc' is not a valid floating point value"},
        {"IF('yes', 1, 2)", "EConvertError: 'yes' is not a valid floating point value"},
        {"COPY('abc', 1.5, 1)", "EConvertError: '1.5' is not a valid integer value"},
        {"STRTODATE('soon')", "EConvertError: 'soon' is not a valid date"},
        {"STRTOTIME('late')", "EConvertError: 'late' is not a valid time"},
        {"N + 1", "EVariantError: Invalid variant operation"},
        {"N < 1", "EVariantError: Invalid variant operation"},
        {"1 / N", "EVariantError: Invalid variant operation"},
        {"'7' MOD '2'", "EVariantError: Invalid variant operation"},
        {"S * 2", "EVariantError: Could not convert variant of type (String) into type (Double)"},
        {"7 MOD 0", "EZeroDivide: Division by zero"},
        {"F(1, 2", "EParserError: "},
        {"Unknown + 1", "EParserError: Undefined symbol \"UNKNOWN\""},
        {"(1 + 2", "EParserError: Missing \")\" in expression \"(1 + 2\""},
        {"'open", "EParserError: Missing closing quote in expression \"'open\""},
        {"[open", "EParserError: Missing \"]\" in expression \"[open\""},
        {"1 +", "EParserError: Operator \"+\" is missing an operand"},
        {"*", "EParserError: Operator \"*\" is missing an operand"},
        {"NOT", "EParserError: Operator NOT is missing an operand"},
        {"1 AND OR 2", "EParserError: Operator AND is missing an operand"},
        {"ROUND(1e10)",
         "EVariantError: Overflow while converting variant of type (Double) into type "
         "(Integer)"},
        {"F(1, 2, 3, 4)", "EParserError: A function call has more than three arguments"},
    };
    for (const ExpressionCase& c : cases) EXPECT_EQ(outcome(parser_, c.text), c.expected) << c.text;
}

// The Russian settings in this scope replace the fixture's English ones until the test ends.
TEST_F(TrgParserTest, NumbersReadBothMarksAsTheLocaleDecimalSeparator) {
    ScopedLocaleSettings russian(LocaleSettings::russian());
    // The dot and the comma are both read as the decimal mark: 1.5 + 1.25 gives 2.75.
    EXPECT_EQ(parser_.Calc("1.5 + 1,25"), Value::real(2.75));
    // Output does not take both marks: STR writes the locale's own separator, a comma.
    EXPECT_EQ(parser_.Calc("STR(2.5)"), Value::string("2,5"));
    // The condition's text "1,5" is read back in the same form.
    EXPECT_EQ(parser_.Calc("IF(1.5, 'yes', 'no')"), Value::string("yes"));
    // 0.5 + 0.25 = 0.75, whose integer part is 0, so the false branch is taken.
    EXPECT_EQ(parser_.Calc("IF(0.5 + 0.25, 'yes', 'no')"), Value::string("no"));
    // The error text shows the literal after its dot has become the locale comma, not as it was
    // typed.
    EXPECT_EQ(outcome(parser_, "1.5x"),
              "EConvertError: '1,5x' is not a valid floating point value");
}

// A bare local parser is used so that only this callback sees the names and each one counts as 1;
// four names give the sum 4.
TEST_F(TrgParserTest, NamesReachOnValueUpperCasedAndBracketsAsWritten) {
    TrgParser parser;
    std::vector<std::string> names;
    parser.OnValue = [&](const std::string& name, Value& value) {
        names.push_back(name);
        value = Value::integer(1);
    };
    // Plain names, dotted names with a double-quoted part, and Cyrillic names are upper-cased,
    // while the bracketed name keeps its case.
    EXPECT_EQ(parser.Calc("a + [Mixed Case] + Table1.\"Order No\" + Имя"), Value::integer(4));
    // The double-quoted part keeps its blank: one identifier.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Mixed Case", "TABLE1.\"ORDER NO\"", "ИМЯ"}));
}

// Missing is undefined, so evaluating it would throw through the fixture's OnValue; both calls
// succeed only because the branch not taken is skipped.
TEST_F(TrgParserTest, IfEvaluatesOnlyTheChosenBranch) {
    EXPECT_EQ(parser_.Calc("IF(A > 0, B, Missing)"), Value::integer(2));
    EXPECT_EQ(parser_.Calc("IF(A < 0, Missing, B)"), Value::integer(2));
    // Each call looks up the condition's A and then the chosen B; Missing never appears.
    EXPECT_EQ(lookedUp_, (std::vector<std::string>{"A", "B", "A", "B"}));
}

// The function callback receives the raw texts of up to three arguments as strings and writes its
// result into the last parameter.
TEST_F(TrgParserTest, FunctionsReceiveTheirArgumentTextsUnevaluated) {
    struct Call {
        std::string name;
        Value p1, p2, p3;
    };
    std::vector<Call> calls;
    parser_.OnFunction = [&](const std::string& name, const Value& p1, const Value& p2,
                             const Value& p3, Value& val) {
        calls.push_back({name, p1, p2, p3});
        val = Value::integer(10);
    };
    // Each of the three calls returns Integer 10, so the sum is Integer 30.
    EXPECT_EQ(parser_.Calc("sum([Qty] * 2, 'a, b') + max( x ) + Now()"), Value::integer(30));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "SUM");
    EXPECT_EQ(calls[0].p1, Value::string("[Qty] * 2"));
    // The argument text keeps the blank after the comma, and the comma inside the quotes does not
    // split the argument.
    EXPECT_EQ(calls[0].p2, Value::string(" 'a, b'"));
    EXPECT_EQ(calls[0].p3, Value::string(""));  // absent: the empty string
    EXPECT_EQ(calls[1].name, "MAX");
    EXPECT_EQ(calls[1].p1, Value::string(" x "));
    EXPECT_EQ(calls[2].name, "NOW");
    EXPECT_EQ(calls[2].p1, Value::string(""));
    // The arguments are passed as text and never evaluated, so Qty and x do not reach OnValue.
    EXPECT_TRUE(lookedUp_.empty());
}

// A name followed by a bracket becomes a call of the function GETARRAY, with the name and the
// bracket's text as its two arguments.
TEST_F(TrgParserTest, IndexedNameCallsGetArray) {
    std::vector<std::string> arguments;
    parser_.OnFunction = [&](const std::string& name, const Value& p1, const Value& p2,
                             const Value&, Value& val) {
        arguments = {name, p1.asString(), p2.asString()};
        val = Value::string("item");
    };
    EXPECT_EQ(parser_.Calc("arr[B + 1] + '!'"), Value::string("item!"));
    // The name keeps its case here, unlike plain names sent to OnValue, and the index text is
    // passed unevaluated.
    EXPECT_EQ(arguments, (std::vector<std::string>{"GETARRAY", "arr", " B + 1"}));
}

// With neither OnValue nor OnFunction set, a name or a call produces nothing, and the operand slot
// keeps whatever value it already held.
TEST_F(TrgParserTest, MissingCallbacksLeaveTheSlotAsItWas) {
    TrgParser bare;
    EXPECT_EQ(bare.Calc("Name"), Value::byte(0));  // slot 1 starts as Byte 0
    EXPECT_EQ(bare.Calc("Func(1)"), Value::byte(0));
    EXPECT_EQ(bare.Calc("[Name]"), Value::byte(0));
    EXPECT_EQ(bare.Calc("1 + 2 = Name"), Value::byte(0));    // slot 2 still holds 2: 3 = 2
    EXPECT_EQ(bare.Calc("5 - 2 + Name"), Value::real(5.0));  // slot 2 still holds 2: 3 + 2
    // 1 + Empty gives the Double 1, the same as adding nothing.
    EXPECT_EQ(bare.Calc("1 + Name"), Value::real(1.0));      // slot 2 was never used: Empty
}

// OnValue calls Calc on the same parser it belongs to, so Calc must be reentrant: an inner
// evaluation may not disturb the outer one's operand slots.
TEST_F(TrgParserTest, CallbacksMayEvaluateOnTheSameParser) {
    // A name whose value is another expression, as the report's lookup does.
    parser_.OnValue = [this](const std::string& name, Value& value) {
        // TOTAL arrives upper-cased because it is written plainly; Price arrives as written
        // because it is bracketed.
        if (name == "TOTAL") value = parser_.Calc("[Price] * 2");
        else if (name == "Price") value = parser_.Calc("3 + 4");
        else value = Value::integer(1);
    };
    // Price is 3 + 4 = 7, Total is 7 * 2 = 14, and 14 + 1 gives the Double 15.
    EXPECT_EQ(parser_.Calc("Total + 1"), Value::real(15.0));
    // Total - 12 = 2, so COPY takes 'y', and STR(14) appends "14", giving "y14".
    EXPECT_EQ(parser_.Calc("COPY('xyz', Total - 12, 1) + STR(Total)"), Value::string("y14"));
}

// Every recursive Calc from a callback and every nested IF adds a level; past 64 levels an
// EParserError is thrown.
TEST_F(TrgParserTest, UnboundedNestingFailsCleanly) {
    parser_.OnValue = [this](const std::string& name, Value& value) {
        // The name arrives upper-cased as LOOP, and evaluating it asks for LOOP again, so the
        // depth grows until the guard throws.
        value = parser_.Calc(name);  // a name that evaluates to itself, forever
    };
    EXPECT_EQ(outcome(parser_, "Loop"),
              "EParserError: Expression is nested too deeply (more than 64 levels)");
    // The evaluator is usable afterwards: the guard was unwound.
    parser_.OnValue = nullptr;
    // After the throw the depth count must be back at zero, or this shallow expression would fail
    // as well.
    EXPECT_EQ(parser_.Calc("1 + 1"), Value::real(2.0));

    std::string nestedIf = "1";
    // 100 nested IFs exceed the 64-level limit with no callback involved.
    for (int i = 0; i < 100; ++i) nestedIf = "IF(1, " + nestedIf + ", 0)";
    EXPECT_EQ(outcome(parser_, nestedIf),
              "EParserError: Expression is nested too deeply (more than 64 levels)");
    std::string nestedBrackets = std::string(5000, '(') + "1" + std::string(5000, ')');
    // 5000 levels of plain brackets succeed, so bracket depth alone does not count toward the
    // limit that IF and callbacks reach.
    EXPECT_EQ(parser_.Calc(nestedBrackets), Value::real(1.0));
}

// The limit checked here is on operands waiting on the stack at once, which is separate from the
// nesting depth.
TEST_F(TrgParserTest, TheOperandStackHoldsThirtyTwoOperands) {
    // 1 = (1 = (1 = ...)): every operand waits until the brackets close, so n operands need
    // n slots at once.
    auto chain = [](int operands) {
        std::string text = "1";
        // For 3 operands this gives "1 = (1 = (1))"; each right-hand side is a bracket that must
        // close before any = can apply.
        for (int i = 1; i < operands; ++i) text = "1 = (" + text + ")";
        return text;
    };
    // With 32 operands every comparison is 1 = 1, so the result is Byte 1.
    EXPECT_EQ(parser_.Calc(chain(32)), Value::byte(1));
    EXPECT_EQ(outcome(parser_, chain(33)),
              "EParserError: Expression is too complex: more than 32 operands are waiting at once");
}

TEST_F(TrgParserTest, HostileTextFailsCleanly) {
    // Two million digits are rejected as a parser error, before any attempt to convert them to a
    // number.
    EXPECT_THROW(parser_.Calc(std::string(2 * 1024 * 1024, '1')), EParserError);
    // A literal far beyond the range of a double fails as a conversion error.
    EXPECT_THROW(parser_.Calc(std::string(400, '9') + ".0e999"), EConvertError);
    // Postfix strings that ToPostfix never makes.
    for (const char* postfix :
         {"(", ")", "1 (", "'x", "[x", "\x01", "\x06", "1 2 3 \x03\x03\x03"}) {
        // CalcPostfix takes postfix text directly, so it must report broken input itself: stray
        // brackets, unclosed quotes or brackets, an operator with too few operands.
        EXPECT_THROW(parser_.CalcPostfix(postfix), EParserError) << testing::PrintToString(postfix);
    }
    // Unlike the cases above, these inputs may either succeed or throw an EngineError; the loop
    // only requires that nothing else escapes.
    for (const char* text : {"(", "((", ")(", "[", "'", "%", "F(", "'a'(", "\x08(", "\t(1)"}) {
        try {
            parser_.Calc(text);
        } catch (const EngineError&) {}
    }
}

// Pairs an infix text with the exact postfix string ToPostfix must produce for it.
struct PostfixCase {
    const char* text;
    std::string postfix;
};

// Each operand in the postfix text is followed by a blank, each operator follows the operands it
// applies to, and operators longer than one character are written as the single control characters
// named in postfix.
TEST_F(TrgParserTest, PostfixEncoding) {
    const std::vector<PostfixCase> cases = {
        {"", ""},
        {"2+3*4", "2 3 4 *+"},
        {"(2+3)*4", "2 3 +4 *"},
        {"10-4-3", "10 4 -3 -"},
        {"a >= b", "a b \x01"},
        {"a <= b", "a b \x02"},
        {"a <> b", "a b \x03"},
        {"a OR b AND c",
         "a b \x04"
         "c \x05"},
        {"INT(x) + FRAC y", "x \x06y \x07+"},
        {"-a", "a \x09"},
        {"+a", "a \x0A"},
        {"STR x", "x \x0B"},
        {"NOT x = 1",
         "x \x0C"
         "1 ="},
        {"a MOD b", "a b \x0D"},
        {"ROUND(x)", "x \x0E"},
        {"-a * b", "a b *\x09"},
        {"'It''s' + [Unit Price]", "'It''s' [Unit Price] +"},
        {"arr[i + 1] * 2", "arr[i + 1] 2 *"},
        {"SUM([Qty], Band1) / 2", "SUM([Qty], Band1)2 /"},
        {"1,5 + .5", "1,5 .5 +"},
        {"1+2)", "1 2 +"},
        {"1; 2", "1 "},
        {"%dFORMAT", "%dFORMAT "},
        // a prefix operator after a binary operator comes after its operand
        {"a * -b", "a b \x09*"},
        {"a + -b", "a b \x09+"},
        {"a AND NOT b", "a b \x0C\x05"},
        {"a / -b * c", "a b \x09/c *"},
        {"a = -b * c", "a b c *\x09="},  // unchanged: the plain rule already places it
    };
    // ToPostfix is called directly, so these cases check the encoding alone and nothing is
    // evaluated.
    for (const PostfixCase& c : cases) EXPECT_EQ(parser_.ToPostfix(c.text), c.postfix) << c.text;
}

// Positions are 1-based. GetBracketed moves the position to the opening bracket, returns the text
// inside, and sets closing to one past the closing bracket.
TEST(TrgParserLexerTest, GetBracketed) {
    struct Case {
        const char* text;
        std::size_t position;
        std::string result;
        std::size_t opening, closing;
    };
    // Nested brackets and brackets inside either kind of quote do not end the text. An unclosed
    // text runs to the end, with closing one past its length ("[unclosed" has 9 characters, so
    // 10). Without a bracket, the result is empty and closing stays at the position.
    const std::vector<Case> cases = {
        {"[abc]", 1, "abc", 1, 5},
        {"x + [a[1]] * 2", 5, "a[1]", 5, 10},
        {"['a]' + \"b]\"]", 1, "'a]' + \"b]\"", 1, 13},
        {"[unclosed", 1, "unclosed", 1, 10},
        {"abc", 1, "", 1, 1},
        {"", 1, "", 1, 1},
    };
    for (const Case& c : cases) {
        std::size_t position = c.position;
        std::size_t closing = 0;
        // Messages name the failing input, because all rows share these checks.
        EXPECT_EQ(TrgParser::GetBracketed(c.text, position, closing), c.result) << c.text;
        EXPECT_EQ(position, c.opening) << c.text;
        EXPECT_EQ(closing, c.closing) << c.text;
    }
}

// GetIdentifier skips leading blanks and returns the name, leaving the position on the first
// character after it.
TEST(TrgParserLexerTest, GetIdentifierAndQuotedString) {
    struct IdentifierCase {
        const char* text;
        std::size_t position;
        std::string result;
        std::size_t end;
    };
    // Blanks, brackets and parentheses end a name, but tabs and line feeds inside it do not:
    // "a\tb\nc d" stops at the blank, position 6. A double-quoted part may hold blanks.
    const std::vector<IdentifierCase> identifiers = {
        {"abc+1", 1, "abc", 4},
        {"  \tx.y_1#%:;, z", 1, "x.y_1#%:;,", 14},
        {"Table1.\"Order No\"*2", 1, "Table1.\"Order No\"", 18},
        {"name[1]", 1, "name", 5},
        {"f(x)", 1, "f", 2},
        {"a\tb\nc d", 1, "a\tb\nc", 6},
        {"   ", 1, "", 4},
    };
    for (const IdentifierCase& c : identifiers) {
        std::size_t position = c.position;
        EXPECT_EQ(TrgParser::GetIdentifier(c.text, position), c.result) << c.text;
        EXPECT_EQ(position, c.end) << c.text;
    }

    // Position 3 is the opening quote of 'it''s'.
    std::size_t position = 3;
    bool closed = false;
    // The result keeps the outer quotes and the doubled quote as written, and the position stops
    // one past the closing quote, at 10.
    EXPECT_EQ(TrgParser::GetQuotedString("x 'it''s' + 1", position, &closed), "'it''s'");
    EXPECT_EQ(position, 10u);
    EXPECT_TRUE(closed);
    position = 1;
    // The final '' is a doubled quote, not a closing one, so the string runs to the end of the
    // text and closed is false.
    EXPECT_EQ(TrgParser::GetQuotedString("'open''", position, &closed), "'open''");
    EXPECT_EQ(position, 8u);
    EXPECT_FALSE(closed);
}

// GetParameters starts at the opening parenthesis and splits the arguments at top-level commas.
TEST(TrgParserLexerTest, GetParametersAndPriority) {
    std::size_t position = 4;
    // The comma inside the inner brackets and the parenthesis inside the quotes split nothing; the
    // position ends at 20, one past the closing parenthesis.
    auto arguments = TrgParser::GetParameters("SUM(a, (b, c), ')'),x", position);
    EXPECT_EQ(arguments[0], "a");
    EXPECT_EQ(arguments[1], " (b, c)");
    EXPECT_EQ(arguments[2], " ')'");
    EXPECT_EQ(position, 20u);

    position = 1;
    // An unclosed argument list throws an EParserError with an empty message, the same empty text
    // seen for "F(1, 2" above.
    try {
        TrgParser::GetParameters("(a, b", position);
        ADD_FAILURE() << "no error";
    } catch (const EParserError& error) {
        EXPECT_STREQ(error.what(), "");
    }

    // A lower number binds more tightly. The prefix keywords and non-operators such as 'x' get 0,
    // and the brackets get 4 and 5, above every operator.
    const std::vector<std::pair<char, int>> priorities = {
        {postfix::kInt, 0},
        {postfix::kFrac, 0},
        {postfix::kRound, 0},
        {postfix::kStr, 0},
        {'x', 0},
        {'*', 1},
        {'/', 1},
        {postfix::kAnd, 1},
        {postfix::kOr, 1},
        {postfix::kNot, 1},
        {postfix::kMod, 1},
        {'+', 2},
        {'-', 2},
        {postfix::kUnaryMinus, 2},
        {postfix::kUnaryPlus, 2},
        {'=', 3},
        {'<', 3},
        {'>', 3},
        {postfix::kNotEqual, 3},
        {postfix::kLessOrEqual, 3},
        {postfix::kGreaterOrEqual, 3},
        {')', 4},
        {'(', 5},
    };
    // The code is printed as a number because several operators are control characters that would
    // not display.
    for (const auto& [op, priority] : priorities)
        EXPECT_EQ(TrgParser::Priority(op), priority) << static_cast<int>(op);
}

}  // namespace
}  // namespace orvane
