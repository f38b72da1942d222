// PropValues.cpp: value conversions of property access by name.
#include "engine/core/PropValues_p.h"

#include "engine/core/TrgPageMetrics.h"
#include "engine/expr/EngineErrors.h"
#include "platform/com/BString.h"
#include "platform/com/OrvaneCom.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace orvane::detail {

namespace {

// Strips every leading and trailing byte up to and including the space, so tabs, CR and LF go as
// well; bytes of multi-byte UTF-8 characters are above the space and stay.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// Text as a real with the locale's decimal separator (also "." when the locale's is another).
bool parseReal(std::string_view text, double& result) {
    text = trimBlanks(text);
    // An empty or over-long text is refused before any copying or parsing.
    if (text.empty() || text.size() > 400) return false;
    const std::string& decimalSeparator = text::currentLocaleSettings().decimalSeparator;
    std::string normalized;
    bool negative = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading plus; a
    // second sign after the first is refused.
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    // Each locale separator becomes ".", and other bytes are copied as they are, so a "." in the
    // text still parses. With "," as separator, "1,5" becomes "1.5".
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
    // The whole text must be consumed, so "1.5x" fails; infinities and NaN are refused too.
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
    // A "$" after the optional sign selects hexadecimal, so "-$10" gives -16 through the range
    // check below.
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

// Null raises EVariantError; every other kind raises EConvertError quoting the value's text from
// PropText.
[[noreturn]] void notConvertible(const Value& value, const char* wanted) {
    if (value.isNull()) {
        throw EVariantError(std::string("Could not convert variant of type (Null) into type (") +
                            wanted + ")");
    }
    throw EConvertError("'" + PropText(value) + "' is not a valid " + wanted + " value");
}

// The original value is passed on so that an out-of-range or non-finite result is reported with
// what the caller gave.
std::int32_t roundedToInteger(double real, const Value& value) {
    const double rounded = RoundHalfEven(real);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        notConvertible(value, "integer");
    return static_cast<std::int32_t>(rounded);
}

std::string realText(double real) {
    if (std::isnan(real)) return "NAN";
    if (std::isinf(real)) return real > 0 ? "INF" : "-INF";
    char buffer[64];
    // Fifteen significant digits in %G form, which uses an exponent only for very large or small
    // magnitudes.
    std::snprintf(buffer, sizeof buffer, "%.15G", real);
    std::string text(buffer);
    // "1E+20" and "1E-05" are written "1E20" and "1E-5".
    if (const std::size_t e = text.find('E'); e != std::string::npos) {
        std::string exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.erase(0, 1);
        // Leading zeros of the exponent go, so "05" becomes "5".
        exponent.erase(0, exponent.find_first_not_of('0'));
        text = text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
    }
    // snprintf writes the decimal point of the C locale a host may have set; the engine's
    // separator takes its place.
    if (const std::size_t point = text.find_first_of(".,"); point != std::string::npos)
        text.replace(point, 1, text::currentLocaleSettings().decimalSeparator);
    return text;
}

std::string currencyText(Currency amount) {
    const bool negative = amount.scaled < 0;
    // Magnitude as unsigned, so the most negative amount converts too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount.scaled)
                                             : static_cast<std::uint64_t>(amount.scaled);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / Currency::kScale);
    std::string fraction = std::to_string(magnitude % Currency::kScale);
    // The remainder is padded to four digits and its trailing zeros are dropped, so a remainder of
    // 500 becomes "0500" and then "05"; a zero remainder leaves no fraction and no separator.
    fraction.insert(0, 4 - fraction.size(), '0');
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) text += text::currentLocaleSettings().decimalSeparator + fraction;
    return text;
}

// The platform's date-to-text conversion: the locale's short date and long time.
std::string dateText(DateTime date) {
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_DATE;
    source.date = date.days;
    VARIANT textForm;
    VariantInit(&textForm);
    // The platform conversion from VT_DATE to VT_BSTR does the formatting; if it fails, an
    // EConvertError is thrown that shows the day count.
    if (FAILED(VariantChangeType(&textForm, &source, 0, VT_BSTR))) {
        throw EConvertError("Date " + realText(date.days) + " is out of the range of dates");
    }
    // The converted BSTR is handed to BString::attach and returned as UTF-8.
    return com::BString::attach(textForm.bstrVal).toUtf8();
}

}  // namespace

std::string PropName(std::string_view name) {
    return text::toUpper(name);
}

std::int32_t PropInteger(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty: return 0;
    // True maps to -1, not 1, and PropReal and PropBoolean follow the same rule.
    case ValueKind::Boolean: return value.asBoolean() ? -1 : 0;
    case ValueKind::Byte: return value.asByte();
    case ValueKind::Integer: return value.asInteger();
    case ValueKind::Double: return roundedToInteger(value.asDouble(), value);
    case ValueKind::Currency: return roundedToInteger(value.asCurrency().toDouble(), value);
    case ValueKind::Date: return roundedToInteger(value.asDate().days, value);
    // Integer syntax is tried first, so "$FF" gives 255; otherwise "2.6" is parsed as a real and
    // rounded.
    case ValueKind::String: {
        std::int32_t integer = 0;
        if (parseInteger(value.asString(), integer)) return integer;
        double real = 0.0;
        if (parseReal(value.asString(), real)) return roundedToInteger(real, value);
        break;
    }
    // Null and unparsable strings fall through to the exception below.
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
        // Numeric text counts by its value, so "0" is false and "0.5" is true.
        if (parseReal(text, number)) return number != 0.0;
        // Empty text and any case of "FALSE" are false; any other text, such as "yes", is true.
        return !(text.empty() || text::equalsIgnoreCase(text, "FALSE"));
    }
    case ValueKind::Null: notConvertible(value, "Boolean");
    // The other numeric kinds are true when their real value is non-zero.
    default: return PropReal(value) != 0.0;
    }
}

std::string PropText(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty:
    // Null gives empty text here, while the integer, real and Boolean conversions throw on Null.
    case ValueKind::Null: return std::string();
    case ValueKind::Boolean: return value.asBoolean() ? "True" : "False";
    case ValueKind::Byte: return std::to_string(value.asByte());
    case ValueKind::Integer: return std::to_string(value.asInteger());
    case ValueKind::Double: return realText(value.asDouble());
    case ValueKind::Currency: return currencyText(value.asCurrency());
    case ValueKind::Date: return dateText(value.asDate());
    case ValueKind::String: return value.asString();
    }
    // Reached only for a kind outside the cases above.
    return std::string();
}

// Lines are joined with CR LF and no trailing break; an empty list gives empty text.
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
        // A lone CR, a lone LF and a CR LF pair each end one line, so "a\r\nb\n\nc" gives "a",
        // "b", "" and "c".
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A text that ends with a break gets no empty last line, so SplitLines then JoinLines loses
    // only that final break.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace orvane::detail
