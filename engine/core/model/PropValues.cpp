// PropValues.cpp: value conversions of property access by name.
#include "engine/core/model/PropValues_p.h"

#include "engine/core/printer/TrgPageMetrics.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueText.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orvane::detail {

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// Text as a real with the locale's decimal separator (also "." when the locale's is another).
bool parseReal(std::string_view text, double& result) {
    text = trimBlanks(text);
    if (text.empty() || text.size() > 400) return false;
    const std::string& decimalSeparator = text::currentLocaleSettings().decimalSeparator;
    std::string normalized;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    for (std::size_t i = 0; i < text.size();) {
        if (!decimalSeparator.empty() &&
            text.substr(i, decimalSeparator.size()) == decimalSeparator) {
            normalized.push_back('.');
            i += decimalSeparator.size();
        } else {
            normalized.push_back(text[i++]);
        }
    }
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    const auto [end, error] = std::from_chars(first, last, result);
    if (error != std::errc() || end != last || !std::isfinite(result)) return false;
    if (negative) result = -result;
    return true;
}

bool parseInteger(std::string_view text, std::int32_t& result) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    std::int64_t magnitude = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, magnitude, base);
    if (error != std::errc() || end != last) return false;
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Hexadecimal text names the 32 bits themselves ("$FFFFFFFF" is -1).
    if (base == 16 && value >= 0 && value <= 0xFFFFFFFFLL) {
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return true;
    }
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    result = static_cast<std::int32_t>(value);
    return true;
}

[[noreturn]] void notConvertible(const Value& value, const char* wanted) {
    if (value.isNull()) {
        throw EVariantError(std::string("Could not convert variant of type (Null) into type (") +
                            wanted + ")");
    }
    throw EConvertError("'" + PropText(value) + "' is not a valid " + wanted + " value");
}

std::int32_t roundedToInteger(double real, const Value& value) {
    const double rounded = RoundHalfEven(real);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        notConvertible(value, "integer");
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::string PropName(std::string_view name) {
    return text::toUpper(name);
}

std::int32_t PropInteger(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty: return 0;
    case ValueKind::Boolean: return value.asBoolean() ? -1 : 0;
    case ValueKind::Byte: return value.asByte();
    case ValueKind::Integer: return value.asInteger();
    case ValueKind::Double: return roundedToInteger(value.asDouble(), value);
    case ValueKind::Currency: return roundedToInteger(value.asCurrency().toDouble(), value);
    case ValueKind::Date: return roundedToInteger(value.asDate().days, value);
    case ValueKind::String: {
        std::int32_t integer = 0;
        if (parseInteger(value.asString(), integer)) return integer;
        double real = 0.0;
        if (parseReal(value.asString(), real)) return roundedToInteger(real, value);
        break;
    }
    case ValueKind::Null: break;
    }
    notConvertible(value, "integer");
}

double PropReal(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty: return 0.0;
    case ValueKind::Boolean: return value.asBoolean() ? -1.0 : 0.0;
    case ValueKind::Byte: return value.asByte();
    case ValueKind::Integer: return value.asInteger();
    case ValueKind::Double: return value.asDouble();
    case ValueKind::Currency: return value.asCurrency().toDouble();
    case ValueKind::Date: return value.asDate().days;
    case ValueKind::String: {
        double real = 0.0;
        if (parseReal(value.asString(), real)) return real;
        break;
    }
    case ValueKind::Null: break;
    }
    notConvertible(value, "floating point");
}

bool PropBoolean(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty: return false;
    case ValueKind::Boolean: return value.asBoolean();
    case ValueKind::String: {
        const std::string_view text = trimBlanks(value.asString());
        double number = 0.0;
        if (parseReal(text, number)) return number != 0.0;
        return !(text.empty() || text::equalsIgnoreCase(text, "FALSE"));
    }
    case ValueKind::Null: notConvertible(value, "Boolean");
    default: return PropReal(value) != 0.0;
    }
}

std::string PropText(const Value& value) {
    return valueText(value);
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace orvane::detail
