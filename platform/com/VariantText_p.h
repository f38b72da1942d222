// VariantText_p.h: numbers and dates as text, for VariantChangeType.
//
// Numbers travel between types as exact decimals where the source is exact (integers,
// currency, DECIMAL, text) and as doubles where it is binary (VT_R4, VT_R8, VT_DATE), so that
// integer and currency conversions never lose digits to a double on the way. Text uses the
// separators and formats of a LocaleSettings (the process's current ones, or invariant ones).
#pragma once

#include "platform/com/OrvaneCom.h"
#include "platform/text/LocaleSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::com::detail {

// The settings a conversion uses for `lcid`: fixed invariant settings for LOCALE_INVARIANT
// ('.', ',', "MM/dd/yyyy", "hh:nn:ss"), the process's current settings for anything else.
const text::LocaleSettings& localeSettingsFor(LCID lcid);

// An exact decimal: (negative ? -1 : 1) * digits * 10^exponent. After normalize(), digits has
// neither leading nor trailing zeros, and zero is empty digits, exponent 0, not negative.
struct DecimalNumber {
    bool negative = false;
    std::string digits;  // ASCII '0'..'9'
    int64_t exponent = 0;

    void normalize();
    bool isZero() const noexcept { return digits.empty(); }

    static DecimalNumber fromInteger(__int128 value);
    // The shortest decimal that reads back as `value` (as a float when singlePrecision);
    // `value` must be finite.
    static DecimalNumber fromBinary(double value, bool singlePrecision);
};

// The value rounded to an integer, halves to even; false when it needs more than 38 digits.
bool decimalToInteger(const DecimalNumber& number, __int128& value);
// The nearest double / float; false on overflow (a result too small becomes zero).
bool decimalToDouble(const DecimalNumber& number, double& value);
bool decimalToFloat(const DecimalNumber& number, float& value);
// The value as a DECIMAL (at most 28 decimals, rounded half to even); false on overflow.
bool decimalToDecimalType(const DecimalNumber& number, DECIMAL& value);
// A DECIMAL as an exact decimal; false for a scale above 28.
bool decimalFromDecimalType(const DECIMAL& value, DecimalNumber& number);

// Rounds to an integer, halves to even (a finite value is expected).
double roundHalfEven(double value) noexcept;

// Text that reads as a number. Special values ("NaN", "Infinity") come back as binary.
struct ParsedNumber {
    enum class Kind { Decimal, NotANumber, Infinity } kind = Kind::Decimal;
    DecimalNumber decimal;  // for Kind::Decimal
    bool negative = false;  // for Kind::Infinity
};

// Blanks around the number, a sign, digits with the locale's thousands separator between them
// in the integer part, the locale's decimal separator, an exponent (e or E, sign, digits).
bool parseNumberText(std::u16string_view text, const text::LocaleSettings& locale,
                     ParsedNumber& number);

// Fixed notation with the locale's decimal separator, no thousands separators.
std::u16string formatDecimalText(const DecimalNumber& number, const text::LocaleSettings& locale);
// The shortest text that reads back to the same double (float with singlePrecision): fixed
// notation for decimal exponents from -5 up to 14 (6 for floats), "1.5E+20" beyond.
std::u16string formatBinaryText(double value, bool singlePrecision,
                                const text::LocaleSettings& locale);

// The valid DATE range: 1 January 100 to 31 December 9999 (the fraction is the time of day).
inline constexpr double kMinDate = -657434.0;
inline constexpr double kMaxDate = 2958465.0;
bool isDateInRange(double date) noexcept;

// The locale's short date, its long time, or both (see VariantChangeType); false when the
// date is out of range.
bool formatDateText(double date, const text::LocaleSettings& locale, std::u16string& text);
// A date, a time or both, in the order of the locale's short date format (or ISO yyyy-mm-dd)
// and with its separators; false when the text is not such a date.
bool parseDateText(std::u16string_view text, const text::LocaleSettings& locale, double& date);

}  // namespace orvane::com::detail
