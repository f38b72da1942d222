// Value.h: the engine's tagged value.
//
// Every value the engine computes, stores in a variable, reads from a dataset field or a
// property, or passes to and from a function is a Value of one of nine kinds:
//
//   kind       contents                                   made by
//   Empty      nothing                                    Value(), Value::empty()
//   Null       the database null                          Value::null()
//   Boolean    true or false                              Value::boolean(true)
//   Byte       unsigned 8-bit integer                     Value::byte(0)
//   Integer    signed 32-bit integer                      Value::integer(5)
//   Double     64-bit floating point                      Value::real(2.5)
//   Currency   64-bit fixed point with four decimals      Value::currency(Currency{15000})
//   Date       days since 30 December 1899, the fraction  Value::date(45000.5)
//              being the time of day
//   String     UTF-8 text                                 Value::string("text")
//
// A Value is a plain value type: copy, move, compare with ==. Reading it as a kind it is not
// (asInteger() of a String) throws EVariantError; the accessors never convert. Equality (==)
// is equality of representation: the same kind and the same contents, so Integer 1, Byte 1
// and Double 1.0 are three different values. How kinds combine in operators, compare with
// each other and convert to text are the evaluator's rules, built on top of this type.
//
// Not here: arithmetic, comparison across kinds, conversions, the text form of a value.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace orvane {

enum class ValueKind : std::uint8_t {
    Empty,
    Null,
    Boolean,
    Byte,
    Integer,
    Double,
    Currency,
    Date,
    String,
};

// The kind's name as written above ("Empty", "Currency", ...).
const char* kindName(ValueKind kind) noexcept;

// Fixed point with four decimals: the amount times 10000, held exactly in 64 bits.
// 1.5 is {15000}; the range is about ±922 337 203 685 477.5807.
struct Currency {
    static constexpr std::int64_t kScale = 10000;

    std::int64_t scaled = 0;

    static constexpr Currency fromScaled(std::int64_t scaledAmount) { return {scaledAmount}; }
    // The amount as a double (exact up to 2^53 / 10000).
    constexpr double toDouble() const { return static_cast<double>(scaled) / kScale; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;
};

// A point in time: days since 30 December 1899 (day 0), the fraction being the time of day.
// 1.75 is 31 December 1899, 18:00. Kept apart from double so that a Date stays a Date.
struct DateTime {
    double days = 0.0;

    friend constexpr bool operator==(DateTime, DateTime) = default;
};

class Value {
public:
    // The alternatives in ValueKind order: storage().index() == static_cast<size_t>(kind()).
    struct NullTag {
        friend constexpr bool operator==(NullTag, NullTag) { return true; }
    };
    using Storage = std::variant<std::monostate, NullTag, bool, std::uint8_t, std::int32_t, double,
                                 Currency, DateTime, std::string>;

    Value() = default;  // Empty

    static Value empty() { return Value(); }
    static Value null();
    static Value boolean(bool value);
    static Value byte(std::uint8_t value);
    static Value integer(std::int32_t value);
    static Value real(double value);  // kind Double
    static Value currency(Currency value);
    static Value date(DateTime value);
    static Value date(double days);
    static Value string(std::string value);
    static Value string(std::string_view value);
    static Value string(const char* value);  // nullptr gives the empty string

    ValueKind kind() const noexcept { return static_cast<ValueKind>(storage_.index()); }
    bool is(ValueKind k) const noexcept { return kind() == k; }
    bool isEmpty() const noexcept { return is(ValueKind::Empty); }
    bool isNull() const noexcept { return is(ValueKind::Null); }
    bool isBoolean() const noexcept { return is(ValueKind::Boolean); }
    bool isByte() const noexcept { return is(ValueKind::Byte); }
    bool isInteger() const noexcept { return is(ValueKind::Integer); }
    bool isDouble() const noexcept { return is(ValueKind::Double); }
    bool isCurrency() const noexcept { return is(ValueKind::Currency); }
    bool isDate() const noexcept { return is(ValueKind::Date); }
    bool isString() const noexcept { return is(ValueKind::String); }

    // Exact accessors: the contents when the value is of that kind, else EVariantError
    // naming both kinds ("Value of kind String read as Integer"). No conversion happens.
    bool asBoolean() const;
    std::uint8_t asByte() const;
    std::int32_t asInteger() const;
    double asDouble() const;
    Currency asCurrency() const;
    DateTime asDate() const;
    const std::string& asString() const;

    // The variant itself, for std::visit by the evaluator.
    const Storage& storage() const noexcept { return storage_; }

    // Same kind and same contents. Double and Date contents compare as numbers, except that
    // a NaN equals a NaN, so a value always equals its copy.
    friend bool operator==(const Value& a, const Value& b);

    // A short form for diagnostics and test output, kind first: Empty, Null, Boolean true,
    // Byte 0, Integer -5, Double 2.5, Currency 1.5, Date 45000.5, String "text". Not the
    // engine's text form of a value.
    std::string debugString() const;

private:
    explicit Value(Storage storage) : storage_(std::move(storage)) {}

    [[noreturn]] void throwWrongKind(ValueKind wanted) const;

    Storage storage_;
};

// Writes debugString(); also makes GoogleTest print Values readably.
std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace orvane
