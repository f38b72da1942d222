// InspectorValues.cpp: property values as text and back.
#include "designer/inspector/InspectorValues.h"

#include "designer/DesignUnits.h"
#include "engine/core/EngineContext.h"
#include "engine/expr/ValueText.h"
#include "platform/text/Ascii.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace orvane {
namespace {

// kPropLength is left out of this mask, and the final check in PropertyValueFromText tests it on
// its own.
constexpr std::uint16_t kValueKindBits =
    kPropText | kPropInteger | kPropReal | kPropBoolean | kPropColor | kPropEnum;

bool isColorConstantName(std::string_view name) {
    // A constant counts as a colour only when its name is longer than 2 and starts with "cl", so
    // "cl" alone does not count.
    return name.size() > 2 && name.substr(0, 2) == "cl";
}

// A whole number written in decimal, with an optional sign.
std::optional<std::int64_t> integerOf(std::string_view text) {
    // from_chars rejects a leading '+', so one is stripped here. For example, "+5" gives 5 and
    // "-5" gives -5. "++5", "5x", an empty text and numbers beyond int64 all give nullopt.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return number;
}

std::optional<std::int32_t> int32Of(std::optional<double> number) {
    // A magnitude above INT32_MAX is rejected. lround rounds halves away from zero, so 2.5 gives 3
    // and -2.5 gives -3.
    if (!number || std::fabs(*number) > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(std::lround(*number));
}

std::string twoDecimals(double value) {
    char buffer[64];
    // The value is written with exactly two decimals, falling back to "0.00" if that fails. The
    // '.' is then replaced by the locale's decimal separator when it has one; for example, 3.14159
    // becomes "3,14" under a comma.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0.00");
    const std::string& separator = text::currentLocaleSettings().decimalSeparator;
    if (const auto point = text.find('.'); point != std::string::npos && !separator.empty())
        text.replace(point, 1, separator);
    return text;
}

bool booleanOf(const Value& value) {
    // Only booleans, and non-zero integers or bytes, read as true; any other kind reads as false.
    if (value.isBoolean()) return value.asBoolean();
    if (value.isInteger()) return value.asInteger() != 0;
    if (value.isByte()) return value.asByte() != 0;
    return false;
}

bool enumValueEquals(const Value& choice, const Value& value) {
    // Integer and byte values are compared by number, so a byte 2 matches an integer choice 2.
    if (choice == value) return true;
    if ((choice.isInteger() || choice.isByte()) && (value.isInteger() || value.isByte())) {
        const auto asInt = [](const Value& v) {
            return v.isByte() ? static_cast<std::int32_t>(v.asByte()) : v.asInteger();
        };
        return asInt(choice) == asInt(value);
    }
    return false;
}

}  // namespace

std::string ColorText(std::uint32_t color) {
    const TrgVariables& constants = Engine().GlobalConstants();
    // The first integer constant with a colour name and this value wins. Otherwise the colour is
    // written as "$" plus uppercase hex of at least six digits, e.g. 0xFF8000 gives "$FF8000" and
    // 0x1000000 gives "$1000000".
    for (int i = 0; i < constants.Count(); ++i) {
        const std::string name = constants.GetName(i);
        const Value value = constants.GetValue(i);
        if (isColorConstantName(name) && value.isInteger() &&
            static_cast<std::uint32_t>(value.asInteger()) == color)
            return name;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%06X", static_cast<unsigned>(color));
    return buffer;
}

std::optional<std::uint32_t> ColorFromText(std::string_view text) {
    text = text::trimBlanksAndControls(text);
    if (text.empty()) return std::nullopt;
    // After "$" come one to eight hex digits, e.g. "$FF" gives 255. "$" alone, nine digits or any
    // non-hex character gives nullopt.
    if (text.front() == '$') {
        const std::string_view digits = text.substr(1);
        std::uint32_t color = 0;
        const char* end = digits.data() + digits.size();
        const auto [last, error] = std::from_chars(digits.data(), end, color, 16);
        if (digits.empty() || digits.size() > 8 || error != std::errc() || last != end)
            return std::nullopt;
        return color;
    }
    // Decimal text is accepted from INT32_MIN up to UINT32_MAX. Negatives wrap, so "-1" gives
    // 0xFFFFFFFF.
    if (const std::optional<std::int64_t> number = integerOf(text)) {
        if (*number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        return static_cast<std::uint32_t>(*number);
    }
    const TrgVariables& constants = Engine().GlobalConstants();
    for (int i = 0; i < constants.Count(); ++i) {
        const std::string name = constants.GetName(i);
        const Value value = constants.GetValue(i);
        // Colour names match without regard to case, so "clred" finds the constant "clRed".
        if (isColorConstantName(name) && value.isInteger() && text::equalsIgnoreCase(name, text))
            return static_cast<std::uint32_t>(value.asInteger());
    }
    return std::nullopt;
}

std::string PropertyText(const TrgPropRec& record, const Value& value, int unitKind,
                         bool plainLengths) {
    // A null or empty value shows as empty text, whatever the property's type.
    if (value.isNull() || value.isEmpty()) return {};
    const std::uint16_t type = record.PropType;
    try {
        // The type bits are tested in a fixed order: enum, then boolean, colour, length and real.
        // A value matching no enum choice shows its plain text.
        if ((type & kPropEnum) != 0) {
            for (std::size_t i = 0; i < record.EnumValues.size() && i < record.EnumNames.size();
                 ++i)
                if (enumValueEquals(record.EnumValues[i], value)) return record.EnumNames[i];
            return valueText(value);
        }
        if ((type & kPropBoolean) != 0) return booleanOf(value) ? "True" : "False";
        if ((type & kPropColor) != 0 && value.isInteger())
            return ColorText(static_cast<std::uint32_t>(value.asInteger()));
        if ((type & kPropLength) != 0 && (value.isInteger() || value.isDouble())) {
            const double units = value.isInteger() ? value.asInteger() : value.asDouble();
            // A dialog page shows lengths in pixels whatever unit the inspector uses.
            const int shownIn = plainLengths ? kUnitsPixels : unitKind;
            // A real length (a frame width) keeps its fraction in pixels too.
            if ((type & kPropReal) != 0 && shownIn == kUnitsPixels) return twoDecimals(units);
            return UnitsText(units, shownIn);
        }
        if ((type & kPropReal) != 0 && (value.isDouble() || value.isInteger()))
            return twoDecimals(value.isDouble() ? value.asDouble() : value.asInteger());
        return valueText(value);
    } catch (const std::exception&) {
        return {};  // a value of a kind the property does not expect shows as blank
    }
}

std::optional<Value> PropertyValueFromText(const TrgPropRec& record, std::string_view text,
                                           int unitKind, bool plainLengths) {
    const std::uint16_t type = record.PropType;
    const std::string_view trimmed = text::trimBlanksAndControls(text);
    if ((type & kPropEnum) != 0) {
        // Enum names are matched case-insensitively against the trimmed text. No match gives
        // nullopt, never a new choice.
        for (std::size_t i = 0; i < record.EnumValues.size() && i < record.EnumNames.size(); ++i)
            if (text::equalsIgnoreCase(record.EnumNames[i], trimmed)) return record.EnumValues[i];
        return std::nullopt;
    }
    if ((type & kPropBoolean) != 0) {
        const std::string upper = text::upperAscii(trimmed);
        // Only empty text, "0" and "FALSE" in any case read as false, so even "no" is true. A
        // boolean property never fails to parse.
        return Value::boolean(!(upper.empty() || upper == "FALSE" || upper == "0"));
    }
    if ((type & kPropColor) != 0) {
        const std::optional<std::uint32_t> color = ColorFromText(trimmed);
        if (!color) return std::nullopt;
        // The colour is stored as the int32 of the same bits, so "$FFFFFFFF" becomes -1.
        return Value::integer(static_cast<std::int32_t>(*color));
    }
    if ((type & kPropLength) != 0) {
        const std::optional<double> units =
            UnitsFromText(trimmed, plainLengths ? kUnitsPixels : unitKind);
        // A real length keeps its fraction. An integer length is rounded by int32Of, and text that
        // is no length, or is out of range, gives nullopt.
        if ((type & kPropReal) != 0) {
            if (!units) return std::nullopt;
            return Value::real(*units);
        }
        const std::optional<std::int32_t> rounded = int32Of(units);
        if (!rounded) return std::nullopt;
        return Value::integer(*rounded);
    }
    if ((type & kPropReal) != 0) {
        const std::optional<double> number = ParseDecimalEntry(trimmed);
        if (!number) return std::nullopt;
        return Value::real(*number);
    }
    if ((type & kPropInteger) != 0) {
        const std::optional<std::int64_t> number = integerOf(trimmed);
        // The value must fit in int32, so "2147483648" is refused.
        if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return Value::integer(static_cast<std::int32_t>(*number));
    }
    // A type with no value kind and no length bit takes no value. Any other type keeps the
    // untrimmed text as a string.
    if ((type & kValueKindBits) == 0 && (type & kPropLength) == 0) return std::nullopt;
    return Value::string(std::string(text));
}

std::string InvalidValueMessage(const TrgPropRec& record, std::string_view text) {
    using namespace resources;
    // The colour bit wins over the integer bit; every other property gets the not-a-number
    // message. A "%s" in the message is replaced by the rejected text.
    const int id = (record.PropType & kPropColor) != 0     ? kStrNotAValidColor
                   : (record.PropType & kPropInteger) != 0 ? kStrNotAValidInteger
                                                           : kStrNotAValidNumber;
    std::string message = RgLocale().LoadStr(id);
    if (const auto at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, std::string(text));
    return message;
}

}  // namespace orvane
