// Tests of the evaluator's entry Calc in its literal-only form: number and string literals,
// and the parser error for everything else.
#include "engine/expr/TrgParser.h"

#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

struct LiteralCase {
    const char* text;
    Value expected;
};

TEST(TrgParserTest, LiteralsGiveTheirValues) {
    const std::vector<LiteralCase> cases = {
        {"0", Value::integer(0)},
        {"42", Value::integer(42)},
        {"  7 ", Value::integer(7)},
        {"2147483647", Value::integer(2147483647)},
        {"2147483648", Value::real(2147483648.0)},  // beyond 32 bits: a Double
        {"1.5", Value::real(1.5)},
        {"1,5", Value::real(1.5)},  // either separator is a decimal point
        {".25", Value::real(0.25)},
        {"3.", Value::real(3.0)},
        {"'text'", Value::string("text")},
        {"''", Value::string("")},
        {"'it''s'", Value::string("it's")},
        {"''''", Value::string("'")},
        {"'a b; [c]'", Value::string("a b; [c]")},
        {" 'Привет' ", Value::string("Привет")},
    };
    TrgParser parser;
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parser.Calc(c.text), c.expected);
    }
}

TEST(TrgParserTest, AnythingButALiteralIsAParserErrorNamingTheText) {
    TrgParser parser;
    for (const char* text : {"", "   ", "Memo1", "1 + 2", "-5", "'a' + 'b'", "'open", "'a''",
                             "'a'b", "1.2.3", "12abc", ".", "[Total]", "IF(1, 2, 3)"}) {
        SCOPED_TRACE(text);
        try {
            parser.Calc(text);
            ADD_FAILURE() << "evaluated";
        } catch (const EParserError& e) {
            EXPECT_NE(std::string(e.what()).find("Cannot evaluate"), std::string::npos);
            if (std::string(text).find_first_not_of(' ') != std::string::npos) {
                EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
            }
        }
    }
}

TEST(TrgParserTest, HugeTextIsRefusedWithoutScanning) {
    const std::string text = "'" + std::string(2 * 1024 * 1024, 'x') + "'";
    EXPECT_THROW(TrgParser().Calc(text), EParserError);
}

TEST(TrgParserTest, NumberTooLongForADoubleIsAParserError) {
    EXPECT_THROW(TrgParser().Calc(std::string(400, '9')), EParserError);
}

}  // namespace
}  // namespace orvane
