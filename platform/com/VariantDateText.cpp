// VariantDateText.cpp: DATE values as text and back, for VariantChangeType.
//
// A DATE counts days from 30 December 1899; its fraction is the time of day, and for dates
// before 1899 the fraction still counts forward from midnight (-1.25 is 29 December 1899,
// 06:00); platform/text/Calendar.h turns day numbers into dates and back. Text follows the
// locale's short date format and long time format, written with the engine's format letters
// (see platform/text/LocaleSettings.h).
#include "platform/com/VariantText_p.h"

#include "platform/text/Ascii.h"
#include "platform/text/Calendar.h"
#include "platform/text/Utf8.h"

#include <cmath>
#include <string>

namespace orvane::com::detail {

namespace {

// Converts the day fraction to whole seconds when formatting and back when parsing. For example, a
// fraction of 0.25 gives 21600 seconds, which is 06:00.
constexpr int64_t kSecondsPerDay = 86400;
// Two-digit years up to this one are 20xx, later ones 19xx.
constexpr int kTwoDigitYearPivot = 29;

// The broken-down date and time that formatPattern writes. Month and day start at 1, so month - 1
// indexes the month-name arrays, and dayOfWeek indexes the day-name arrays directly.
struct DateTimeFields {
    int64_t year = 0;
    unsigned month = 0, day = 0;
    unsigned dayOfWeek = 0;  // 0 = Sunday
    int64_t hour = 0, minute = 0, second = 0;
};

using text::lowerAscii;
using text::startsWithIgnoringAsciiCase;

// Pads with leading zeros up to minimumDigits but never cuts digits off. For example, 7 with 2
// gives "07", and 2024 with 2 stays "2024".
void appendNumber(std::string& out, int64_t value, int minimumDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minimumDigits)
        out.append(static_cast<size_t>(minimumDigits) - digits.size(), '0');
    out += digits;
}

// Writes `fields` by a pattern of the engine's format letters. In a time pattern "m" is the
// minute (as "n" is); in a date pattern it is the month.
std::string formatPattern(std::string_view pattern, const DateTimeFields& fields,
                          const text::LocaleSettings& locale, bool timePattern) {
    // The whole pattern is scanned before anything is written, because the hour letters usually
    // come before the AM/PM marker, yet they must already know whether to print a 12-hour value.
    bool twelveHour = false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (startsWithIgnoringAsciiCase(pattern.substr(i), "ampm") ||
            startsWithIgnoringAsciiCase(pattern.substr(i), "am/pm"))
            twelveHour = true;

    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Text between a pair of matching quotes is copied without the quotes. An unclosed quote
        // copies everything to the end of the pattern.
        if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        const char letter = lowerAscii(c);
        // Only the markers "ampm" and "am/pm", in any case, become the locale's AM string for
        // hours 0 to 11 and its PM string for 12 to 23. Any other 'a' falls through to the default
        // case and is copied as it stands.
        if (letter == 'a') {
            const size_t length = startsWithIgnoringAsciiCase(pattern.substr(i), "am/pm")  ? 5
                                  : startsWithIgnoringAsciiCase(pattern.substr(i), "ampm") ? 4
                                                                                           : 0;
            if (length > 0) {
                out += fields.hour < 12 ? locale.timeAmString : locale.timePmString;
                i += length;
                continue;
            }
        }
        // Counts the repeats of the same letter, ignoring case, so "MMM" gives a run of 3.
        // Non-letters such as '/' are counted the same way.
        size_t run = 1;
        while (i + run < pattern.size() && lowerAscii(pattern[i + run]) == letter) ++run;
        switch (letter) {
        // Four or more 'd' write the long day name, three write the short name, and one or two
        // write the day number padded to the run (5 or 05).
        case 'd':
            if (run >= 4) out += locale.longDayNames[fields.dayOfWeek];
            else if (run == 3) out += locale.shortDayNames[fields.dayOfWeek];
            else appendNumber(out, fields.day, static_cast<int>(run));
            break;
        case 'm':
            // In a time pattern the letter is the minute, padded to two digits when doubled. In a
            // date pattern it is the month: a name for runs of 3 or 4 or more, otherwise the
            // number.
            if (timePattern) appendNumber(out, fields.minute, run >= 2 ? 2 : 1);
            else if (run >= 4) out += locale.longMonthNames[fields.month - 1];
            else if (run == 3) out += locale.shortMonthNames[fields.month - 1];
            else appendNumber(out, fields.month, static_cast<int>(run));
            break;
        case 'y':
            // One or two 'y' write the last two digits (2024 gives "24"). Three or more write the
            // whole year padded to four digits, so year 100 gives "0100".
            if (run <= 2) appendNumber(out, fields.year % 100, 2);
            else appendNumber(out, fields.year, 4);
            break;
        case 'h': {
            int64_t hour = fields.hour;
            // Maps 0 to 12, 13 to 1 and 12 to 12 when the pattern has an AM/PM marker.
            if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
            appendNumber(out, hour, run >= 2 ? 2 : 1);
            break;
        }
        case 'n': appendNumber(out, fields.minute, run >= 2 ? 2 : 1); break;
        case 's': appendNumber(out, fields.second, run >= 2 ? 2 : 1); break;
        // '/' and ':' stand for the locale's date and time separators and are written once per
        // repeat.
        case '/':
            for (size_t k = 0; k < run; ++k) out += locale.dateSeparator;
            break;
        case ':':
            for (size_t k = 0; k < run; ++k) out += locale.timeSeparator;
            break;
        // Any other character, including letters that are not format letters, is copied literally
        // along with its whole run.
        default: out.append(pattern.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

// The order of day, month and year in the locale's short date format.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// Finds the first position of 'd', 'm' and 'y' outside quotes. A missing letter stays npos and so
// compares as last. For example, "dd.MM.yyyy" gives DayMonthYear and "yyyy-MM-dd" gives
// YearMonthDay.
DateOrder dateOrderOf(std::string_view pattern) {
    size_t dayAt = std::string_view::npos, monthAt = dayAt, yearAt = dayAt;
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Either quote character toggles the quoted state, so ' and " are treated alike here.
        if (c == '\'' || c == '"') quoted = !quoted;
        if (quoted) continue;
        const char letter = lowerAscii(c);
        if (letter == 'd' && dayAt == std::string_view::npos) dayAt = i;
        if (letter == 'm' && monthAt == std::string_view::npos) monthAt = i;
        if (letter == 'y' && yearAt == std::string_view::npos) yearAt = i;
    }
    if (yearAt < monthAt && yearAt < dayAt) return DateOrder::YearMonthDay;
    if (dayAt < monthAt) return DateOrder::DayMonthYear;
    // Also the result when the pattern has neither a day nor a month ahead of the other, unless
    // the year comes first.
    return DateOrder::MonthDayYear;
}

// A cursor over the text being parsed.
class DateTextReader {
public:
    // The reader keeps only a view, so the parsed text must outlive it.
    explicit DateTextReader(std::u16string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    size_t position() const { return pos_; }
    void rewind(size_t pos) { pos_ = pos; }
    // Returns '\0' at the end, so callers can compare the next unit against separators without
    // checking atEnd first.
    char16_t peek() const { return atEnd() ? u'\0' : text_[pos_]; }
    void advance() { ++pos_; }

    // Skips blanks; true when there were any.
    bool skipBlanks() {
        const size_t start = pos_;
        while (!atEnd() &&
               (text_[pos_] == u' ' || text_[pos_] == u'\t' || text_[pos_] == u'\u00A0'))
            ++pos_;
        return pos_ > start;
    }

    // 1 to 9 digits; false (nothing consumed) when there is no digit or too many.
    bool readNumber(int64_t& value, size_t& digitCount) {
        // The loop stops after the tenth digit so the value stays below 10^10. That case is then
        // rejected, so "1234567890" fails and leaves the position where it was.
        const size_t start = pos_;
        value = 0;
        while (!atEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            value = value * 10 + (text_[pos_] - u'0');
            if (++pos_ - start > 9) break;
        }
        digitCount = pos_ - start;
        if (digitCount == 0 || digitCount > 9) {
            pos_ = start;
            return false;
        }
        return true;
    }

    // Consumes `word` when the text continues with it, ignoring case.
    bool readWord(std::u16string_view word) {
        // Folds only ASCII letters. An empty word never matches, so an empty locale AM or PM
        // string cannot match by accident.
        if (word.empty() || text_.size() - pos_ < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char16_t a = text_[pos_ + i], b = word[i];
            if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - u'a' + u'A');
            if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - u'a' + u'A');
            if (a != b) return false;
        }
        pos_ += word.size();
        return true;
    }

private:
    std::u16string_view text_;
    size_t pos_ = 0;
};

// Only the first UTF-16 unit of the locale separator is used. An empty separator falls back to the
// given default.
char16_t firstUnit(const std::string& utf8, char16_t fallback) {
    const std::u16string text = text::utf8ToUtf16(utf8);
    return text.empty() ? fallback : text.front();
}

// One or two digits map 0 to 29 onto 2000 to 2029 and 30 to 99 onto 1930 to 1999, so "05" gives
// 2005 and "99" gives 1999. With three or more digits the year is taken as written, so "099" stays
// 99 and later fails the range check.
int64_t expandYear(int64_t year, size_t digitCount) {
    if (digitCount <= 2) return year <= kTwoDigitYearPivot ? 2000 + year : 1900 + year;
    return year;
}

// Reads "n sep n sep n" as a date; false (nothing consumed) when the text holds none.
bool readDate(DateTextReader& reader, const text::LocaleSettings& locale, int64_t& serial) {
    const size_t start = reader.position();
    // Accepts the locale's separator as well as '/', '-' and '.' between the parts.
    const char16_t localeSeparator = firstUnit(locale.dateSeparator, u'/');
    auto isDateSeparator = [&](char16_t c) {
        return c == localeSeparator || c == u'/' || c == u'-' || c == u'.';
    };
    int64_t parts[3];
    size_t digits[3];
    char16_t separator = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            const char16_t c = reader.peek();
            // The second separator must equal the first, so "1-2-2024" is read but "1/2-2024" is
            // not.
            if (!isDateSeparator(c) || (k == 2 && c != separator)) {
                reader.rewind(start);
                return false;
            }
            separator = c;
            reader.advance();
        }
        if (!reader.readNumber(parts[k], digits[k])) {
            reader.rewind(start);
            return false;
        }
    }
    int64_t year, month, day;
    size_t yearDigits;
    DateOrder order = dateOrderOf(locale.shortDateFormat);
    // A first number of three or more digits is taken as a year whatever the locale's order, so
    // "2024-01-31" also parses in a day-first locale.
    if (digits[0] >= 3) order = DateOrder::YearMonthDay;  // ISO 8601: 2024-01-31
    switch (order) {
    case DateOrder::YearMonthDay:
        year = parts[0], yearDigits = digits[0], month = parts[1], day = parts[2];
        break;
    case DateOrder::DayMonthYear:
        day = parts[0], month = parts[1], year = parts[2], yearDigits = digits[2];
        break;
    default: month = parts[0], day = parts[1], year = parts[2], yearDigits = digits[2]; break;
    }
    year = expandYear(year, yearDigits);
    // The year bounds match the DATE range. The day is checked against the month length for that
    // year, so a 31st in a 30-day month fails and the reader is rewound.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > text::daysInMonth(static_cast<int>(year), static_cast<unsigned>(month))) {
        reader.rewind(start);
        return false;
    }
    serial = text::dayNumberOf(
        {static_cast<int>(year), static_cast<unsigned>(month), static_cast<unsigned>(day)});
    return true;
}

// Reads "h sep m [sep s] [AM|PM]" as seconds since midnight.
bool readTime(DateTextReader& reader, const text::LocaleSettings& locale, int64_t& seconds) {
    const char16_t localeSeparator = firstUnit(locale.timeSeparator, u':');
    auto isTimeSeparator = [&](char16_t c) { return c == localeSeparator || c == u':'; };
    int64_t hour, minute, second = 0;
    size_t digits;
    // An hour must be followed by a separator, so a bare "12" is not a time. On failure the
    // position is not restored, and parseDateText then fails as a whole.
    if (!reader.readNumber(hour, digits) || !isTimeSeparator(reader.peek())) return false;
    reader.advance();
    if (!reader.readNumber(minute, digits)) return false;
    if (isTimeSeparator(reader.peek())) {
        reader.advance();
        if (!reader.readNumber(second, digits)) return false;
    }
    // Blanks before the marker are optional, so both "3:00PM" and "3:00 PM" are read.
    reader.skipBlanks();
    const std::u16string am = text::utf8ToUtf16(locale.timeAmString);
    const std::u16string pm = text::utf8ToUtf16(locale.timePmString);
    // The locale's strings are tried before the English "AM" and "PM", and all are compared
    // ignoring case.
    bool isAm = reader.readWord(am) || reader.readWord(u"AM");
    bool isPm = !isAm && (reader.readWord(pm) || reader.readWord(u"PM"));
    if (isAm || isPm) {
        // With a marker the hour must be 1 to 12. 12 AM becomes 0, 12 PM stays 12, and 3 PM
        // becomes 15. Without a marker, 0 to 23 is accepted below.
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (isPm ? 12 : 0);
    }
    // Only upper bounds are needed, because readNumber never yields a negative value.
    if (hour > 23 || minute > 59 || second > 59) return false;
    seconds = hour * 3600 + minute * 60 + second;
    return true;
}

}  // namespace

// The bounds are widened by one day on each side and left open, so 2958465.5 (31 December 9999,
// 12:00) is accepted while 2958466 is not.
bool isDateInRange(double date) noexcept {
    // The fraction of the last day counts too; a NaN fails both comparisons.
    return date > kMinDate - 1 && date < kMaxDate + 1;
}

bool formatDateText(double date, const text::LocaleSettings& locale, std::u16string& text) {
    if (!isDateInRange(date)) return false;
    const text::DayAndTime split = text::splitDateValue(date);
    int64_t days = split.dayNumber;
    // Rounds to whole seconds. A fraction such as 0.9999999 rounds to 86400, which is carried into
    // the next day as midnight.
    int64_t seconds = std::llround(split.timeOfDay * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {  // rounded up to the next midnight
        seconds -= kSecondsPerDay;
        ++days;
    }
    DateTimeFields fields;
    const text::CalendarDate calendarDate = text::dateOfDayNumber(days);
    fields.year = calendarDate.year;
    fields.month = calendarDate.month;
    fields.day = calendarDate.day;
    // Reachable only through that carry, for example 2958465.9999999 rounding up to 1 January
    // 10000.
    if (fields.year > 9999) return false;
    fields.dayOfWeek = text::dayOfWeek(days);
    fields.hour = seconds / 3600;
    fields.minute = seconds / 60 % 60;
    fields.second = seconds % 60;

    std::string result;
    // Day 0, 30 December 1899, is written as its time alone, even at midnight. Other days are
    // written as the short date alone at midnight, and otherwise the long time is added after a
    // space.
    if (days == 0) {
        result = formatPattern(locale.longTimeFormat, fields, locale, true);
    } else {
        result = formatPattern(locale.shortDateFormat, fields, locale, false);
        if (seconds != 0)
            result += " " + formatPattern(locale.longTimeFormat, fields, locale, true);
    }
    text = text::utf8ToUtf16(result);
    return true;
}

// Accepts a date with an optional time after it, or a time alone, which then lands on day 0.
// Blanks are allowed around the text.
bool parseDateText(std::u16string_view text, const text::LocaleSettings& locale, double& date) {
    DateTextReader reader(text);
    reader.skipBlanks();
    int64_t serial = 0;
    int64_t seconds = 0;
    const bool hasDate = readDate(reader, locale, serial);
    bool hasTime = false;
    if (hasDate) {
        // The time may be set off by blanks or by 'T' in either case, as in "2024-01-31T08:30". A
        // date that reaches the end of the text, or ends in blanks only, has no time.
        const bool separated = reader.skipBlanks() || reader.readWord(u"T");
        if (separated && !reader.atEnd()) {
            if (!readTime(reader, locale, seconds)) return false;
            hasTime = true;
        }
    } else {
        if (!readTime(reader, locale, seconds)) return false;
        hasTime = true;
    }
    reader.skipBlanks();
    // Any text left over, such as a time glued straight onto the date, makes the parse fail.
    if (!reader.atEnd() || !(hasDate || hasTime)) return false;
    // Combines the day number with seconds/86400 as the fraction. For example, serial 0 with 21600
    // seconds gives a fraction of 0.25.
    date = text::dateValueOf(serial, static_cast<double>(seconds) / kSecondsPerDay);
    return true;
}

}  // namespace orvane::com::detail
