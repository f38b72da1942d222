// PropValues.cpp: value conversions of property access by name.
#include "engine/core/model/PropValues_p.h"

#include "engine/core/printer/TrgPageMetrics.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/text/Ascii.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orvane::detail {

namespace {

// Text as a finite real, read as the evaluator reads numbers (valueToReal: the locale's
// decimal and thousands separators, an exponent). Property text may also use "." where the
// locale's decimal separator is another, and may have control characters around it.
bool parseReal(std::string_view text, double& result) {
    // Wraps the text in a string Value for valueToReal. Its EVariantError for non-numeric text
    // becomes false, and infinite or NaN results are rejected, so "1E400" fails.
    const auto read = [&result](std::string_view number) {
        try {
            result = valueToReal(Value::string(number));
        } catch (const EVariantError&) {
            return false;
        }
        return std::isfinite(result);
    };
    text = text::trimBlanksAndControls(text);
    if (read(text)) return true;
    const std::string& decimalSeparator = text::currentLocaleSettings().decimalSeparator;
    // Retries only when the locale's decimal separator differs from "." and the text contains a
    // "." to replace. Example: with "," as separator, "1.5" is rewritten to "1,5" and read again.
    if (decimalSeparator.empty() || decimalSeparator == "." ||
        text.find('.') == std::string_view::npos)
        return false;
    std::string localized;
    for (const char c : text) {
        if (c == '.') localized += decimalSeparator;
        else localized.push_back(c);
    }
    return read(localized);
}

// Accepts one optional sign, then an optional "$" for base 16, then digits that must fill the
// rest. Example: "-$10" gives -16, and "$" alone is refused.
bool parseInteger(std::string_view text, std::int32_t& result) {
    text = text::trimBlanksAndControls(text);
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
    // The magnitude is held in 64 bits so that values just outside the 32-bit range are detected
    // here instead of wrapping. Text too long even for 64 bits makes from_chars fail, and the
    // parse returns false.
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
    // Decimal text outside the int32 range is refused here. PropInteger then reads it as a real,
    // and roundedToInteger rejects it: "3000000000" ends in EConvertError.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    result = static_cast<std::int32_t>(value);
    return true;
}

[[noreturn]] void notConvertible(const Value& value, const char* wanted) {
    // Null gets the variant-style message; every other value is quoted through its PropText form.
    if (value.isNull()) {
        throw EVariantError(std::string("Could not convert variant of type (Null) into type (") +
                            wanted + ")");
    }
    throw EConvertError("'" + PropText(value) + "' is not a valid " + wanted + " value");
}

std::int32_t roundedToInteger(double real, const Value& value) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    const double rounded = RoundHalfEven(real);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        notConvertible(value, "integer");
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::string PropName(std::string_view name) { return text::toUpper(name); }

std::int32_t PropInteger(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty: return 0;
    // True maps to -1, all bits set, not to 1.
    case ValueKind::Boolean: return value.asBoolean() ? -1 : 0;
    case ValueKind::Byte: return value.asByte();
    case ValueKind::Integer: return value.asInteger();
    case ValueKind::Double:
    case ValueKind::Currency:
    case ValueKind::Date: return roundedToInteger(valueToReal(value), value);
    case ValueKind::String: {
        std::int32_t integer = 0;
        // Integer parsing is tried first so that "$FF" is accepted; parseReal then lets "2.5"
        // round to 2 and "1E3" give 1000.
        if (parseInteger(value.asString(), integer)) return integer;
        double real = 0.0;
        if (parseReal(value.asString(), real)) return roundedToInteger(real, value);
        break;
    }
    case ValueKind::Null: break;
    }
    notConvertible(value, "integer");
}

// The evaluator's valueToReal, but for the errors: text that is no number raises EConvertError
// and Null "(Null) into type (floating point)", as property access always has.
double PropReal(const Value& value) {
    // Strings go through parseReal so that a "." fallback and trimming apply. Null falls through
    // to the error, and every other kind is left to valueToReal.
    if (value.isString()) {
        double real = 0.0;
        if (parseReal(value.asString(), real)) return real;
    } else if (!value.isNull()) {
        return valueToReal(value);
    }
    notConvertible(value, "floating point");
}

bool PropBoolean(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty: return false;
    case ValueKind::Boolean: return value.asBoolean();
    case ValueKind::String: {
        const std::string_view text = text::trimBlanksAndControls(value.asString());
        double number = 0.0;
        // A numeric reading decides first: "0.0" is false and "2" is true. After that, only empty
        // text and "false" in any case are false, so "no" is true.
        if (parseReal(text, number)) return number != 0.0;
        return !(text.empty() || text::equalsIgnoreCase(text, "FALSE"));
    }
    case ValueKind::Null: notConvertible(value, "Boolean");
    // Reached by Byte, Integer, Double, Currency and Date; each is true when its real value is
    // non-zero.
    default: return PropReal(value) != 0.0;
    }
}

std::string PropText(const Value& value) { return valueText(value); }

}  // namespace orvane::detail

namespace orvane {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // CRLF goes only between lines, never at the end. {} gives "", and {"a",""} gives "a\r\n".
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone CR, a lone LF and a CRLF pair each end one line. "a\n\nb" gives {"a","","b"}.
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A trailing break adds no empty last line, so "a\r\n" gives {"a"}, and "" gives an empty
    // list.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace orvane
