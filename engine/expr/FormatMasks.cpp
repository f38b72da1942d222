// FormatMasks.cpp: number, date and edit mask formatting (see FormatMasks.h for the mask
// languages).
#include "engine/expr/FormatMasks.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/com/BString.h"
#include "platform/com/OrvaneCom.h"
#include "platform/text/Ascii.h"
#include "platform/text/Calendar.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orvane {

namespace {

// Masks and texts longer than this are refused rather than formatted character by character.
constexpr std::size_t kMaxMaskLength = 4096;
// Nesting of date masks that name locale formats (ddddd, c, t): the locale's formats do not
// name each other, so two levels are plenty.
constexpr int kMaxDateMaskDepth = 3;

// Raised by each of the three mask formatters before any work when the mask is longer than
// kMaxMaskLength bytes; as an EConvertError it reaches callers through the same catch as other
// conversion failures.
EConvertError maskTooLong() { return EConvertError("Format mask is too long"); }

// ---------------------------------------------------------------------------------------------
// Numbers

// The sections of a number mask, split at ";" outside quotes (at most three are read).
std::vector<std::string_view> numberMaskSections(std::string_view mask) {
    // Worked example: "#,##0;(#,##0);'none'" gives three sections, "0.0" gives one, and a ";"
    // inside quotes, as in "0' ;'", splits nothing.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(mask.substr(start, i - start));
            start = i + 1;
            // After the second split the loop stops, so the rest of the mask, any further ";"
            // included, becomes the third section as it stands.
            if (sections.size() == 2) break;
        }
    }
    // The text after the last split is the final section; the loop pushes at most two, so the
    // result holds one to three entries, and an empty mask gives one empty section.
    if (sections.size() < 3) sections.push_back(mask.substr(start));
    return sections;
}

// What a section asks for, read in one scan.
struct NumberSectionLayout {
    // A "," between placeholders is no place: "#,##0" has 4 integer places.
    int integerPlaces = 0;   // 0 and # before the point (or before E)
    // The least count of integer digits written: "#0#" gives 2, so 5 is written "05".
    int integerZeros = 0;    // placeholders from the first 0 before the point on
    int fractionZeros = 0;   // 0 after the point
    // fractionPlaces sets the rounding precision; fractionZeros is the least count of fraction
    // digits kept.
    int fractionPlaces = 0;  // 0 and # after the point
    bool grouping = false;   // a "," before the point
    bool scientific = false;
    // "E+" writes a '+' for a non-negative exponent, "E-" writes a sign only for a negative one;
    // exponentDigits counts the zeros after it, the least exponent width.
    bool exponentAlwaysSigned = false;
    int exponentDigits = 0;
};

// Worked example "#,##0.00#": integerPlaces 4, integerZeros 1, grouping set, fractionPlaces 3,
// fractionZeros 2.
NumberSectionLayout readNumberLayout(std::string_view section) {
    NumberSectionLayout layout;
    bool afterPoint = false;
    bool firstZeroSeen = false;
    char quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-')) {
            layout.scientific = true;
            layout.exponentAlwaysSigned = section[i + 1] == '+';
            // The exponent's zeros end the scan; "0.00E+000" gives three exponent digits.
            for (i += 2; i < section.size() && section[i] == '0'; ++i) ++layout.exponentDigits;
            break;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            layout.grouping = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++layout.fractionPlaces;
                // fractionZeros holds the place of the last '0', so a '#' before it is kept too:
                // "0.#0" gives 2.
                if (c == '0') layout.fractionZeros = layout.fractionPlaces;
            } else {
                ++layout.integerPlaces;
                if (c == '0') firstZeroSeen = true;
                // Once a '0' is met, every later integer placeholder, '#' as well, counts toward
                // integerZeros.
                if (firstZeroSeen) ++layout.integerZeros;
            }
        }
    }
    return layout;
}

// A non-negative number as decimal digits: value = 0.digits * 10^pointPosition.
struct DecimalDigits {
    std::string digits;  // no leading zeros; empty for zero
    int pointPosition = 0;
};

// "%.14e" yields 15 significant digits. Worked example: 1234.5 prints "1.23450000000000e+03",
// giving digits "12345" and pointPosition 4 (0.12345 × 10^4). Callers pass only non-negative
// finite values.
DecimalDigits decimalDigits(double absValue) {
    DecimalDigits result;
    if (absValue == 0.0) return result;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.14e", absValue);  // d.dddddddddddddde±xx
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    result.digits.push_back(text[0]);
    result.digits.append(text.substr(2, e - 2));
    // One more than the printed exponent, because the form here is 0.digits and not d.ddd.
    result.pointPosition = std::atoi(buffer + e + 1) + 1;
    while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
    return result;
}

// The integer and fraction digits of `number` rounded (halves away from zero) to `places`
// decimals; the integer digits carry no leading zeros ("" for a zero integer part).
void roundDecimal(const DecimalDigits& number, int places, std::string& integerDigits,
                  std::string& fractionDigits) {
    // `scaled` is the digits of round(number * 10^places).
    const int keepCount = number.pointPosition + places;
    // keepCount is the digit count of number × 10^places before any carry; it is negative when the
    // number is below a unit of the last place.
    const int available = static_cast<int>(number.digits.size());
    std::string scaled;
    for (int i = 0; i < keepCount; ++i) scaled.push_back(i < available ? number.digits[i] : '0');
    // Rounds up when the first dropped digit is 5 or more. Worked example 0.005 to 2 places:
    // digits "5", pointPosition -2, keepCount 0, so scaled is empty and the carry makes it "1",
    // padded below to "01": fraction "01".
    if (keepCount >= 0 && keepCount < available && number.digits[keepCount] >= '5') {
        int i = static_cast<int>(scaled.size()) - 1;
        while (i >= 0 && scaled[i] == '9') scaled[i--] = '0';
        if (i >= 0) ++scaled[i];
        else scaled.insert(scaled.begin(), '1');
    }
    // Values below one unit of the first place leave scaled shorter than places; leading zeros
    // keep the split at the right point.
    if (static_cast<int>(scaled.size()) < places) scaled.insert(0, places - scaled.size(), '0');
    const std::size_t integerLength = scaled.size() - places;
    integerDigits = scaled.substr(0, integerLength);
    fractionDigits = scaled.substr(integerLength);
    const std::size_t firstNonZero = integerDigits.find_first_not_of('0');
    // An all-zero integer part becomes "", which formatNumberSection later pads to integerZeros.
    integerDigits.erase(0, firstNonZero == std::string::npos ? integerDigits.size() : firstNonZero);
}

// Writes one section for the non-negative `value`, with `decimalSeparator` for the point.
std::string formatNumberSection(std::string_view section, double value,
                                std::string_view decimalSeparator) {
    const NumberSectionLayout layout = readNumberLayout(section);
    const text::LocaleSettings& locale = text::currentLocaleSettings();
    std::string integerDigits;
    std::string fractionDigits;
    int exponent = 0;
    if (layout.scientific) {
        // A scientific mask with no integer placeholder still keeps one mantissa digit.
        const int integerPlaces = std::max(layout.integerPlaces, 1);
        DecimalDigits number = decimalDigits(value);
        if (!number.digits.empty()) {
            // Worked example 12345 under "0.00E+00": pointPosition 5, exponent 4, mantissa 1.2345
            // rounds to "1" and "23", written 1.23E+04.
            exponent = number.pointPosition - integerPlaces;
            number.pointPosition = integerPlaces;
            roundDecimal(number, layout.fractionPlaces, integerDigits, fractionDigits);
            if (static_cast<int>(integerDigits.size()) > integerPlaces) {  // 9.99 became 10.0
                // Rounding gained an integer digit: the exponent grows by one and the rounded
                // digits are rounded again with the point moved back; 9.996 under "0.00E+00" first
                // gives "10" "00", then 1.00E+01.
                ++exponent;
                number.digits = integerDigits + fractionDigits;
                number.pointPosition = integerPlaces;
                roundDecimal(number, layout.fractionPlaces, integerDigits, fractionDigits);
            }
        } else {
            // Zero in scientific form: exponent 0, no integer digits, and a run of fraction zeros
            // that the trim below cuts to fractionZeros.
            fractionDigits.assign(layout.fractionPlaces, '0');
        }
    } else {
        roundDecimal(decimalDigits(value), layout.fractionPlaces, integerDigits, fractionDigits);
    }
    // Trailing zeros of the fraction that only "#" places would show are dropped.
    while (static_cast<int>(fractionDigits.size()) > layout.fractionZeros &&
           fractionDigits.back() == '0')
        fractionDigits.pop_back();
    // Worked examples: 1.5 under "0.0#" has its fraction "50" trimmed to "5"; 7 under "000" is
    // padded to "007"; 0 under "#.##" keeps no digit at all and writes "".
    if (static_cast<int>(integerDigits.size()) < layout.integerZeros)
        integerDigits.insert(0, layout.integerZeros - integerDigits.size(), '0');

    std::string out;
    const int digitCount = static_cast<int>(integerDigits.size());
    int placeIndex = 0;     // integer placeholders met so far
    int fractionIndex = 0;  // fraction placeholders met so far
    bool afterPoint = false;
    // Adds the locale's thousands separator after a digit when the count of digits to its right is
    // a positive multiple of three: "1234567" gets one after '1' and one after '4'.
    auto writeIntegerDigit = [&](int digitIndex) {
        out.push_back(integerDigits[digitIndex]);
        const int rightOfIt = digitCount - 1 - digitIndex;
        if (layout.grouping && rightOfIt > 0 && rightOfIt % 3 == 0)
            out += locale.thousandsSeparator;
    };
    char quote = 0;
    // A second pass over the section writes quoted text, literals and digits in mask order.
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
            else out.push_back(c);
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (layout.scientific && (c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-')) {
            out.push_back(c);
            if (exponent < 0) out.push_back('-');
            else if (layout.exponentAlwaysSigned) out.push_back('+');
            std::string digits = std::to_string(std::abs(exponent));
            if (static_cast<int>(digits.size()) < layout.exponentDigits)
                digits.insert(0, layout.exponentDigits - digits.size(), '0');
            out += digits;
            // Steps over the sign and the exponent zeros already counted; the decrement leaves the
            // loop's increment on the first character after them.
            for (i += 2; i < section.size() && section[i] == '0';) ++i;
            --i;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            // The separator is written only when fraction digits remain, so 3 under "0.##" is "3",
            // not "3.".
            if (!fractionDigits.empty()) out += decimalSeparator;
        } else if (c == ',' && !afterPoint) {
            // grouping, already noted
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fractionIndex < static_cast<int>(fractionDigits.size()))
                    out.push_back(fractionDigits[fractionIndex]);
                ++fractionIndex;
            } else {
                // Placeholder k stands for digit k counted so that the last placeholder holds
                // the units; the first one also writes every digit further left.
                const int digitIndex = digitCount - layout.integerPlaces + placeIndex;
                if (placeIndex == 0) {
                    for (int d = 0; d <= digitIndex && d < digitCount; ++d) writeIntegerDigit(d);
                } else if (digitIndex >= 0) {
                    writeIntegerDigit(digitIndex);
                }
                ++placeIndex;
            }
        } else {
            // Any other character, such as currency text, goes out as written.
            out.push_back(c);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Dates

struct DateParts {
    text::CalendarDate date;
    // Indexes the locale's day name arrays.
    unsigned dayOfWeek;  // 0 Sunday
    int hour, minute, second, millisecond;
    // False only when the time of day rounds to zero milliseconds; the "c" code then writes the
    // date alone.
    bool hasTime;
};

DateParts dateParts(DateTime value) {
    constexpr double kFirstDay = -657434.0;  // 1 January 100
    constexpr double kLastDay = 2958465.0;   // 31 December 9999
    // NaN fails the comparison as well and is refused with the same message.
    if (!(value.days >= kFirstDay && value.days < kLastDay + 1.0))
        throw EConvertError("Date " + realText(value.days) + " is out of the range of dates");
    const text::DayAndTime split = text::splitDateValue(value.days);
    // The time of day is rounded to whole milliseconds; the clamp below keeps a value just before
    // midnight at 23:59:59.999 instead of hour 24.
    std::int64_t ms = std::llround(split.timeOfDay * 86400000.0);
    if (ms >= 86400000) ms = 86399999;
    DateParts parts{text::dateOfDayNumber(split.dayNumber),
                    text::dayOfWeek(split.dayNumber),
                    static_cast<int>(ms / 3600000),
                    static_cast<int>(ms / 60000 % 60),
                    static_cast<int>(ms / 1000 % 60),
                    static_cast<int>(ms % 1000),
                    ms != 0};
    return parts;
}

// Pads to two characters: 7 gives "07"; values of two or more digits stay as they are.
std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// True when the mask (outside quotes) holds an am/pm code, so that hours are on 12-hour clock.
bool usesTwelveHourClock(std::string_view mask) {
    char quote = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else {
            const std::string_view rest = mask.substr(i);
            if (text::startsWithIgnoringAsciiCase(rest, "am/pm") ||
                text::startsWithIgnoringAsciiCase(rest, "a/p") ||
                text::startsWithIgnoringAsciiCase(rest, "ampm"))
                return true;
        }
    }
    return false;
}

// Walks the mask one run of equal letters (case ignored) at a time; recursion into the locale's
// masks stops past kMaxDateMaskDepth, where the nested mask writes nothing.
void appendDateMask(std::string& out, std::string_view mask, const DateParts& parts, int depth) {
    if (depth > kMaxDateMaskDepth) return;
    const text::LocaleSettings& locale = text::currentLocaleSettings();
    const bool twelveHour = usesTwelveHourClock(mask);
    int hour = parts.hour;
    if (twelveHour) {
        // On the 12-hour clock 0 becomes 12 and 13 becomes 1.
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    bool afterHour = false;
    for (std::size_t i = 0; i < mask.size();) {
        const char c = mask[i];
        const char lower = text::lowerAscii(c);
        std::size_t run = 1;
        // Letters repeat ignoring ASCII case, other characters only exactly: "dDdd" is one run of
        // 4.
        while (i + run < mask.size() &&
               (mask[i + run] == c ||
                (lower >= 'a' && lower <= 'z' && text::lowerAscii(mask[i + run]) == lower)))
            ++run;
        // Quoted text is copied without its quotes; an unclosed quote copies to the end of the
        // mask.
        if (c == '\'' || c == '"') {
            const std::size_t close = mask.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? mask.size() : close;
            out.append(mask.substr(i + 1, end - i - 1));
            i = end == mask.size() ? end : end + 1;
            continue;
        }
        if (lower == 'a' && text::startsWithIgnoringAsciiCase(mask.substr(i), "am/pm")) {
            // The word is taken from the mask's own letters, so "AM/PM" writes "AM" or "PM" and
            // "am/pm" lower case; the choice reads the 24-hour hour.
            const std::string_view word = mask.substr(parts.hour < 12 ? i : i + 3, 2);
            out.append(word);
            i += 5;
            continue;
        }
        if (lower == 'a' && text::startsWithIgnoringAsciiCase(mask.substr(i), "a/p")) {
            out.push_back(mask[parts.hour < 12 ? i : i + 2]);
            i += 3;
            continue;
        }
        if (lower == 'a' && text::startsWithIgnoringAsciiCase(mask.substr(i), "ampm")) {
            out += parts.hour < 12 ? locale.timeAmString : locale.timePmString;
            i += 4;
            continue;
        }
        bool hourCode = false;
        switch (lower) {
        case 'd':
            // One or two 'd' give the day number, three or four the short or long day name, five
            // the locale's short date mask and six or more its long one.
            switch (run) {
            case 1: out += std::to_string(parts.date.day); break;
            case 2: out += twoDigits(parts.date.day); break;
            case 3: out += locale.shortDayNames[parts.dayOfWeek]; break;
            case 4: out += locale.longDayNames[parts.dayOfWeek]; break;
            case 5: appendDateMask(out, locale.shortDateFormat, parts, depth + 1); break;
            default: appendDateMask(out, locale.longDateFormat, parts, depth + 1); break;
            }
            break;
        case 'm':
            // A month code right after an hour code writes minutes, so "h:mm" shows 9:05 as
            // "9:05".
            if (afterHour) {
                out += run == 1 ? std::to_string(parts.minute) : twoDigits(parts.minute);
            } else if (run == 1) {
                out += std::to_string(parts.date.month);
            } else if (run == 2) {
                out += twoDigits(parts.date.month);
            } else if (run == 3) {
                out += locale.shortMonthNames[parts.date.month - 1];
            } else {
                out += locale.longMonthNames[parts.date.month - 1];
            }
            break;
        case 'y':
            // One or two 'y' give year % 100 in two digits; three or more give the full year
            // padded to four, so 999 under "yyyy" is "0999".
            if (run <= 2) {
                out += twoDigits(parts.date.year % 100);
            } else {
                std::string year = std::to_string(parts.date.year);
                out += std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
            }
            break;
        case 'h':
            out += run == 1 ? std::to_string(hour) : twoDigits(hour);
            hourCode = true;
            break;
        case 'n': out += run == 1 ? std::to_string(parts.minute) : twoDigits(parts.minute); break;
        case 's': out += run == 1 ? std::to_string(parts.second) : twoDigits(parts.second); break;
        case 'z': {
            std::string ms = std::to_string(parts.millisecond);
            // Three or more 'z' pad milliseconds to three: 5 gives "005", while "z" and "zz" give
            // "5".
            if (run >= 3) ms.insert(0, 3 - ms.size(), '0');
            out += ms;
            break;
        }
        case 't':
            // One 't' takes the locale's short time mask, more take the long one.
            appendDateMask(out, run == 1 ? locale.shortTimeFormat : locale.longTimeFormat, parts,
                           depth + 1);
            break;
        case 'c':
            // The short date, then the long time only when the value has a time of day.
            appendDateMask(out, locale.shortDateFormat, parts, depth + 1);
            if (parts.hasTime) {
                out.push_back(' ');
                appendDateMask(out, locale.longTimeFormat, parts, depth + 1);
            }
            break;
        case '/':
            out += locale.dateSeparator;
            // Non-code characters are handled one at a time, so "//" writes the date separator
            // twice.
            run = 1;
            break;
        case ':':
            out += locale.timeSeparator;
            run = 1;
            break;
        default:
            out.push_back(c);
            run = 1;
            break;
        }
        // Month codes right after an hour code (separators between them allowed) are minutes.
        if (hourCode) afterHour = true;
        else if (lower >= 'a' && lower <= 'z') afterHour = false;
        i += run;
    }
}

// ---------------------------------------------------------------------------------------------
// Edit masks

bool isEditMaskDataPosition(char c) {
    switch (c) {
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
    case '0':
    case '9':
    case '#': return true;
    default: return false;
    }
}

}  // namespace

std::string formatNumberMask(std::string_view mask, double value) {
    // Uses the locale's own decimal separator for the point.
    return formatNumberMask(mask, value, text::currentLocaleSettings().decimalSeparator);
}

std::string formatNumberMask(std::string_view mask, double value,
                             std::string_view decimalSeparator) {
    if (mask.size() > kMaxMaskLength) throw maskTooLong();
    // An empty mask or an infinite or NaN value gives the plain real text, with the first locale
    // separator in it replaced by decimalSeparator.
    if (mask.empty() || !std::isfinite(value)) {
        std::string text = realText(value);
        const std::string& localeSeparator = text::currentLocaleSettings().decimalSeparator;
        if (const std::size_t point = text.find(localeSeparator);
            point != std::string::npos && !localeSeparator.empty())
            text.replace(point, localeSeparator.size(), decimalSeparator);
        return text;
    }
    const std::vector<std::string_view> sections = numberMaskSections(mask);
    std::string_view section = sections[0];
    bool writeSign = value < 0;
    // A negative value takes a non-empty second section without a minus, as that section carries
    // its own sign text; otherwise the first section is used with "-" in front.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        writeSign = false;
    }
    std::string text = formatNumberSection(section, std::fabs(value), decimalSeparator);
    // A value that rounds to zero takes the zero section when there is one, and never a sign.
    const bool roundsToZero = text.find_first_of("123456789") == std::string::npos;
    if (roundsToZero && sections.size() >= 3 && !sections[2].empty()) {
        // The zero section is formatted from 0.0, so it shows its own zeros and literals.
        return formatNumberSection(sections[2], 0.0, decimalSeparator);
    }
    if (roundsToZero) writeSign = false;
    return writeSign ? "-" + text : text;
}

// An empty mask means "c": the locale's short date, plus the long time when the time of day is not
// zero.
std::string formatDateMask(std::string_view mask, DateTime date) {
    if (mask.size() > kMaxMaskLength) throw maskTooLong();
    const DateParts parts = dateParts(date);
    std::string out;
    appendDateMask(out, mask.empty() ? std::string_view("c") : mask, parts, 0);
    return out;
}

std::string formatEditMask(std::string_view mask, std::string_view text) {
    if (mask.size() > kMaxMaskLength) throw maskTooLong();
    // Fields: mask;saveLiterals;blank — the last two counted from the end.
    std::string_view maskProper = mask;
    bool literalsInText = true;
    std::string blank = "_";
    const std::size_t lastSeparator = mask.rfind(';');
    // The trailing fields are read only when the mask holds two ';': "!(000)000;0;_" gives mask
    // "!(000)000", literals absent from the text, blank "_". With fewer the whole string is the
    // mask.
    if (lastSeparator != std::string_view::npos && lastSeparator > 0) {
        const std::size_t middleSeparator = mask.rfind(';', lastSeparator - 1);
        if (middleSeparator != std::string_view::npos) {
            const std::string_view save =
                mask.substr(middleSeparator + 1, lastSeparator - middleSeparator - 1);
            // Only "0" turns literal stepping off; any other save field, an empty one too, leaves
            // it on.
            literalsInText = save != "0";
            const std::string_view blankField = mask.substr(lastSeparator + 1);
            // The blank is the field's first code point; an empty field makes unfilled data
            // positions write nothing.
            blank = blankField.empty() ? std::string() : text::codePointSubstr(blankField, 0, 1);
            maskProper = mask.substr(0, middleSeparator);
        }
    }
    const text::LocaleSettings& locale = text::currentLocaleSettings();
    std::vector<std::string> characters;
    // The text is split into whole code points, so a data position takes one full UTF-8 character,
    // not one byte.
    const text::CodePoints codePoints(text);
    for (auto it = codePoints.begin(); it != codePoints.end(); ++it)
        characters.emplace_back(text.substr(it.byteOffset(), it->length));
    std::size_t next = 0;
    enum class CaseMode { AsIs, Upper, Lower } caseMode = CaseMode::AsIs;
    std::string out;
    for (std::size_t i = 0; i < maskProper.size(); ++i) {
        const char c = maskProper[i];
        std::string literal;
        // A backslash writes the next code point as a literal; a decoded length of 0 is taken as
        // one byte.
        if (c == '\\' && i + 1 < maskProper.size()) {
            const std::size_t length = text::decodeCodePoint(maskProper, i + 1).length;
            literal = std::string(maskProper.substr(i + 1, length == 0 ? 1 : length));
            i += literal.size();
        } else if (c == '<' && i + 1 < maskProper.size() && maskProper[i + 1] == '>') {
            caseMode = CaseMode::AsIs;
            ++i;
            continue;
        } else if (c == '>' || c == '<') {
            caseMode = c == '>' ? CaseMode::Upper : CaseMode::Lower;
            continue;
        } else if (c == '!') {
            continue;
        } else if (isEditMaskDataPosition(c)) {
            if (next < characters.size()) {
                const std::string& ch = characters[next++];
                out += caseMode == CaseMode::Upper   ? text::toUpper(ch)
                       : caseMode == CaseMode::Lower ? text::toLower(ch)
                                                     : ch;
            } else {
                // Past the end of the text each data position writes the blank.
                out += blank;
            }
            continue;
        } else if (c == '/') {
            literal = locale.dateSeparator;
        } else if (c == ':') {
            literal = locale.timeSeparator;
        } else {
            const std::size_t length = text::decodeCodePoint(maskProper, i).length;
            literal = std::string(maskProper.substr(i, length == 0 ? 1 : length));
            // Leaves i on the literal's last byte, so a multi-byte character is copied whole.
            i += literal.size() - 1;
        }
        // Worked example "(000)000;1;_" with "(555)123": each '(' and ')' steps past the same
        // character of the text, giving "(555)123"; with ";0;_" the text "555123" gives the same.
        out += literal;
        // A text that carries its literals has them at the same place: step over it.
        if (literalsInText && next < characters.size()) ++next;
    }
    return out;
}

DateTime valueToDateTime(const Value& value) {
    // Dates pass through; strings up to kMaxMaskLength bytes go through the platform's variant
    // conversion to a date.
    if (value.isDate()) return value.asDate();
    if (value.isString()) {
        const std::string& text = value.asString();
        if (text.size() <= kMaxMaskLength) {
            com::BString source = com::BString::fromUtf8(text);
            VARIANT in;
            VariantInit(&in);
            in.vt = VT_BSTR;
            in.bstrVal = source.get();
            VARIANT out;
            VariantInit(&out);
            if (SUCCEEDED(VariantChangeType(&out, &in, 0, VT_DATE))) return DateTime{out.date};
        }
        // A string too long, or one the conversion refuses, raises the cannot-convert error for
        // String to Date.
        throw cannotConvertVariant(ValueKind::String, "Date");
    }
    // Any other kind is read as a real number: whole days, with the fraction as time of day.
    return DateTime{valueToReal(value)};
}

}  // namespace orvane
