// DisplayFormats.cpp: the display-format descriptor's default, the predefined formats loaded
// from the string table, FormatValue and ParseFormatSuffix (see DisplayFormats.h).
#include "engine/expr/DisplayFormats.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/FormatMasks.h"
#include "engine/expr/TextConversion.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/text/Ascii.h"
#include "platform/text/LocaleSettings.h"
#include "platform/text/Utf8.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>
#include <optional>

namespace orvane {

namespace {

// A boolean's text for true is at most this many characters.
constexpr std::size_t kMaxBooleanTextLength = 255;
// The long date text is taken from a buffer of 1024 characters, of which 1023 are used.
constexpr std::size_t kMaxLongDateLength = 1023;

// A function-local static holding the tables, shared by every caller; DisplayFormats fills it on
// first use and ReloadDisplayFormatTables replaces it.
std::optional<DisplayFormatTables>& tablesSlot() {
    static std::optional<DisplayFormatTables> tables;
    return tables;
}

// The text written for the point: the descriptor's separator, the locale's for code 0.
std::string separatorText(unsigned code) {
    // Code 0 defers to the locale's separator at the moment of formatting; any other code is
    // written as that character's UTF-8 text.
    if (code == 0) return text::currentLocaleSettings().decimalSeparator;
    return text::encodeCodePoint(static_cast<char32_t>(code));
}

std::string repeated(char c, unsigned count) { return std::string(count, c); }

// Sub-formats 0 to 3 build a mask from the digit count, e.g. 2 digits give "0.00" for 1 and
// "#,##0.00" for 3; an unknown sub-format gives empty text.
std::string formatNumber(double number, unsigned subFormat, unsigned digits,
                         std::string_view customMask, std::string_view separator) {
    switch (subFormat) {
    case 0: return formatNumberMask("##0." + repeated('#', digits), number, separator);
    case 1: return formatNumberMask("0." + repeated('0', digits), number, separator);
    case 2: return formatNumberMask("#,##0." + repeated('#', digits), number, separator);
    case 3: return formatNumberMask("#,##0." + repeated('0', digits), number, separator);
    case kFormatCustom: return formatNumberMask(customMask, number, separator);
    default: return std::string();
    }
}

std::string formatDate(DateTime date, unsigned category, unsigned subFormat,
                       std::string_view customMask) {
    const DisplayFormatTables& tables = DisplayFormats();
    // A custom mask is used for both date and time categories before any table lookup.
    if (subFormat == kFormatCustom) return formatDateMask(customMask, date);
    if (category == kFormatDate) {
        // Sub-format 3 of a date is the locale's long date format, cut to 1023 code points; only 0
        // to 2 come from the date table.
        if (subFormat == 3) {
            const std::string longDate =
                formatDateMask(text::currentLocaleSettings().longDateFormat, date);
            return text::truncateToCodePoints(longDate, kMaxLongDateLength);
        }
        if (subFormat < 3) return formatDateMask(tables.DateFormats[subFormat], date);
    } else if (subFormat < tables.TimeFormats.size()) {
        return formatDateMask(tables.TimeFormats[subFormat], date);
    }
    return std::string();
}

std::string formatBoolean(bool truth, unsigned subFormat, std::string_view customMask) {
    const DisplayFormatTables& tables = DisplayFormats();
    std::string_view pair;
    if (subFormat == kFormatCustom) pair = customMask;
    else if (subFormat < tables.BooleanFormats.size()) pair = tables.BooleanFormats[subFormat];
    else return std::string();
    // The pair reads "false;true": "No;Yes" gives "No" for false and "Yes" for true; without a
    // semicolon false shows nothing and the whole text is the true text.
    const std::size_t semicolon = pair.find(';');
    if (!truth)
        return std::string(semicolon == std::string_view::npos ? std::string_view()
                                                               : pair.substr(0, semicolon));
    const std::string_view trueText =
        semicolon == std::string_view::npos ? pair : pair.substr(semicolon + 1);
    return text::truncateToCodePoints(trueText, kMaxBooleanTextLength);
}

// Steps 4-7 of FormatValue: the rendering of the category, which may throw.
std::string renderValue(const Value& value, std::uint32_t descriptor, std::string_view customMask) {
    const unsigned category = displayFormatCategory(descriptor);
    const unsigned subFormat = displayFormatSubFormat(descriptor);
    switch (category) {
    case kFormatText: return valueText(value);
    case kFormatNumber: {
        // A value that cannot convert throws here; FormatValue then falls back to the value's
        // plain text.
        const double number = valueToReal(value);
        return formatNumber(number, subFormat, displayFormatDigits(descriptor), customMask,
                            separatorText(displayFormatSeparator(descriptor)));
    }
    case kFormatDate:
    case kFormatTime: return formatDate(valueToDateTime(value), category, subFormat, customMask);
    case kFormatBoolean: return formatBoolean(valueToBoolean(value), subFormat, customMask);
    default: return std::string();
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number suffix ("N10,2", "N#,##0.00") applied to `result`.
void applyNumberSuffix(std::string suffix, FormattedExpression& result) {
    // A digit right after the letter means a fixed format ("N10,2"); anything else is a custom
    // mask ("N#,##0.00").
    const bool fixed = suffix.size() > 1 && isDigit(suffix[1]);
    unsigned digits = displayFormatDigits(result.Descriptor);
    unsigned separator = displayFormatSeparator(result.Descriptor);
    // The last separator character after the first character of the suffix.
    const std::size_t found = suffix.size() > 1 ? suffix.find_last_of(",-.") : std::string::npos;
    // The search covers the whole suffix but a match at index 0 (the letter) is ignored.
    if (found != std::string::npos && found >= 1) {
        // The separator found becomes the descriptor's point and is written as '.' in the mask:
        // "N10,2" yields separator ',' and text "N10.2", whose digits after the point, "2", give 2
        // digits.
        separator = static_cast<unsigned char>(suffix[found]);
        suffix[found] = '.';
        if (fixed) {
            std::size_t end = found + 1;
            while (end < suffix.size() && isDigit(suffix[end])) ++end;
            const std::int32_t count =
                textToInteger(std::string_view(suffix).substr(found + 1, end - found - 1));
            // The digit count is capped at 255.
            digits = static_cast<unsigned>(std::min<std::int32_t>(count, 255));
        }
    }
    // Fixed suffixes use sub-format 1 and keep the previous mask; custom ones take the suffix
    // without its letter, e.g. "#,##0.00" with separator '.'.
    result.Descriptor =
        makeDisplayFormat(kFormatNumber, fixed ? 1 : kFormatCustom, digits, separator);
    if (!fixed) result.Mask = suffix.substr(1);
}

}  // namespace

std::uint32_t defaultDisplayFormat() {
    const std::string& separator = text::currentLocaleSettings().decimalSeparator;
    char32_t code = text::decodeCodePoint(separator, 0).codePoint;
    // Falls back to '.' when the locale's separator yields code 0 or a code above 0xFF.
    if (code == 0 || code > 0xFF) code = '.';
    // The default is plain text, sub-format 0, two digits.
    return makeDisplayFormat(kFormatText, 0, 2, static_cast<unsigned>(code));
}

DisplayFormatTables DisplayFormatTables::Load() {
    const resources::TrgLocale& locale = resources::RgLocale();
    DisplayFormatTables tables;
    for (unsigned category = 0; category < kFormatCategoryCount; ++category) {
        tables.CategoryNames[category] =
            locale.LoadStr(resources::kStrFirstFormatCategory + static_cast<int>(category));
        // Sample texts are numbered five per category, indexed by category and sub-format.
        for (unsigned subFormat = 0; subFormat <= kFormatCustom; ++subFormat)
            tables.SampleTexts[category][subFormat] = locale.LoadStr(
                resources::kStrFirstFormatSample + static_cast<int>(category * 5 + subFormat));
    }
    // Four boolean pairs, date masks and time masks are loaded.
    for (int i = 0; i < 4; ++i) {
        tables.BooleanFormats[i] = locale.LoadStr(resources::kStrFirstBooleanFormat + i);
        tables.DateFormats[i] = locale.LoadStr(resources::kStrFirstDateMask + i);
        tables.TimeFormats[i] = locale.LoadStr(resources::kStrFirstTimeMask + i);
    }
    return tables;
}

const DisplayFormatTables& DisplayFormats() {
    std::optional<DisplayFormatTables>& tables = tablesSlot();
    if (!tables) tables = DisplayFormatTables::Load();
    return *tables;
}

void ReloadDisplayFormatTables() { tablesSlot() = DisplayFormatTables::Load(); }

std::string FormatValue(const Value& value, std::uint32_t descriptor, std::string_view customMask) {
    // Empty and Null show nothing in every category.
    if (value.isEmpty() || value.isNull()) return std::string();
    // Blanks alone show nothing; line breaks ([CRLF]) and other control characters do count.
    if (value.isString() && text::trimSpaces(value.asString()).empty()) return std::string();
    // Any EngineError while rendering, such as text given a date format, shows the value's plain
    // text instead.
    try {
        return renderValue(value, descriptor, customMask);
    } catch (const EngineError&) {
        return valueText(value);
    }
}

FormattedExpression ParseFormatSuffix(std::string_view bracketText, std::uint32_t descriptor,
                                      std::string_view mask) {
    FormattedExpression result{std::string(bracketText), descriptor, std::string(mask)};
    // The format suffix starts after the first " #"; without one, expression, descriptor and mask
    // come back unchanged.
    const std::size_t mark = bracketText.find(" #");
    if (mark == std::string_view::npos) return result;
    result.Expression = std::string(bracketText.substr(0, mark));
    std::string suffix(bracketText.substr(mark + 2));
    const char first = suffix.empty() ? '\0' : suffix[0];
    // A suffix starting with a digit is a number suffix with the letter implied: "x #10,2" is
    // handled as "N10,2".
    if (isDigit(first)) {
        applyNumberSuffix("N" + suffix, result);
    } else if (first == 'N' || first == 'n') {
        applyNumberSuffix(std::move(suffix), result);
    } else if (first == 'D' || first == 'd' || first == 'T' || first == 't') {
        // Both D and T choose the date category with a custom mask; the mask is the text after the
        // letter.
        result.Descriptor = withCategoryAndSubFormat(descriptor, kFormatDate, kFormatCustom);
        result.Mask = suffix.substr(1);
    } else if (first == 'B' || first == 'b') {
        result.Descriptor = withCategoryAndSubFormat(descriptor, kFormatBoolean, kFormatCustom);
        result.Mask = suffix.substr(1);
    } else {
        // Any other suffix, the empty one included, keeps the descriptor and becomes the mask
        // whole.
        result.Mask = std::move(suffix);
    }
    return result;
}

}  // namespace orvane
