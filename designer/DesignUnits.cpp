// DesignUnits.cpp: design lengths in the user's units.
#include "designer/DesignUnits.h"

#include "platform/text/LocaleSettings.h"

#include <charconv>
#include <cmath>

namespace orvane {
namespace {

// Together they give the ratio of 18 design units to 5 mm: UnitsToMm(36) = 36 × 5 / 18 = 10.
constexpr double kMmPerStep = 5.0;
constexpr double kUnitsPerStep = 18.0;

// `text` with its "." replaced by the locale's decimal separator.
std::string withLocaleSeparator(std::string text) {
    const std::string& separator = text::currentLocaleSettings().decimalSeparator;
    const auto point = text.find('.');
    if (point != std::string::npos && !separator.empty()) text.replace(point, 1, separator);
    return text;
}

// `value` written by to_chars in `format` with `precision` (locale-independent, "." as the
// separator).
std::string charsOf(double value, std::chars_format format, int precision) {
    // Room for the longest fixed text of a finite double, about 309 integer digits plus 2
    // decimals; if to_chars still reports an error, "0" is returned instead.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// `value` rounded to `digits` significant digits.
double roundToSignificant(double value, int digits) {
    // Zero, infinities and NaN pass through unchanged; otherwise scientific notation with digits -
    // 1 decimals keeps exactly `digits` significant digits, e.g. 123.456 with 4 gives "1.235e+02",
    // read back as 123.5.
    if (value == 0 || !std::isfinite(value)) return value;
    const std::string text = charsOf(value, std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

}  // namespace

double UnitsToMm(double units) { return units * kMmPerStep / kUnitsPerStep; }
double MmToUnits(double mm) { return mm / kMmPerStep * kUnitsPerStep; }

std::string FixedNumberText(double value) {
    // Rounding to 4 significant digits comes before the 2 decimals: 1234.567 becomes 1235 and then
    // "1235.00", while 0.27777 becomes 0.2778 and then "0.28".
    return withLocaleSeparator(charsOf(roundToSignificant(value, 4), std::chars_format::fixed, 2));
}

std::string GeneralNumberText(double value) {
    // Precision 4 in general format counts significant digits and drops trailing zeros: 2.7777
    // gives "2.778" and 10.0 gives "10".
    return withLocaleSeparator(charsOf(value, std::chars_format::general, 4));
}

std::optional<double> ParseDecimalEntry(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string number(text);
    for (char& c : number)
        if (c == ',') c = '.';
    // Commas were turned into full stops just before, so "1,5.0" also counts as two separators; an
    // empty or all-blank text fails here.
    if (number.empty() || number.find('.') != number.rfind('.')) return std::nullopt;
    // from_chars takes no leading "+", which a typed number may carry.
    if (number.front() == '+') number.erase(0, 1);
    double value = 0;
    const char* end = number.data() + number.size();
    // The fixed format reads no exponent, so "1e3" stops at "e" and fails the end check below, as
    // does any other trailing text.
    const auto [last, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    if (number.empty() || error != std::errc() || last != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string UnitsText(double units, int unitKind) {
    switch (unitKind) {
    case kUnitsMm: return FixedNumberText(UnitsToMm(units));
    // 18 units are 5 mm and 5 / 25.4 = 0.19685 inches, rounded to 0.1969 and shown as "0.20".
    case kUnitsInches: return FixedNumberText(UnitsToMm(units) / kMmPerInch);
    // Pixels round to the nearest integer, halves away from zero: 18.5 shows as "19".
    default: return std::to_string(static_cast<long long>(std::llround(units)));
    }
}

std::optional<double> UnitsFromText(std::string_view text, int unitKind) {
    const std::optional<double> number = ParseDecimalEntry(text);
    if (!number) return std::nullopt;
    switch (unitKind) {
    case kUnitsMm: return MmToUnits(*number);
    // One inch is 25.4 mm, so "1" gives 25.4 / 5 × 18 = 91.44 design units.
    case kUnitsInches: return MmToUnits(*number * kMmPerInch);
    default: return *number;
    }
}

}  // namespace orvane
