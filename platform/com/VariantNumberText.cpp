// VariantNumberText.cpp: exact decimals, and numbers as text, for VariantChangeType.
// Doubles are read and written with std::from_chars / std::to_chars, which ignore the C
// locale, so a process that called setlocale never changes how numbers convert.
#include "platform/com/VariantText_p.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace orvane::com::detail {

namespace {

// Bounds the exponent read from text, so that arithmetic on it cannot overflow; any exponent
// this large overflows or underflows every type anyway.
constexpr int64_t kMaxTextExponent = 1000000000;
// 2^96 - 1: the largest DECIMAL mantissa.
constexpr unsigned __int128 kMaxDecimalMantissa = (static_cast<unsigned __int128>(1) << 96) - 1;
// The most decimals a DECIMAL's scale can hold.
constexpr int kMaxDecimalScale = 28;

// Zero yields an empty string, which is exactly DecimalNumber's form for zero. For example, 120
// gives "120".
std::string unsignedToDigits(unsigned __int128 value) {
    std::string digits;
    while (value != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

std::u16string_view trimBlanks(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Folds only the text's upper-case letters, so `ascii` must be given in lower case. The whole text
// must match.
bool equalsIgnoringAsciiCase(std::u16string_view text, std::string_view ascii) {
    if (text.size() != ascii.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(ascii[i])) return false;
    }
    return true;
}

// Builds "digitsEexponent" for from_chars.
std::string scientificText(const DecimalNumber& number) {
    std::string text = number.negative ? "-" : "";
    text += number.digits;
    text += 'e';
    text += std::to_string(number.exponent);
    return text;
}

template <typename Float>
bool decimalToFloatingPoint(const DecimalNumber& number, Float& value) {
    // Zero is handled here because its digits are empty, which would leave no mantissa in
    // scientificText.
    if (number.isZero()) {
        value = 0;
        return true;
    }
    const std::string text = scientificText(number);
    Float parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // When digits.size() + exponent is positive the value is at least 1, so out of range means
    // overflow: 1e400 gives 401 and fails. Otherwise it underflowed: 1e-400 gives -399 and becomes
    // a signed zero.
    if (error == std::errc::result_out_of_range) {
        // Too large overflows; too small is zero.
        if (static_cast<int64_t>(number.digits.size()) + number.exponent > 0) return false;
        value = number.negative ? -Float(0) : Float(0);
        return true;
    }
    // Any other error, or text that from_chars did not consume, is rejected.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

}  // namespace

const text::LocaleSettings& localeSettingsFor(LCID lcid) {
    if (lcid == LOCALE_INVARIANT) {
        // Built once on first use, starting from the US English settings with the invariant
        // formats laid over them. Every LCID other than LOCALE_INVARIANT gets the current
        // settings.
        static const text::LocaleSettings invariant = [] {
            text::LocaleSettings settings = text::LocaleSettings::englishUS();
            settings.shortDateFormat = "MM/dd/yyyy";
            settings.shortTimeFormat = "hh:nn";
            settings.longTimeFormat = "hh:nn:ss";
            return settings;
        }();
        return invariant;
    }
    return text::currentLocaleSettings();
}

void DecimalNumber::normalize() {
    // Leading zeros are dropped and trailing zeros are moved into the exponent. For example,
    // "00120" with exponent -1 becomes "12" with exponent 0. All zeros become the canonical zero,
    // which also drops a minus sign.
    const size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        digits.clear();
        exponent = 0;
        negative = false;
        return;
    }
    digits.erase(0, firstNonZero);
    const size_t lastNonZero = digits.find_last_not_of('0');
    exponent += static_cast<int64_t>(digits.size() - 1 - lastNonZero);
    digits.erase(lastNonZero + 1);
}

DecimalNumber DecimalNumber::fromInteger(__int128 value) {
    DecimalNumber number;
    number.negative = value < 0;
    // Negates in unsigned arithmetic, so the most negative __int128 still yields its magnitude,
    // 2^127.
    const unsigned __int128 magnitude =
        value < 0 ? static_cast<unsigned __int128>(0) - static_cast<unsigned __int128>(value)
                  : static_cast<unsigned __int128>(value);
    number.digits = unsignedToDigits(magnitude);
    number.normalize();
    return number;
}

DecimalNumber DecimalNumber::fromBinary(double value, bool singlePrecision) {
    char buffer[64];
    // Scientific format with no precision gives the shortest digits that read back. Converting to
    // float first makes the digits shortest for the float, so 0.1f gives "1e-01" rather than a
    // double's long expansion.
    const auto result =
        singlePrecision
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                            std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // "[-]d[.ddd]e[+-]xx"
    DecimalNumber number;
    const char* p = buffer;
    if (*p == '-') {
        number.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    // Collects the mantissa digits without the point and counts those after it. For example,
    // "1.25e+00" gives digits "125" with 2 fraction digits.
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        number.digits.push_back(*p);
        if (inFraction) ++fractionDigits;
    }
    int exponent = 0;
    if (p < result.ptr) {
        ++p;  // 'e'
        // Integer from_chars does not accept a leading '+', so it is skipped here. A '-' is left
        // for from_chars to read.
        if (*p == '+') ++p;
        std::from_chars(p, result.ptr, exponent);
    }
    // Shifts the exponent by the fraction digits, so "-1.5e+20" becomes digits "15" with exponent
    // 19.
    number.exponent = exponent - fractionDigits;
    number.normalize();
    return number;
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5, the floor is -3 with a
// difference of 0.5, and fmod(-3, 2) is -1, so the result is -2.
double roundHalfEven(double value) noexcept {
    const double lower = std::floor(value);
    const double difference = value - lower;  // exact for doubles
    if (difference < 0.5) return lower;
    if (difference > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// integerDigits counts the digits before the decimal point. Up to 38 such digits fit below 2^127,
// and a positive exponent is applied as trailing zeros. For 0.06, integerDigits is -1, so no
// rounding applies and the result is 0.
bool decimalToInteger(const DecimalNumber& number, __int128& value) {
    value = 0;
    if (number.isZero()) return true;
    const int64_t length = static_cast<int64_t>(number.digits.size());
    const int64_t integerDigits = length + number.exponent;
    if (integerDigits > 38) return false;
    unsigned __int128 magnitude = 0;
    for (int64_t i = 0; i < std::min(length, integerDigits); ++i)
        magnitude = magnitude * 10 + static_cast<unsigned>(number.digits[i] - '0');
    for (int64_t i = 0; i < number.exponent; ++i) magnitude *= 10;
    // For example, 12.5 (digits "125", exponent -1) gives 12 plus a bare '5' on an even value, so
    // it stays 12. 13.5 becomes 14, and 0.6 (integerDigits 0) becomes 1.
    if (integerDigits >= 0 && integerDigits < length) {
        // digits[integerDigits] is the first decimal; normalised digits end in a non-zero, so
        // any digit after it makes the rest non-zero.
        const char first = number.digits[integerDigits];
        const bool restNonZero = length - integerDigits > 1;
        if (first > '5' || (first == '5' && (restNonZero || (magnitude & 1) != 0))) ++magnitude;
    }
    // The sign is applied after rounding the magnitude, so -2.5 rounds to -2 and -3.5 to -4.
    value = number.negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    return true;
}

bool decimalToDouble(const DecimalNumber& number, double& value) {
    return decimalToFloatingPoint(number, value);
}

bool decimalToFloat(const DecimalNumber& number, float& value) {
    return decimalToFloatingPoint(number, value);
}

// 2^96 - 1 has 29 digits, so more integer digits always overflow. The scale is the number of
// decimals kept. For example, 123.456789 keeps 6 decimals, and a 40-decimal fraction below 1 keeps
// 28.
bool decimalToDecimalType(const DecimalNumber& number, DECIMAL& value) {
    std::memset(&value, 0, sizeof value);
    if (number.isZero()) return true;
    const int64_t integerDigits = static_cast<int64_t>(number.digits.size()) + number.exponent;
    if (integerDigits > 29) return false;
    // Keep as many decimals as fit: at most 28, and at most 29 digits in all.
    int64_t scale = number.exponent < 0 ? std::min<int64_t>(-number.exponent, kMaxDecimalScale) : 0;
    scale =
        std::min<int64_t>(scale, std::max<int64_t>(0, 29 - std::max<int64_t>(integerDigits, 0)));
    DecimalNumber shifted = number;
    shifted.negative = false;
    // Shifting the exponent by the scale turns the kept decimals into integer digits, so
    // decimalToInteger rounds half to even at that scale.
    shifted.exponent += scale;
    __int128 rounded = 0;
    if (!decimalToInteger(shifted, rounded)) return false;
    auto mantissa = static_cast<unsigned __int128>(rounded);
    // A 29-digit mantissa can still exceed 96 bits. Each pass drops one decimal, rounding half to
    // even, until it fits or no decimals remain.
    while (mantissa > kMaxDecimalMantissa && scale > 0) {
        const unsigned __int128 quotient = mantissa / 10;
        const unsigned remainder = static_cast<unsigned>(mantissa % 10);
        mantissa = quotient + ((remainder > 5 || (remainder == 5 && (quotient & 1) != 0)) ? 1 : 0);
        --scale;
    }
    if (mantissa > kMaxDecimalMantissa) return false;
    value.scale = static_cast<BYTE>(scale);
    // The sign is set only for a non-zero mantissa, so a negative value too small for 28 decimals
    // becomes plain zero.
    value.sign = number.negative && mantissa != 0 ? DECIMAL_NEG : 0;
    // The 96-bit mantissa is split into its low 64 bits and high 32 bits.
    value.Lo64 = static_cast<ULONGLONG>(mantissa);
    value.Hi32 = static_cast<ULONG>(mantissa >> 64);
    return true;
}

// The value is mantissa × 10^-scale. For example, Lo64 12345 with scale 2 gives digits "12345" and
// exponent -2, which is 123.45. A set sign bit on a zero mantissa normalizes to positive zero.
bool decimalFromDecimalType(const DECIMAL& value, DecimalNumber& number) {
    if (value.scale > kMaxDecimalScale) return false;
    const unsigned __int128 mantissa =
        (static_cast<unsigned __int128>(value.Hi32) << 64) | value.Lo64;
    number.negative = (value.sign & DECIMAL_NEG) != 0;
    number.digits = unsignedToDigits(mantissa);
    number.exponent = -static_cast<int64_t>(value.scale);
    number.normalize();
    return true;
}

bool parseNumberText(std::u16string_view text, const text::LocaleSettings& locale,
                     ParsedNumber& number) {
    text = trimBlanks(text);
    number = ParsedNumber();
    bool negative = false;
    // The sign is read before the special words, so "-inf" is negative infinity. The sign is
    // dropped for NaN.
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (equalsIgnoringAsciiCase(text, "nan")) {
        number.kind = ParsedNumber::Kind::NotANumber;
        return true;
    }
    if (equalsIgnoringAsciiCase(text, "inf") || equalsIgnoringAsciiCase(text, "infinity")) {
        number.kind = ParsedNumber::Kind::Infinity;
        number.negative = negative;
        return true;
    }

    // An empty locale decimal separator falls back to '.'. An empty thousands separator allows no
    // grouping, except the plain space accepted below.
    const std::u16string decimalSeparator =
        locale.decimalSeparator.empty() ? u"." : text::utf8ToUtf16(locale.decimalSeparator);
    const std::u16string thousandsSeparator = text::utf8ToUtf16(locale.thousandsSeparator);
    // Where the locale groups with a no-break space, people type a plain one.
    const bool spaceGroups = thousandsSeparator == u"\u00A0" || thousandsSeparator == u"\u202F";
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };

    DecimalNumber& decimal = number.decimal;
    decimal.negative = negative;
    size_t pos = 0;
    bool sawDigit = false;
    bool inFraction = false;
    int64_t fractionDigits = 0;
    // The decimal separator may come before any digit or after the last one, so ".5" and "5." both
    // read. A group separator is taken only in the integer part, after a digit and directly
    // followed by one. So "1,,2" and "1," stop early and fail, while "12,34" reads as 1234.
    while (pos < text.size()) {
        const char16_t c = text[pos];
        if (isDigit(c)) {
            decimal.digits.push_back(static_cast<char>(c));
            sawDigit = true;
            if (inFraction) ++fractionDigits;
            ++pos;
        } else if (!inFraction && text.substr(pos).starts_with(decimalSeparator)) {
            inFraction = true;
            pos += decimalSeparator.size();
        } else if (!inFraction && sawDigit) {
            // A thousands separator stands between digits of the integer part.
            size_t separatorLength = 0;
            if (!thousandsSeparator.empty() && text.substr(pos).starts_with(thousandsSeparator))
                separatorLength = thousandsSeparator.size();
            else if (spaceGroups && c == u' ') separatorLength = 1;
            if (separatorLength == 0 || pos + separatorLength >= text.size() ||
                !isDigit(text[pos + separatorLength]))
                break;
            pos += separatorLength;
        } else {
            break;
        }
    }
    // At least one digit is required, so "." and "e5" fail.
    if (!sawDigit) return false;

    int64_t exponent = 0;
    // After 'e' or 'E' an optional sign must be followed by digits, so "1e" fails. The exponent is
    // clamped, which keeps "1e99999999999" inside int64.
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
            exponentNegative = text[pos] == u'-';
            ++pos;
        }
        if (pos >= text.size() || !isDigit(text[pos])) return false;
        for (; pos < text.size() && isDigit(text[pos]); ++pos)
            exponent = std::min(exponent * 10 + (text[pos] - u'0'), kMaxTextExponent);
        if (exponentNegative) exponent = -exponent;
    }
    // Every character must be consumed, so "12abc" fails.
    if (pos != text.size()) return false;
    // For example, "1,234.50e2" gives digits "123450", 2 fraction digits and exponent 2. That
    // makes exponent 0, which normalizes to "12345" with exponent 1, the value 123450.
    decimal.exponent = exponent - fractionDigits;
    decimal.normalize();
    return true;
}

std::u16string formatDecimalText(const DecimalNumber& number, const text::LocaleSettings& locale) {
    if (number.isZero()) return u"0";
    const std::u16string separator =
        locale.decimalSeparator.empty() ? u"." : text::utf8ToUtf16(locale.decimalSeparator);
    // The digits are ASCII, so widening each char gives the same UTF-16 digit.
    const std::u16string digits(number.digits.begin(), number.digits.end());
    const int64_t length = static_cast<int64_t>(digits.size());
    const int64_t integerDigits = length + number.exponent;
    std::u16string text = number.negative ? u"-" : u"";
    // For example, "12345" gives "1234500" with exponent 2 and "123.45" with exponent -2. "5" with
    // exponent -3 has integerDigits -2 and gives "0.005".
    if (number.exponent >= 0) {
        text += digits;
        text.append(static_cast<size_t>(number.exponent), u'0');
    } else if (integerDigits > 0) {
        text += digits.substr(0, static_cast<size_t>(integerDigits));
        text += separator;
        text += digits.substr(static_cast<size_t>(integerDigits));
    } else {
        text += u'0';
        text += separator;
        text.append(static_cast<size_t>(-integerDigits), u'0');
        text += digits;
    }
    return text;
}

std::u16string formatBinaryText(double value, bool singlePrecision,
                                const text::LocaleSettings& locale) {
    // NaN and infinity are written as fixed English words whatever the locale.
    if (std::isnan(value)) return u"NaN";
    if (std::isinf(value)) return value < 0 ? u"-Infinity" : u"Infinity";
    const DecimalNumber number = DecimalNumber::fromBinary(value, singlePrecision);
    // Negative zero also yields zero digits here, so it is written as "0".
    if (number.isZero()) return u"0";
    // The exponent of the leading digit: value = d.ddd * 10^leading.
    const int64_t leading = static_cast<int64_t>(number.digits.size()) - 1 + number.exponent;
    const int64_t fixedLimit = singlePrecision ? 7 : 15;
    // For doubles this covers 0.00001 up to 15 integer digits, and for floats up to 7.
    if (leading >= -5 && leading < fixedLimit) return formatDecimalText(number, locale);

    DecimalNumber mantissa = number;
    // Gives the mantissa one digit before the separator. For example, 1.5e20 (digits "15", leading
    // 20) gives "1.5" followed by "E+20", and 1e-7 gives "1E-07", with the exponent padded to two
    // digits.
    mantissa.exponent = -static_cast<int64_t>(number.digits.size() - 1);
    std::u16string text = formatDecimalText(mantissa, locale);
    text += leading < 0 ? u"E-" : u"E+";
    const std::string exponentDigits = std::to_string(leading < 0 ? -leading : leading);
    if (exponentDigits.size() < 2) text += u'0';
    text.append(exponentDigits.begin(), exponentDigits.end());
    return text;
}

}  // namespace orvane::com::detail
