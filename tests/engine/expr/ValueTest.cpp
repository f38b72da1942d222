// ValueTest.cpp: kinds, exact accessors, representation equality and the diagnostic form of
// the engine's Value.
#include "engine/expr/Value.h"

#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

namespace orvane {
namespace {

// Pairs a sample value with the kind it must report and the name kindName must give for that kind.
struct KindCase {
    Value value;
    ValueKind kind;
    const char* name;
};

// The samples sit at edges: Byte 255, the lowest 32-bit Integer, a negative Currency and a
// Cyrillic string. Copies and accessors are therefore checked at their limits.
std::vector<KindCase> oneValueOfEachKind() {
    return {
        {Value(), ValueKind::Empty, "Empty"},
        {Value::null(), ValueKind::Null, "Null"},
        {Value::boolean(true), ValueKind::Boolean, "Boolean"},
        {Value::byte(255), ValueKind::Byte, "Byte"},
        {Value::integer(std::numeric_limits<std::int32_t>::min()), ValueKind::Integer, "Integer"},
        {Value::real(-2.5), ValueKind::Double, "Double"},
        {Value::currency(Currency{-123456}), ValueKind::Currency, "Currency"},
        {Value::date(45000.75), ValueKind::Date, "Date"},
        {Value::string("Итог"), ValueKind::String, "String"},
    };
}

// Reads the value through the accessor of one kind; every other accessor must refuse.
using Accessor = std::function<void(const Value&)>;
// Built once as a function-local static and shared between the tests. There is one reader for each
// kind that holds contents; Empty and Null have none, so those two samples must make every reader
// throw.
const std::vector<std::pair<ValueKind, Accessor>>& accessors() {
    static const std::vector<std::pair<ValueKind, Accessor>> list = {
        {ValueKind::Boolean, [](const Value& v) { (void)v.asBoolean(); }},
        {ValueKind::Byte, [](const Value& v) { (void)v.asByte(); }},
        {ValueKind::Integer, [](const Value& v) { (void)v.asInteger(); }},
        {ValueKind::Double, [](const Value& v) { (void)v.asDouble(); }},
        {ValueKind::Currency, [](const Value& v) { (void)v.asCurrency(); }},
        {ValueKind::Date, [](const Value& v) { (void)v.asDate(); }},
        {ValueKind::String, [](const Value& v) { (void)v.asString(); }},
    };
    return list;
}

TEST(ValueTest, EachKindReportsItselfAndOnlyItsOwnAccessorReads) {
    for (const KindCase& c : oneValueOfEachKind()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_TRUE(c.value.is(c.kind));
        EXPECT_STREQ(kindName(c.value.kind()), c.name);
        // The enum number of the kind must equal the index of the active alternative in storage(),
        // which ties the ValueKind order to the order of storage's alternatives.
        EXPECT_EQ(static_cast<std::size_t>(c.kind), c.value.storage().index());
        for (const auto& [kind, read] : accessors()) {
            if (kind == c.kind) {
                EXPECT_NO_THROW(read(c.value));
                continue;
            }
            // Each refusing accessor must throw EVariantError with a text naming both the stored
            // kind and the kind asked for.
            try {
                read(c.value);
                ADD_FAILURE() << c.name << " read as " << kindName(kind) << " did not throw";
            } catch (const EVariantError& error) {
                EXPECT_EQ(std::string(error.what()),
                          std::string("Value of kind ") + c.name + " read as " + kindName(kind));
            }
        }
    }
}

TEST(ValueTest, AccessorsReturnTheContentsUnchanged) {
    EXPECT_TRUE(Value::boolean(true).asBoolean());
    EXPECT_FALSE(Value::boolean(false).asBoolean());
    EXPECT_EQ(Value::byte(255).asByte(), 255);
    EXPECT_EQ(Value::integer(INT32_MIN).asInteger(), INT32_MIN);
    EXPECT_EQ(Value::integer(INT32_MAX).asInteger(), INT32_MAX);
    EXPECT_EQ(Value::real(0.1).asDouble(), 0.1);
    EXPECT_EQ(Value::currency(Currency{INT64_MIN}).asCurrency().scaled, INT64_MIN);
    EXPECT_EQ(Value::currency(Currency{15000}).asCurrency().toDouble(), 1.5);
    EXPECT_EQ(Value::date(DateTime{1.75}).asDate().days, 1.75);
    // Built from a std::string of length 3, the value keeps the embedded NUL and the byte after
    // it.
    EXPECT_EQ(Value::string(std::string("a\0b", 3)).asString(), std::string("a\0b", 3));
    // A null const char* gives an empty string.
    EXPECT_EQ(Value::string(static_cast<const char*>(nullptr)).asString(), "");
    EXPECT_EQ(Value::string(std::string_view("ёлка")).asString(), "ёлка");
}

// == requires the same kind and the same stored contents, so all seven numerically equal samples
// differ from each other.
TEST(ValueTest, EqualityIsSameKindAndSameContents) {
    // Numerically alike values of different kinds are different values.
    const std::vector<Value> one = {Value::boolean(true),
                                    Value::byte(1),
                                    Value::integer(1),
                                    Value::real(1.0),
                                    Value::date(1.0),
                                    Value::string("1"),
                                    Value::currency(Currency{10000})};
    for (std::size_t i = 0; i < one.size(); ++i) {
        for (std::size_t j = 0; j < one.size(); ++j) {
            EXPECT_EQ(one[i] == one[j], i == j) << one[i] << " vs " << one[j];
        }
    }
    EXPECT_EQ(Value(), Value::empty());
    EXPECT_NE(Value(), Value::null());
    EXPECT_NE(Value::byte(0), Value::byte(1));
    EXPECT_NE(Value::string("a"), Value::string("A"));  // contents, not the engine's comparison
    // Contents equality treats 0.0 and -0.0 as equal, and NaN as equal to NaN. This differs from
    // the engine's comparison in ValueRulesTest, where NaN is unequal to itself.
    EXPECT_EQ(Value::real(0.0), Value::real(-0.0));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Value::real(nan), Value::real(nan));
    EXPECT_EQ(Value::date(nan), Value::date(nan));
    EXPECT_NE(Value::real(nan), Value::real(0.0));
}

TEST(ValueTest, CopiesAndMovesKeepKindAndContents) {
    for (const KindCase& c : oneValueOfEachKind()) {
        SCOPED_TRACE(c.name);
        Value copy = c.value;
        EXPECT_EQ(copy, c.value);
        Value moved = std::move(copy);
        EXPECT_EQ(moved, c.value);
        // Starting from a String checks that assignment replaces the old contents whatever kind is
        // assigned.
        Value assigned = Value::string("overwritten");
        assigned = c.value;
        EXPECT_EQ(assigned, c.value);
    }
}

// debugString gives the kind name, then the exact contents. 1/3 prints 16 significant digits, more
// than valueText's 15. Currency drops trailing zeros but keeps up to four decimals, and a String
// is quoted. operator<< must print exactly the same text.
TEST(ValueTest, DebugStringNamesTheKindAndExactContents) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value(), "Empty"},
        {Value::null(), "Null"},
        {Value::boolean(false), "Boolean false"},
        {Value::byte(0), "Byte 0"},
        {Value::integer(-5), "Integer -5"},
        {Value::real(0.1), "Double 0.1"},
        {Value::real(1.0 / 3.0), "Double 0.3333333333333333"},
        {Value::currency(Currency{15000}), "Currency 1.5"},
        {Value::currency(Currency{-5}), "Currency -0.0005"},
        {Value::currency(Currency{0}), "Currency 0"},
        {Value::currency(Currency{INT64_MIN}), "Currency -922337203685477.5808"},
        {Value::date(45000.5), "Date 45000.5"},
        {Value::string("Итог"), "String \"Итог\""},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(value.debugString(), expected);
        std::ostringstream out;
        out << value;
        EXPECT_EQ(out.str(), expected);
    }
}

}  // namespace
}  // namespace orvane
