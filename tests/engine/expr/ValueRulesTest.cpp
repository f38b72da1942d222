// ValueRulesTest.cpp: how Values combine in arithmetic, compare, and turn into text, pair of
// kinds by pair of kinds, with the platform's error texts.
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"
#include "engine/expr/ValueArithmetic.h"
#include "engine/expr/ValueComparison.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace orvane {
namespace {

using text::LocaleSettings;
using text::ScopedLocaleSettings;

using BinaryOperation = std::function<Value(const Value&, const Value&)>;

// Builds a Currency by scaling the decimal amount with Currency::kScale and rounding to the
// nearest whole scaled unit. The rounding keeps a product such as 0.1 × kScale from truncating
// just below the intended unit.
Value money(double amount) {
    return Value::currency(Currency::fromScaled(std::llround(amount * Currency::kScale)));
}

// Runs `compute` and reports the result, or the error's class and text.
template <typename Compute>
std::string outcome(Compute compute) {
    // Lets one table compare successes and failures as strings: a result becomes its debugString
    // and an EngineError becomes "Class: message". A row that expects an error therefore fails if
    // a value comes back, and the other way round. Exceptions not derived from EngineError are not
    // caught.
    try {
        return compute().debugString();
    } catch (const EngineError& error) {
        return std::string(error.className()) + ": " + error.what();
    }
}

// Every test in this fixture runs under the English (US) locale settings, held by the
// ScopedLocaleSettings member for the test's lifetime. Number separators and date text depend on
// these settings.
class ValueRulesTest : public ::testing::Test {
protected:
    ScopedLocaleSettings locale_{LocaleSettings::englishUS()};
};

// One row of the arithmetic table. Any two-Value operation fits, so addValues through orValues
// share one loop.
struct ArithmeticCase {
    const char* what;
    BinaryOperation operation;
    Value left;
    Value right;
    std::string expected;  // debugString of the result, or "Class: message"
};

TEST_F(ValueRulesTest, ArithmeticByKindPair) {
    // With the 32-bit limits the overflow rows are exact: max + 1 = 2147483648 does not fit an
    // Integer, so the expected result is Double 2147483648.
    const Value maxInt = Value::integer(std::numeric_limits<std::int32_t>::max());
    const Value minInt = Value::integer(std::numeric_limits<std::int32_t>::min());
    // Expected strings are in debugString form, so the kind counts as well as the number. For
    // example, real mod rounds 7.5 to 8 and keeps 2.5 at 2, giving 8 mod 2 = 0. For Currency,
    // 0.0005 × 0.5 = 0.00025 lies halfway and goes to the even 0.0002. Also 1 + 0.00005 rounds to
    // 1, and cy mod rounds 7.5 to 8 for 8 mod 4 = 0.
    const std::vector<ArithmeticCase> cases = {
        // integer class: 32-bit, falling back to Double on overflow; "/" always Double
        {"int+int", addValues, Value::integer(2), Value::integer(3), "Integer 5"},
        {"byte+byte is an Integer", addValues, Value::byte(200), Value::byte(100), "Integer 300"},
        {"int overflow", addValues, maxInt, Value::integer(1), "Double 2147483648"},
        {"int underflow", subtractValues, minInt, Value::integer(1), "Double -2147483649"},
        {"int*int overflow", multiplyValues, Value::integer(65536), Value::integer(65536),
         "Double 4294967296"},
        {"int/int", divideValues, Value::integer(7), Value::integer(2), "Double 3.5"},
        {"mod keeps the dividend's sign", modValues, Value::integer(-7), Value::integer(3),
         "Integer -1"},
        {"min mod -1", modValues, minInt, Value::integer(-1), "Integer 0"},
        {"mod by zero", modValues, Value::integer(7), Value::integer(0),
         "EZeroDivide: Division by zero"},
        {"int or", orValues, Value::integer(2), Value::integer(1), "Integer 3"},
        // real class
        {"real+int", addValues, Value::real(1.5), Value::integer(2), "Double 3.5"},
        {"real mod rounds halves to even", modValues, Value::real(7.5), Value::real(2.5),
         "Integer 0"},
        {"real or", orValues, Value::real(2.0), Value::real(1.0), "Integer 3"},
        {"real mod out of range", modValues, Value::real(1e10), Value::integer(3),
         "EVariantError: Overflow while converting variant of type (Double) into type "
         "(Integer)"},
        {"real / 0", divideValues, Value::real(1.0), Value::integer(0),
         "EZeroDivide: Division by zero"},
        // String
        {"string+string joins", addValues, Value::string("10"), Value::string("5"),
         "String \"105\""},
        {"string-string reads numbers", subtractValues, Value::string("10"), Value::string("4"),
         "Double 6"},
        {"string+int reads a number", addValues, Value::string("10"), Value::integer(5),
         "Double 15"},
        {"int*string", multiplyValues, Value::integer(2), Value::string(" 1.5 "), "Double 3"},
        {"string that is no number", addValues, Value::string("abc"), Value::integer(1),
         "EVariantError: Could not convert variant of type (String) into type (Double)"},
        {"string mod string", modValues, Value::string("7"), Value::string("2"),
         "EVariantError: Invalid variant operation"},
        {"string or string", orValues, Value::string("1"), Value::string("2"),
         "EVariantError: Invalid variant operation"},
        {"string mod int", modValues, Value::string("7"), Value::integer(4), "Integer 3"},
        // Boolean counts -1 for true
        {"bool+bool", addValues, Value::boolean(true), Value::boolean(true), "Integer -2"},
        {"bool*int", multiplyValues, Value::boolean(true), Value::integer(3), "Integer -3"},
        {"bool-string", subtractValues, Value::boolean(false), Value::string("2"), "Double -2"},
        {"bool or bool is logical", orValues, Value::boolean(false), Value::boolean(true),
         "Boolean true"},
        {"bool or int is logical", orValues, Value::boolean(false), Value::integer(0),
         "Boolean false"},
        {"bool or string is logical", orValues, Value::string("True"), Value::boolean(false),
         "Boolean true"},
        // Currency: fixed point with four decimals
        {"cy+cy", addValues, money(0.1), money(0.2), "Currency 0.3"},
        {"cy*int", multiplyValues, money(1.25), Value::integer(3), "Currency 3.75"},
        {"cy*cy rounds halves to even", multiplyValues, money(0.0005), money(0.5),
         "Currency 0.0002"},
        {"cy/cy", divideValues, money(1), money(3), "Currency 0.3333"},
        {"cy+real", addValues, money(1), Value::real(0.00005), "Currency 1"},
        {"cy+string", addValues, money(1), Value::string("2.5"), "Currency 3.5"},
        {"cy overflow", multiplyValues, money(900000000000000.0), Value::integer(100),
         "EVariantError: Arithmetic overflow"},
        {"cy mod", modValues, money(7.5), Value::integer(4), "Integer 0"},
        // Date: + and - stay Dates, * and / do not
        {"date+int", addValues, Value::date(45000.5), Value::integer(2), "Date 45002.5"},
        {"date-real", subtractValues, Value::date(45000.5), Value::real(0.25), "Date 45000.25"},
        {"date-date", subtractValues, Value::date(45002.0), Value::date(45000.0), "Date 2"},
        {"date+string", addValues, Value::date(10.0), Value::string("1.5"), "Date 11.5"},
        {"date+cy", addValues, Value::date(10.0), money(1), "Date 11"},
        {"date*int", multiplyValues, Value::date(2.0), Value::integer(3), "Double 6"},
        // Empty takes the other's class; Null fails
        {"empty+empty", addValues, Value(), Value(), "Empty"},
        {"empty+int", addValues, Value(), Value::integer(4), "Integer 4"},
        {"string+empty", addValues, Value::string("a"), Value(), "String \"a\""},
        {"empty-string", subtractValues, Value(), Value::string("2"), "Double -2"},
        {"empty+date", addValues, Value(), Value::date(3.0), "Date 3"},
        {"null+int", addValues, Value::null(), Value::integer(1),
         "EVariantError: Invalid variant operation"},
        {"string*null", multiplyValues, Value::string("1"), Value::null(),
         "EVariantError: Invalid variant operation"},
        {"empty or null", orValues, Value(), Value::null(),
         "EVariantError: Invalid variant operation"},
    };
    // Each row goes through outcome, so a thrown error is compared just like a result. The row's
    // label is streamed after the check to name a failing row.
    for (const ArithmeticCase& c : cases) {
        EXPECT_EQ(outcome([&] { return c.operation(c.left, c.right); }), c.expected) << c.what;
    }
}

// INT_MIN has no 32-bit negation, so it turns into Double 2147483648. True counts as -1, so it
// negates to Integer 1. Empty and Null come back unchanged, whereas in the binary operations above
// Null fails.
TEST_F(ValueRulesTest, Negation) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value::integer(5), "Integer -5"},
        {Value::integer(std::numeric_limits<std::int32_t>::min()), "Double 2147483648"},
        {Value::byte(3), "Integer -3"},
        {Value::boolean(true), "Integer 1"},
        {Value::real(2.5), "Double -2.5"},
        {money(1.5), "Currency -1.5"},
        {Value::date(2.25), "Date -2.25"},
        {Value::string("4"), "Double -4"},
        {Value(), "Empty"},
        {Value::null(), "Null"},
        {Value::string("x"),
         "EVariantError: Could not convert variant of type (String) into type (Double)"},
    };
    for (const auto& [operand, expected] : cases)
        EXPECT_EQ(outcome([&] { return negateValue(operand); }), expected) << operand;
}

struct ComparisonCase {
    Value left;
    Value right;
    // The relations that hold among =, <>, <, >, <=, >= as a string of their letters:
    // "e" equal, "n" not equal, "l" less, "g" greater; "!" when the ordering ones fail.
    const char* expected;
};

// Equal and NotEqual are evaluated outside the try, so for the table's rows they must not throw.
// The four ordering relations are evaluated together, and if any throws, "!" is appended in place
// of the l and g letters.
std::string relationsThatHold(const Value& left, const Value& right) {
    std::string result;
    if (valueRelationHolds(left, ValueRelation::Equal, right)) result += "e";
    if (valueRelationHolds(left, ValueRelation::NotEqual, right)) result += "n";
    try {
        const bool less = valueRelationHolds(left, ValueRelation::Less, right);
        const bool greater = valueRelationHolds(left, ValueRelation::Greater, right);
        const bool lessOrEqual = valueRelationHolds(left, ValueRelation::LessOrEqual, right);
        const bool greaterOrEqual = valueRelationHolds(left, ValueRelation::GreaterOrEqual, right);
        if (less) result += "l";
        if (greater) result += "g";
        // <= and >= agree with the others.
        EXPECT_EQ(lessOrEqual, less || result.front() == 'e');
        EXPECT_EQ(greaterOrEqual, greater || result.front() == 'e');
    } catch (const EVariantError& error) {
        // The only error expected from ordering is the invalid-operation one. A different
        // EVariantError text fails this check, and other exception types escape.
        EXPECT_STREQ(error.what(), "Invalid variant operation");
        result += "!";
    }
    return result;
}

// Each row lists the relations that hold. For example, Byte 1 against Integer 2 gives "nl": not
// equal, and less. Numbers of different kinds compare by value here, while Value's own == in
// ValueTest requires the same kind. NaN gives only "n", with no throw, so it stays unordered
// without an error.
TEST_F(ValueRulesTest, ComparisonByKindPair) {
    const std::vector<ComparisonCase> cases = {
        {Value::integer(1), Value::integer(1), "e"},
        {Value::integer(1), Value::real(1.0), "e"},
        {Value::byte(1), Value::integer(2), "nl"},
        {Value::real(2.5), Value::integer(2), "ng"},
        {money(1.5), Value::real(1.5), "e"},
        {money(0.0001), Value::integer(0), "ng"},
        {Value::date(45000.0), Value::integer(45000), "e"},
        {Value::date(1.5), Value::date(1.25), "ng"},
        // Strings: by character code, case counts, empty smallest
        {Value::string("abc"), Value::string("abd"), "nl"},
        {Value::string("B"), Value::string("a"), "nl"},
        {Value::string(""), Value::string("a"), "nl"},
        {Value::string("ab"), Value::string("ab"), "e"},
        {Value::string("Я"), Value::string("z"), "ng"},
        // String with number: as numbers; with Boolean: as Booleans
        {Value::string("10"), Value::integer(9), "ng"},
        {Value::string("1.0"), Value::real(1.0), "e"},
        {Value::string("true"), Value::boolean(true), "e"},
        {Value::string("0"), Value::boolean(false), "e"},
        // Booleans as numbers, true being -1
        {Value::boolean(true), Value::integer(-1), "e"},
        {Value::boolean(true), Value::integer(0), "nl"},
        // Empty is below everything but equals Empty
        {Value(), Value(), "e"},
        {Value(), Value::integer(-5), "nl"},
        {Value::string(""), Value(), "ng"},
        // Null: equal only to Null, ordering fails
        {Value::null(), Value::null(), "e!"},
        {Value::null(), Value::integer(0), "n!"},
        {Value(), Value::null(), "n!"},
        // NaN is unequal to itself and unordered
        {Value::real(std::nan("")), Value::real(std::nan("")), "n"},
    };
    for (const ComparisonCase& c : cases)
        EXPECT_EQ(relationsThatHold(c.left, c.right), c.expected) << c.left << " vs " << c.right;
}

// A String compared with a number or a Boolean is converted first. Text that reads as neither
// therefore makes even Equal throw, unlike the "!" rows, where only the ordering relations fail.
TEST_F(ValueRulesTest, ComparingATextThatIsNoNumberFails) {
    EXPECT_THROW(valueRelationHolds(Value::string("x"), ValueRelation::Equal, Value::integer(1)),
                 EVariantError);
    EXPECT_THROW(
        valueRelationHolds(Value::string("maybe"), ValueRelation::Equal, Value::boolean(true)),
        EVariantError);
}

TEST_F(ValueRulesTest, TextForm) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value(), ""},
        {Value::null(), ""},
        {Value::boolean(true), "True"},
        {Value::boolean(false), "False"},
        {Value::byte(7), "7"},
        {Value::integer(-42), "-42"},
        {Value::real(2.5), "2.5"},
        {Value::real(0.1 + 0.2), "0.3"},  // at most 15 significant digits
        {Value::real(100.0), "100"},
        {Value::real(123456789012345.0), "123456789012345"},
        {Value::real(1e15), "1E15"},
        {Value::real(-1.5e-7), "-1.5E-7"},
        {Value::real(0.0001), "0.0001"},
        {Value::real(std::numeric_limits<double>::infinity()), "INF"},
        {money(2), "2"},
        {money(-3.05), "-3.05"},
        {Value::currency(Currency::fromScaled(std::numeric_limits<std::int64_t>::min())),
         "-922337203685477.5808"},
        {Value::date(45000.0), "3/15/2023"},
        {Value::date(45000.75), "3/15/2023 6:00:00 PM"},
        {Value::date(0.5), "12:00:00 PM"},
        {Value::string("Итог"), "Итог"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(valueText(value), expected) << value;
    // A date number far outside the representable range raises EConvertError instead of producing
    // text.
    EXPECT_THROW(valueText(Value::date(1e9)), EConvertError);
}

TEST_F(ValueRulesTest, TextFormFollowsTheLocale) {
    // This overrides the fixture's English settings for the rest of the test: comma as the decimal
    // separator, day.month.year order and a 24-hour clock.
    ScopedLocaleSettings russian(LocaleSettings::russian());
    EXPECT_EQ(valueText(Value::real(2.5)), "2,5");
    EXPECT_EQ(valueText(Value::real(1.5e20)), "1,5E20");
    EXPECT_EQ(valueText(money(1.25)), "1,25");
    EXPECT_EQ(valueText(Value::date(45000.75)), "15.03.2023 18:00:00");
    // A String operand is read in the locale's form too.
    EXPECT_EQ(addValues(Value::string("1,5"), Value::integer(1)), Value::real(2.5));
}

// The typed readers accept surrounding spaces, a point with no digits on one side, and exponents.
// They refuse trailing text, thousands separators, empty text and values beyond double range.
// textToInteger also refuses 2147483648, one above the 32-bit maximum. Dates and times each refuse
// the other's form, and a date followed by a time is refused.
TEST_F(ValueRulesTest, TypedTextConversions) {
    EXPECT_EQ(textToFloat(" -1.5e3 "), -1500.0);
    EXPECT_EQ(textToFloat(".5"), 0.5);
    EXPECT_EQ(textToFloat("2."), 2.0);
    EXPECT_EQ(textToInteger(" -12 "), -12);
    EXPECT_EQ(textToDate("3/15/2023").days, 45000.0);
    EXPECT_EQ(textToTime("6:00 PM").days, 0.75);

    const std::vector<std::pair<std::function<void()>, std::string>> failures = {
        {[] { textToFloat("1.5e"); }, "'1.5e' is not a valid floating point value"},
        {[] { textToFloat("12abc"); }, "'12abc' is not a valid floating point value"},
        {[] { textToFloat("1,000"); }, "'1,000' is not a valid floating point value"},
        {[] { textToFloat(""); }, "'' is not a valid floating point value"},
        {[] { textToFloat("1e999"); }, "'1e999' is not a valid floating point value"},
        {[] { textToInteger("2.5"); }, "'2.5' is not a valid integer value"},
        {[] { textToInteger("2147483648"); }, "'2147483648' is not a valid integer value"},
        {[] { textToInteger("-"); }, "'-' is not a valid integer value"},
        {[] { textToDate("31/31/2023"); }, "'31/31/2023' is not a valid date"},
        {[] { textToDate("3/15/2023 6:00"); }, "'3/15/2023 6:00' is not a valid date"},
        {[] { textToTime("25:00"); }, "'25:00' is not a valid time"},
        {[] { textToTime("3/15/2023"); }, "'3/15/2023' is not a valid time"},
    };
    // Each failure must be an EConvertError whose message quotes the input. A call that returns
    // normally is reported together with the expected message so the row can be identified.
    for (const auto& [convert, message] : failures) {
        try {
            convert();
            ADD_FAILURE() << "no error for: " << message;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

}  // namespace
}  // namespace orvane
