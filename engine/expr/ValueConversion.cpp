// ValueConversion.cpp: Values as numbers, currency amounts and truth values for the
// evaluator's operators. Text is read by the platform's variant conversion (platform/com),
// so the locale's separators apply exactly as they do for every other variant in the process.
#include "engine/expr/ValueConversion.h"

#include "engine/expr/VariantBridge_p.h"
#include "platform/com/OrvaneCom.h"
#include "platform/text/CaseMapping.h"

#include <cmath>
#include <limits>
#include <string>

namespace orvane {

namespace {

// Longer texts are no number anyone writes; refuse them before converting.
constexpr std::size_t kMaxNumberTextLength = 400;

// The text as a number by the platform's text-to-double conversion; false when it is none.
bool textToVariantReal(std::string_view text, double& result) {
    if (text.size() > kMaxNumberTextLength) return false;
    VARIANT out;
    if (!detail::convertText(text, VT_R8, out)) return false;
    result = out.dblVal;
    return true;
}

}  // namespace

EVariantError invalidVariantOperation() { return EVariantError("Invalid variant operation"); }

EVariantError cannotConvertVariant(ValueKind from, std::string_view toKindName) {
    return EVariantError("Could not convert variant of type (" + std::string(kindName(from)) +
                         ") into type (" + std::string(toKindName) + ")");
}

EVariantError variantOverflow(ValueKind from, std::string_view toKindName) {
    return EVariantError("Overflow while converting variant of type (" +
                         std::string(kindName(from)) + ") into type (" + std::string(toKindName) +
                         ")");
}

double roundHalfToEven(double value) {
    return std::nearbyint(value);  // the default rounding mode rounds halves to even
}

double valueToReal(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty: return 0.0;
    case ValueKind::Null: break;
    case ValueKind::Boolean: return value.asBoolean() ? -1.0 : 0.0;
    case ValueKind::Byte: return value.asByte();
    case ValueKind::Integer: return value.asInteger();
    case ValueKind::Double: return value.asDouble();
    case ValueKind::Currency: return value.asCurrency().toDouble();
    case ValueKind::Date: return value.asDate().days;
    case ValueKind::String: {
        double result = 0.0;
        if (textToVariantReal(value.asString(), result)) return result;
        break;
    }
    }
    throw cannotConvertVariant(value.kind(), "Double");
}

std::int32_t valueToInteger(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Byte: return value.asByte();
    case ValueKind::Integer: return value.asInteger();
    case ValueKind::Boolean: return value.asBoolean() ? -1 : 0;
    case ValueKind::Empty: return 0;
    default: break;
    }
    double real = 0.0;
    try {
        real = roundHalfToEven(valueToReal(value));
    } catch (const EVariantError&) {
        throw cannotConvertVariant(value.kind(), "Integer");
    }
    // NaN fails both tests.
    if (!(real >= std::numeric_limits<std::int32_t>::min() &&
          real <= std::numeric_limits<std::int32_t>::max())) {
        throw variantOverflow(value.kind(), "Integer");
    }
    return static_cast<std::int32_t>(real);
}

Currency valueToCurrency(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Currency: return value.asCurrency();
    case ValueKind::Byte:
    case ValueKind::Integer:
    case ValueKind::Boolean:
    case ValueKind::Empty:
        return Currency::fromScaled(std::int64_t{valueToInteger(value)} * Currency::kScale);
    default: break;
    }
    double real = 0.0;
    try {
        real = valueToReal(value);
    } catch (const EVariantError&) {
        throw cannotConvertVariant(value.kind(), "Currency");
    }
    const double scaled = roundHalfToEven(real * Currency::kScale);
    // 2^63 is exactly representable; anything at or beyond it does not fit (NaN fails too).
    constexpr double kLimit = 9223372036854775808.0;
    if (!(scaled >= -kLimit && scaled < kLimit)) throw variantOverflow(value.kind(), "Currency");
    return Currency::fromScaled(static_cast<std::int64_t>(scaled));
}

bool valueToBoolean(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Boolean: return value.asBoolean();
    case ValueKind::Null: throw cannotConvertVariant(value.kind(), "Boolean");
    case ValueKind::Currency: return value.asCurrency().scaled != 0;
    case ValueKind::String: {
        const std::string& text = value.asString();
        if (text::equalsIgnoreCase(text, "True")) return true;
        if (text::equalsIgnoreCase(text, "False")) return false;
        double real = 0.0;
        if (textToVariantReal(text, real)) return real != 0.0;
        throw cannotConvertVariant(value.kind(), "Boolean");
    }
    default: return valueToReal(value) != 0.0;
    }
}

}  // namespace orvane
