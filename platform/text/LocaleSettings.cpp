// LocaleSettings.cpp: the ready-made settings, reading settings from a POSIX locale, and the
// one process-wide current value with its override.
//
// POSIX locale data is read with newlocale/nl_langinfo_l, so the process's global locale is
// never consulted or changed. Strings of a locale in a legacy charset are converted to UTF-8.
#include "platform/text/LocaleSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/text/Ascii.h"
#include "platform/text/IconvConverter_p.h"
#include "platform/text/LocaleSettings_p.h"
#include "platform/text/Utf8.h"

namespace orvane::text {

// The fixed English (United States) values. fromPosixLocale starts from a copy of them, so any
// category in the C locale, and any field a locale leaves empty or open, keeps these values. The
// day arrays begin with Sunday at index 0, the same order readTime fills them from DAY_1 and
// ABDAY_1.
LocaleSettings LocaleSettings::englishUS() {
    LocaleSettings s;
    s.decimalSeparator = ".";
    s.thousandsSeparator = ",";
    s.dateSeparator = "/";
    s.timeSeparator = ":";
    s.shortDateFormat = "M/d/yyyy";
    s.longDateFormat = "dddd, MMMM d, yyyy";
    s.shortTimeFormat = "h:nn AMPM";
    s.longTimeFormat = "h:nn:ss AMPM";
    s.timeAmString = "AM";
    s.timePmString = "PM";
    s.currencyString = "$";
    // By the tables below, 0 is the symbol before the amount with no space ("$1"), and negative
    // format 0 is the same layout in parentheses: kFormats[1][0][0].
    s.currencyFormat = 0;
    s.negativeCurrencyFormat = 0;
    s.currencyDecimals = 2;
    s.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    s.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}

// Fixed Russian values. The thousands separator is the no-break space U+00A0. The AM/PM strings
// are empty because the time formats have no AMPM code. Format 3 is currencyFormatFromPosix(0, 1),
// and 8 is kFormats[0][1][1]: symbol after the amount, with a space, sign before everything.
LocaleSettings LocaleSettings::russian() {
    LocaleSettings s;
    s.decimalSeparator = ",";
    s.thousandsSeparator = "\u00A0";
    s.dateSeparator = ".";
    s.timeSeparator = ":";
    s.shortDateFormat = "dd.MM.yyyy";
    s.longDateFormat = "d MMMM yyyy 'г.'";
    s.shortTimeFormat = "h:nn";
    s.longTimeFormat = "h:nn:ss";
    s.timeAmString = "";
    s.timePmString = "";
    s.currencyString = "₽";
    s.currencyFormat = 3;          // "1 ₽"
    s.negativeCurrencyFormat = 8;  // "-1 ₽"
    s.currencyDecimals = 2;
    s.shortMonthNames = {"янв", "фев", "мар", "апр", "май", "июн",
                         "июл", "авг", "сен", "окт", "ноя", "дек"};
    s.longMonthNames = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                        "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
    s.shortDayNames = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
    s.longDayNames = {"воскресенье", "понедельник", "вторник", "среда",
                      "четверг",     "пятница",     "суббота"};
    return s;
}

// ---------------------------------------------------------------------------------------------
// From POSIX patterns to the engine's format letters

namespace detail {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Covers the four ranges of printable ASCII that are neither letters, digits nor space. Bytes of a
// multi-byte UTF-8 character are never counted, so a non-ASCII separator is never picked out by
// separatorOfPosixFormat or trimmed by withoutSeconds.
bool isAsciiPunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Appends a run of literal text, quoted when the engine would otherwise read letters in it as
// format codes (or quotes as the start of literal text).
void appendLiteral(std::string& out, std::string_view literal) {
    // Digits, spaces, punctuation and non-ASCII bytes pass through unquoted. For example, "." and
    // "г." are appended as they stand, while "at" becomes "'at'".
    bool needsQuotes = false;
    for (char c : literal)
        if (isAsciiLetter(c) || c == '\'' || c == '"') needsQuotes = true;
    if (!needsQuotes) {
        out.append(literal);
        return;
    }
    // Single quotes are used unless the literal itself holds one. Then double quotes are used, and
    // each double quote is written alone inside single quotes. Example: x'y"z gives "x'y" then '"'
    // then "z".
    const char quote = literal.find('\'') == std::string_view::npos ? '\'' : '"';
    for (std::size_t start = 0; start < literal.size();) {
        // A run cannot hold its own quote character; split where one appears.
        std::size_t stop = literal.find(quote, start);
        // The quote character sits at the start of the run. It is emitted wrapped in the other
        // quote, and the scan moves one byte on.
        if (stop == start) {
            out += quote == '\'' ? "\"'\"" : "'\"'";
            ++start;
            continue;
        }
        if (stop == std::string_view::npos) stop = literal.size();
        out += quote;
        out.append(literal.substr(start, stop - start));
        out += quote;
        start = stop;
    }
}

// Bound on nested %D/%T/%R/%r expansion, for hostile patterns.
constexpr int kMaxPatternDepth = 4;

// Plain characters collect in `literal` and are flushed through appendLiteral only before an
// emitted code or at the end. This keeps a run such as " at " as one quoted piece. A dropped
// conversion does not flush, so the text on both sides of it joins one run. Composite conversions
// recurse with depth + 1. Past kMaxPatternDepth their expansion is dropped.
void translateInto(std::string& out, std::string_view format, int depth) {
    std::string literal;
    auto flushLiteral = [&] {
        appendLiteral(out, literal);
        literal.clear();
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal += format[i];
            continue;
        }
        // Flags, field width and the E/O modifiers of glibc's strftime.
        bool noPadding = false;
        std::size_t j = i + 1;
        while (j < format.size() &&
               std::string_view("-_0^#").find(format[j]) != std::string_view::npos) {
            // Only '-' changes the output. For example, "%-d" gives "d", "%d" gives "dd", and
            // "%_d", "%2d" and "%Ey" are read as "%d", "%d" and "%y".
            if (format[j] == '-') noPadding = true;
            ++j;
        }
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
        while (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
        if (j >= format.size()) break;  // a lone '%' at the end: nothing to write
        i = j;
        const char conversion = format[j];
        if (conversion == '%') {
            literal += '%';
            continue;
        }
        // A newline or tab conversion becomes a single space. translatePosixFormat later trims it
        // if it ends up at either end.
        if (conversion == 'n' || conversion == 't') {
            literal += ' ';
            continue;
        }
        std::string_view code;
        std::string_view expansion;
        switch (conversion) {
        case 'd': code = noPadding ? "d" : "dd"; break;
        case 'e': code = "d"; break;
        case 'm': code = noPadding ? "M" : "MM"; break;
        case 'Y': code = "yyyy"; break;
        case 'y': code = "yy"; break;
        case 'b':
        case 'h': code = "MMM"; break;
        case 'B': code = "MMMM"; break;
        case 'a': code = "ddd"; break;
        case 'A': code = "dddd"; break;
        case 'H':
        case 'I': code = noPadding ? "h" : "hh"; break;
        case 'k':
        case 'l': code = "h"; break;
        case 'M': code = noPadding ? "n" : "nn"; break;
        case 'S': code = noPadding ? "s" : "ss"; break;
        case 'p':
        case 'P': code = "AMPM"; break;
        // Example: %D expands to "%m/%d/%y", which gives "MM/dd/yy". The slashes are not letters,
        // so they stay unquoted.
        case 'D': expansion = "%m/%d/%y"; break;
        case 'F': expansion = "%Y-%m-%d"; break;
        case 'T': expansion = "%H:%M:%S"; break;
        case 'R': expansion = "%H:%M"; break;
        case 'r': expansion = "%I:%M:%S %p"; break;
        default: break;  // time zone, week numbers, era, ...: no equivalent, left out
        }
        if (!code.empty()) {
            flushLiteral();
            out.append(code);
        } else if (!expansion.empty() && depth < kMaxPatternDepth) {
            flushLiteral();
            translateInto(out, expansion, depth + 1);
        }
    }
    flushLiteral();
}

}  // namespace

// Trace of "%r %Z": %r expands to "hh:nn:ss AMPM", the space stays as literal, and %Z is dropped.
// That leaves "hh:nn:ss AMPM " before trimming. Only leading and trailing blanks are removed;
// inner ones stay.
std::string translatePosixFormat(std::string_view posixFormat) {
    std::string out;
    translateInto(out, posixFormat, 0);
    // A left-out field may leave blanks behind ("%r %Z").
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

// Returns the first ASCII punctuation character outside any conversion. For example, "%d.%m.%Y"
// gives ".", "%F" gives "-" and "%T" gives ":". A pattern whose separators are all non-ASCII, or
// that has none, gives `fallback`.
std::string separatorOfPosixFormat(std::string_view posixFormat, std::string_view fallback) {
    // Expand the composite conversions first, so that "%T" yields its ':'.
    std::string expanded;
    for (std::size_t i = 0; i < posixFormat.size(); ++i) {
        if (posixFormat[i] == '%' && i + 1 < posixFormat.size()) {
            const char conversion = posixFormat[++i];
            if (conversion == 'D') expanded += "%m/%d/%y";
            else if (conversion == 'F') expanded += "%Y-%m-%d";
            else if (conversion == 'T' || conversion == 'R' || conversion == 'r')
                expanded += "%H:%M";
            else if (conversion == '%') expanded += "%%";
            else expanded += "%x";  // any field; its letter must not count as a separator
            continue;
        }
        expanded += posixFormat[i];
    }
    // Each '%' is skipped together with the character after it, so "%x" and "%%" never count.
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        if (expanded[i] == '%') {
            ++i;
            continue;
        }
        if (isAsciiPunctuation(expanded[i])) return std::string(1, expanded[i]);
    }
    return std::string(fallback);
}

// Removes only the first unquoted run of s/S letters, together with the punctuation directly
// before it. The backward scan stops at a quote so that a closing quote survives. For example,
// "hh:nn:ss AMPM" gives "hh:nn AMPM", and "hh.nn.ss" gives "hh.nn". A space before the seconds is
// not punctuation and is kept.
std::string withoutSeconds(std::string_view timeFormat) {
    std::string out(timeFormat);
    bool inQuote = false;
    char quote = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (inQuote) {
            if (c == quote) inQuote = false;
            continue;
        }
        if (c == '\'' || c == '"') {
            inQuote = true;
            quote = c;
            continue;
        }
        if (c != 's' && c != 'S') continue;
        std::size_t end = i;
        while (end < out.size() && (out[end] == 's' || out[end] == 'S')) ++end;
        std::size_t begin = i;
        while (begin > 0 && isAsciiPunctuation(out[begin - 1]) && out[begin - 1] != '\'' &&
               out[begin - 1] != '"')
            --begin;
        out.erase(begin, end - begin);
        break;
    }
    return out;
}

std::string longDateFormatFor(std::string_view shortDateFormat) {
    // Each position is the earlier of the lower-case and upper-case find. A letter that is absent
    // gives npos, which loses every comparison.
    const auto position = [&](char letter) {
        const std::size_t lower = shortDateFormat.find(letter);
        const std::size_t upper = shortDateFormat.find(upperAscii(letter));
        return std::min(lower, upper);
    };
    // Example: "dd.MM.yyyy" gives day 0, month 3 and year 6, so the result is "d MMMM yyyy". A
    // format with none of the three letters also falls through to that last choice.
    const std::size_t day = position('d');
    const std::size_t month = position('m');
    const std::size_t year = position('y');
    if (year < day && year < month) return "yyyy MMMM d";
    if (month < day) return "dddd, MMMM d, yyyy";
    return "d MMMM yyyy";
}

// Values outside the POSIX ranges, such as CHAR_MAX for an open field, give -1, and the caller
// then keeps its previous value. sep_by_space values 1 and 2 both count as a space. The results
// are 0 ("$1"), 1 ("1$"), 2 ("$ 1") and 3 ("1 $").
int currencyFormatFromPosix(int csPrecedes, int sepBySpace) {
    if (csPrecedes < 0 || csPrecedes > 1 || sepBySpace < 0 || sepBySpace > 2) return -1;
    const bool space = sepBySpace != 0;
    if (csPrecedes) return space ? 2 : 0;
    return space ? 3 : 1;
}

// The table is indexed as [cs_precedes][space][sign_posn]. Example: n_cs_precedes 0,
// n_sep_by_space 1, n_sign_posn 1 gives kFormats[0][1][1] = 8, the value russian() uses. Values 1,
// 0, 1 give 1.
int negativeCurrencyFormatFromPosix(int csPrecedes, int sepBySpace, int signPosition) {
    if (csPrecedes < 0 || csPrecedes > 1 || sepBySpace < 0 || sepBySpace > 2 || signPosition < 0 ||
        signPosition > 4)
        return -1;
    // Rows: symbol before / after the amount, without / with a space.
    // Columns: POSIX sign position 0 (parentheses), 1 (sign before all), 2 (sign after all),
    // 3 (sign just before the symbol), 4 (sign just after the symbol).
    static constexpr int kFormats[2][2][5] = {
        {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},  // "1$"
        {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}},   // "$1"
    };
    return kFormats[csPrecedes][sepBySpace != 0][signPosition];
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Reading a POSIX locale

namespace {

// Owns a locale_t from newlocale. The handle may be null, so a failed newlocale can be tested
// after construction. The locale is freed on every way out of fromPosixLocale, including
// exceptions thrown by the readers.
struct LocaleHandle {
    locale_t handle;
    explicit LocaleHandle(locale_t h) : handle(h) {}
    ~LocaleHandle() {
        if (handle) freelocale(handle);
    }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;
};

// Matches "C", "POSIX" and names such as "C.UTF-8". For these, the readers keep the English values
// instead of the C locale's own.
bool isCLocaleName(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// Only these four exact spellings count as UTF-8. Any other charset name goes through iconv in
// text().
bool isUtf8Charset(std::string_view charset) {
    return charset == "UTF-8" || charset == "utf8" || charset == "UTF8" || charset == "utf-8";
}

// Reads the locale data of one category and converts it to UTF-8.
class CategoryReader {
public:
    // The category's locale name and codeset are copied into strings once. _NL_LOCALE_NAME and the
    // per-category codeset items are glibc extensions.
    CategoryReader(locale_t locale, int category, nl_item codesetItem)
        : locale_(locale),
          name_(nl_langinfo_l(_NL_LOCALE_NAME(category), locale)),
          charset_(nl_langinfo_l(codesetItem, locale)) {}

    bool isCLocale() const { return isCLocaleName(name_); }

    // A UTF-8 or unnamed charset is only checked for invalid sequences. Any other charset opens
    // one iconv converter on first use and reuses it for later items. Opening it throws
    // std::runtime_error when iconv lacks the charset. That error leaves fromPosixLocale, and
    // settingsFromEnvironment turns it into the English values.
    std::string text(nl_item item) {
        const std::string raw = nl_langinfo_l(item, locale_);
        if (isUtf8Charset(charset_) || charset_.empty()) return replaceInvalidUtf8(raw);
        if (!converter_) converter_ = std::make_unique<detail::IconvConverter>("UTF-8", charset_);
        return converter_->convert(raw, "?", detail::IconvConverter::SkipRule::OneByte);
    }

    // A one-byte numeric field (LC_MONETARY); CHAR_MAX or -1 where the locale leaves it open.
    int number(nl_item item) const {
        // The first byte is read as signed char, so a byte of -1 comes out negative. The callers
        // reject values outside their ranges, and CHAR_MAX is also out of range there.
        const char* value = nl_langinfo_l(item, locale_);
        return value ? static_cast<signed char>(value[0]) : -1;
    }

private:
    locale_t locale_;
    std::string name_;
    std::string charset_;
    std::unique_ptr<detail::IconvConverter> converter_;
};

void readNumeric(CategoryReader& reader, LocaleSettings& s) {
    if (reader.isCLocale()) return;  // keep the English values
    const std::string decimal = reader.text(RADIXCHAR);
    if (!decimal.empty()) s.decimalSeparator = decimal;
    // The thousands separator is taken even when empty, as it is for a locale with no grouping
    // character. An empty decimal separator, by contrast, keeps ".".
    s.thousandsSeparator = reader.text(THOUSEP);
}

// POSIX gives no long date pattern, so one is derived from the translated short pattern. Both
// separators come from the untranslated POSIX patterns. The AM/PM strings are taken even when
// empty, as in 24-hour locales.
void readTime(CategoryReader& reader, LocaleSettings& s) {
    if (reader.isCLocale()) return;
    const std::string dateFormat = reader.text(D_FMT);
    const std::string timeFormat = reader.text(T_FMT);
    const std::string translatedDate = detail::translatePosixFormat(dateFormat);
    const std::string translatedTime = detail::translatePosixFormat(timeFormat);
    if (!translatedDate.empty()) {
        s.shortDateFormat = translatedDate;
        s.longDateFormat = detail::longDateFormatFor(translatedDate);
        s.dateSeparator = detail::separatorOfPosixFormat(dateFormat, "/");
    }
    if (!translatedTime.empty()) {
        s.longTimeFormat = translatedTime;
        s.shortTimeFormat = detail::withoutSeconds(translatedTime);
        s.timeSeparator = detail::separatorOfPosixFormat(timeFormat, ":");
    }
    s.timeAmString = reader.text(AM_STR);
    s.timePmString = reader.text(PM_STR);

    static constexpr nl_item kAbbreviatedMonths[12] = {ABMON_1, ABMON_2,  ABMON_3,  ABMON_4,
                                                       ABMON_5, ABMON_6,  ABMON_7,  ABMON_8,
                                                       ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    // The month named by itself (nominative where the language distinguishes it), as the
    // platform's month name arrays hold it.
    static constexpr nl_item kMonths[12] = {ALTMON_1, ALTMON_2,  ALTMON_3,  ALTMON_4,
                                            ALTMON_5, ALTMON_6,  ALTMON_7,  ALTMON_8,
                                            ALTMON_9, ALTMON_10, ALTMON_11, ALTMON_12};
    static constexpr nl_item kAbbreviatedDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4,
                                                    ABDAY_5, ABDAY_6, ABDAY_7};
    static constexpr nl_item kDays[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    for (int i = 0; i < 12; ++i) {
        std::string shortName = reader.text(kAbbreviatedMonths[i]);
        std::string longName = reader.text(kMonths[i]);
        // Falls back to the month form used inside dates when no stand-alone form exists. This
        // relies on MON_1 to MON_12 being consecutive items, as in glibc's langinfo.h.
        if (longName.empty()) longName = reader.text(MON_1 + i);
        if (!shortName.empty()) s.shortMonthNames[i] = std::move(shortName);
        if (!longName.empty()) s.longMonthNames[i] = std::move(longName);
    }
    for (int i = 0; i < 7; ++i) {  // DAY_1 is Sunday in POSIX too
        std::string shortName = reader.text(kAbbreviatedDays[i]);
        std::string longName = reader.text(kDays[i]);
        if (!shortName.empty()) s.shortDayNames[i] = std::move(shortName);
        if (!longName.empty()) s.longDayNames[i] = std::move(longName);
    }
}

// Only the symbol is taken from CRNCYSTR. Its placement comes from the *_CS_PRECEDES fields, so
// the marker character is discarded. The decimal count must lie in 0-20, which rules out an open
// field.
void readMonetary(CategoryReader& reader, LocaleSettings& s) {
    if (reader.isCLocale()) return;
    // CRNCYSTR is the symbol preceded by '-' (before the amount), '+' (after) or '.' (in place
    // of the decimal separator).
    const std::string currency = reader.text(CRNCYSTR);
    // Example: "-$" gives "$". A string that is only the marker, or that is empty, keeps the
    // current symbol.
    if (currency.size() > 1) s.currencyString = currency.substr(1);
    const int format = detail::currencyFormatFromPosix(reader.number(P_CS_PRECEDES),
                                                       reader.number(P_SEP_BY_SPACE));
    if (format >= 0) s.currencyFormat = format;
    const int negative = detail::negativeCurrencyFormatFromPosix(
        reader.number(N_CS_PRECEDES), reader.number(N_SEP_BY_SPACE), reader.number(N_SIGN_POSN));
    if (negative >= 0) s.negativeCurrencyFormat = negative;
    const int decimals = reader.number(FRAC_DIGITS);
    if (decimals >= 0 && decimals <= 20) s.currencyDecimals = decimals;
}

}  // namespace

// An empty name makes newlocale take each category from the environment (LC_ALL, then LC_*, then
// LANG). Only the numeric, time and monetary categories are loaded. The function throws
// std::runtime_error when the locale is not installed, or when a category's charset cannot be
// converted.
LocaleSettings LocaleSettings::fromPosixLocale(const std::string& localeName) {
    LocaleHandle locale(
        newlocale(LC_NUMERIC_MASK | LC_TIME_MASK | LC_MONETARY_MASK, localeName.c_str(), nullptr));
    if (!locale.handle) throw std::runtime_error("locale \"" + localeName + "\" is not installed");

    LocaleSettings settings = englishUS();
    CategoryReader numeric(locale.handle, LC_NUMERIC, _NL_NUMERIC_CODESET);
    CategoryReader time(locale.handle, LC_TIME, _NL_TIME_CODESET);
    CategoryReader monetary(locale.handle, LC_MONETARY, _NL_MONETARY_CODESET);
    readNumeric(numeric, settings);
    readTime(time, settings);
    readMonetary(monetary, settings);
    return settings;
}

// ---------------------------------------------------------------------------------------------
// The process-wide settings

namespace {

// The mutex guards both fields. isOverride is true while the value came from setLocaleSettings,
// and ScopedLocaleSettings uses it to decide how to restore.
struct CurrentSettings {
    std::mutex mutex;
    std::unique_ptr<LocaleSettings> settings;  // null until first read
    bool isOverride = false;
};

// Never destroyed, so that code running during static destruction can still read it.
CurrentSettings& current() {
    static CurrentSettings* instance = new CurrentSettings;
    return *instance;
}

// Catches any std::exception. This includes the iconv error for a charset this system cannot
// convert, not only a missing locale.
LocaleSettings settingsFromEnvironment() {
    try {
        return LocaleSettings::fromPosixLocale("");
    } catch (const std::exception&) {
        // LANG or LC_* name a locale that is not installed.
        return LocaleSettings::englishUS();
    }
}

}  // namespace

// The first call reads the environment while holding the lock. The returned reference points into
// the owned object. Any later set, reset, or ScopedLocaleSettings construction or destruction
// replaces that object, and the reference stays valid only until then.
const LocaleSettings& currentLocaleSettings() {
    CurrentSettings& state = current();
    std::lock_guard lock(state.mutex);
    if (!state.settings)
        state.settings = std::make_unique<LocaleSettings>(settingsFromEnvironment());
    return *state.settings;
}

void setLocaleSettings(LocaleSettings settings) {
    CurrentSettings& state = current();
    std::lock_guard lock(state.mutex);
    state.settings = std::make_unique<LocaleSettings>(std::move(settings));
    state.isOverride = true;
}

// The environment is read again on every call, and before the lock is taken, so the locale lookup
// never holds the mutex.
void resetLocaleSettings() {
    LocaleSettings fromEnvironment = settingsFromEnvironment();
    CurrentSettings& state = current();
    std::lock_guard lock(state.mutex);
    state.settings = std::make_unique<LocaleSettings>(std::move(fromEnvironment));
    state.isOverride = false;
}

// Copying the current value first also forces the first environment read. Only after that is the
// override flag recorded.
ScopedLocaleSettings::ScopedLocaleSettings(LocaleSettings settings)
    : previous_(currentLocaleSettings()) {
    {
        CurrentSettings& state = current();
        std::lock_guard lock(state.mutex);
        previousWasOverride_ = state.isOverride;
    }
    setLocaleSettings(std::move(settings));
}

ScopedLocaleSettings::~ScopedLocaleSettings() {
    // A previous override is restored as an override. Nested scopes therefore unwind to the outer
    // scope's values, each with its own flag.
    if (previousWasOverride_) {
        setLocaleSettings(std::move(previous_));
    } else {
        // Restore the environment's values as they were read, without reading them again.
        CurrentSettings& state = current();
        std::lock_guard lock(state.mutex);
        state.settings = std::make_unique<LocaleSettings>(std::move(previous_));
        state.isOverride = false;
    }
}

}  // namespace orvane::text
