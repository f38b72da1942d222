// Value.cpp: construction, exact access, representation equality and the diagnostic form of
// the engine's tagged value.
#include "engine/expr/Value.h"

#include "engine/expr/EngineErrors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace orvane {

namespace {

// Each ValueKind must name the variant alternative at the same index.
static_assert(std::variant_size_v<Value::Storage> == 9);
// kind() is nothing more than the variant index cast to ValueKind. These checks stop a reordered
// alternative from silently mislabelling values.
static_assert(std::is_same_v<
              std::variant_alternative_t<static_cast<size_t>(ValueKind::Currency), Value::Storage>,
              Currency>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(ValueKind::Date), Value::Storage>,
                   DateTime>);
static_assert(std::is_same_v<
              std::variant_alternative_t<static_cast<size_t>(ValueKind::String), Value::Storage>,
              std::string>);

// Plain == makes a NaN unequal to itself, so a NaN Double would not equal its own copy. 0.0 and
// -0.0 still compare equal.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Shortest text that reads back as the same double.
std::string doubleText(double value) {
    char buffer[40];
    // Tries 15, 16 and then 17 significant digits and stops at the first that reads back exactly.
    // 0.1 stops at 15 as "0.1". 17 digits always round-trip, so the loop never ends without a
    // usable text.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        // A NaN never reads back equal to itself, so it breaks out at the first precision.
        if (std::isnan(value) || std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

// The exact decimal form of a Currency: "-12.3456", "1.5", "0".
std::string currencyText(Currency value) {
    // Work in unsigned magnitude so that the most negative amount does not overflow.
    const bool negative = value.scaled < 0;
    // Subtracting in unsigned arithmetic gives the magnitude modulo 2^64. This stays correct for
    // the most negative amount, where signed negation would overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.scaled)
                                             : static_cast<std::uint64_t>(value.scaled);
    // For scaled -123456, the magnitude is 123456, the whole part is "12" and the fraction is
    // 3456, giving "-12.3456".
    std::string text = std::to_string(magnitude / Currency::kScale);
    std::uint64_t fraction = magnitude % Currency::kScale;
    if (fraction != 0) {
        char digits[8];
        // Padding to four digits keeps leading zeros: fraction 500 becomes "0500", then trimmed to
        // "05" for 1.05. Since the fraction is below 10000, eight bytes always hold it.
        std::snprintf(digits, sizeof digits, "%04llu", static_cast<unsigned long long>(fraction));
        std::string decimals = digits;
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += "." + decimals;
    }
    return negative ? "-" + text : text;
}

}  // namespace

const char* kindName(ValueKind kind) noexcept {
    switch (kind) {
    case ValueKind::Empty: return "Empty";
    case ValueKind::Null: return "Null";
    case ValueKind::Boolean: return "Boolean";
    case ValueKind::Byte: return "Byte";
    case ValueKind::Integer: return "Integer";
    case ValueKind::Double: return "Double";
    case ValueKind::Currency: return "Currency";
    case ValueKind::Date: return "Date";
    case ValueKind::String: return "String";
    }
    // Reached only for a value outside the named enumerators.
    return "Unknown";
}

// The constructor from Storage is private, so each factory names the exact alternative with
// in_place_type. A Byte then never becomes an Integer through overload conversion.
Value Value::null() { return Value(Storage(std::in_place_type<NullTag>)); }
Value Value::boolean(bool value) { return Value(Storage(std::in_place_type<bool>, value)); }
Value Value::byte(std::uint8_t value) {
    return Value(Storage(std::in_place_type<std::uint8_t>, value));
}
Value Value::integer(std::int32_t value) {
    return Value(Storage(std::in_place_type<std::int32_t>, value));
}
Value Value::real(double value) { return Value(Storage(std::in_place_type<double>, value)); }
Value Value::currency(Currency value) {
    return Value(Storage(std::in_place_type<Currency>, value));
}
Value Value::date(DateTime value) { return Value(Storage(std::in_place_type<DateTime>, value)); }
// Wrapping the number in DateTime makes the result a Date rather than a Double.
Value Value::date(double days) { return date(DateTime{days}); }
Value Value::string(std::string value) {
    return Value(Storage(std::in_place_type<std::string>, std::move(value)));
}
Value Value::string(std::string_view value) { return string(std::string(value)); }
Value Value::string(const char* value) {
    // Constructing std::string from a null pointer is undefined behaviour, so null is handled
    // before that constructor is reached.
    return string(value ? std::string(value) : std::string());
}

void Value::throwWrongKind(ValueKind wanted) const {
    throw EVariantError(std::string("Value of kind ") + kindName(kind()) + " read as " +
                        kindName(wanted));
}

bool Value::asBoolean() const {
    // throwWrongKind never returns, so std::get is reached only with the matching alternative and
    // cannot throw bad_variant_access.
    if (!isBoolean()) throwWrongKind(ValueKind::Boolean);
    return std::get<bool>(storage_);
}

std::uint8_t Value::asByte() const {
    if (!isByte()) throwWrongKind(ValueKind::Byte);
    return std::get<std::uint8_t>(storage_);
}

std::int32_t Value::asInteger() const {
    if (!isInteger()) throwWrongKind(ValueKind::Integer);
    return std::get<std::int32_t>(storage_);
}

double Value::asDouble() const {
    if (!isDouble()) throwWrongKind(ValueKind::Double);
    return std::get<double>(storage_);
}

Currency Value::asCurrency() const {
    if (!isCurrency()) throwWrongKind(ValueKind::Currency);
    return std::get<Currency>(storage_);
}

DateTime Value::asDate() const {
    if (!isDate()) throwWrongKind(ValueKind::Date);
    return std::get<DateTime>(storage_);
}

const std::string& Value::asString() const {
    if (!isString()) throwWrongKind(ValueKind::String);
    return std::get<std::string>(storage_);
}

bool operator==(const Value& a, const Value& b) {
    // Kinds are compared first, so Integer 1 against Byte 1 is false before any contents are
    // looked at.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case ValueKind::Double: return sameNumber(a.asDouble(), b.asDouble());
    case ValueKind::Date: return sameNumber(a.asDate().days, b.asDate().days);
    // Every other kind uses the variant's own ==, which is exact. Currency compares its scaled
    // integers.
    default: return a.storage_ == b.storage_;
    }
}

std::string Value::debugString() const {
    const std::string kindText = kindName(kind());
    switch (kind()) {
    case ValueKind::Empty:
    case ValueKind::Null: return kindText;
    case ValueKind::Boolean: return kindText + (asBoolean() ? " true" : " false");
    case ValueKind::Byte: return kindText + " " + std::to_string(asByte());
    case ValueKind::Integer: return kindText + " " + std::to_string(asInteger());
    case ValueKind::Double: return kindText + " " + doubleText(asDouble());
    case ValueKind::Currency: return kindText + " " + currencyText(asCurrency());
    // A Date is shown as its day number, not as a calendar text.
    case ValueKind::Date: return kindText + " " + doubleText(asDate().days);
    // The string is quoted but not escaped, so embedded quotes appear as they are.
    case ValueKind::String: return kindText + " \"" + asString() + "\"";
    }
    return kindText;
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    return out << value.debugString();
}

}  // namespace orvane
