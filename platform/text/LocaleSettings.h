// LocaleSettings.h: the regional settings the engine formats and parses with.
//
// Numbers, dates and times are written and read with the decimal, thousands, date and time
// separators, the date and time formats and the day and month names of one process-wide
// LocaleSettings value. It is taken once from the POSIX locale of the environment (LC_NUMERIC,
// LC_TIME and LC_MONETARY, read through newlocale/nl_langinfo_l, so the process's global
// setlocale is neither used nor changed) and can be replaced in one place:
// setLocaleSettings / resetLocaleSettings, or ScopedLocaleSettings in tests.
//
// All strings are UTF-8. Format patterns use the engine's format letters:
//   d dd ddd dddd   day, day with leading zero, short and long day name
//   m mm mmm mmmm   month, month with leading zero, short and long month name (also M...)
//   yy yyyy         year in two and four digits
//   h hh n nn s ss  hour, minute, second (without and with leading zero)
//   AMPM            12-hour clock with the AM/PM strings
//   '...'           literal text
// In a pattern "/" stands for the date separator and ":" for the time separator.
//
// Not here: the formatting itself (the engine's display formats), case mapping
// (CaseMapping.h), code pages (CodePage.h).
#pragma once

#include <array>
#include <string>

namespace orvane::text {

struct LocaleSettings {
    std::string decimalSeparator;    // "." or ","; one character
    std::string thousandsSeparator;  // ",", ".", " ", U+00A0, ...; may be empty
    std::string dateSeparator;       // "/", ".", "-"
    std::string timeSeparator;       // ":"

    std::string shortDateFormat;  // e.g. "dd.MM.yyyy", "M/d/yyyy"
    std::string longDateFormat;   // e.g. "d MMMM yyyy", "dddd, MMMM d, yyyy"
    std::string shortTimeFormat;  // e.g. "h:nn", "h:nn AMPM"
    std::string longTimeFormat;   // e.g. "h:nn:ss", "h:nn:ss AMPM"
    std::string timeAmString;     // "AM"; empty where the locale has no 12-hour clock
    std::string timePmString;     // "PM"

    std::string currencyString;      // "$", "₽", "€"
    int currencyFormat = 0;          // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int negativeCurrencyFormat = 0;  // 0-15 in the platform's numbering, e.g. 0 "($1)",
                                     // 1 "-$1", 5 "-1$", 8 "-1 $"
    int currencyDecimals = 2;

    std::array<std::string, 12> shortMonthNames;  // [0] January
    std::array<std::string, 12> longMonthNames;
    std::array<std::string, 7> shortDayNames;  // [0] Sunday, as the platform's arrays are
    std::array<std::string, 7> longDayNames;

    // Ready-made settings, so a test can fix the locale in one line.
    // English (United States): '.', ',', '/', "M/d/yyyy", "dddd, MMMM d, yyyy",
    // "h:nn AMPM", "h:nn:ss AMPM", "$". This is also what the C/POSIX locale gives.
    static LocaleSettings englishUS();
    // Russian: ',', U+00A0, '.', "dd.MM.yyyy", "d MMMM yyyy 'г.'", "h:nn", "h:nn:ss", "₽",
    // Russian month and day names (long names in the nominative).
    static LocaleSettings russian();

    // Settings read from the named POSIX locale ("ru_RU.UTF-8", "C.UTF-8", "" for the
    // environment's LC_* / LANG). Values the locale does not define (the C locale defines no
    // thousands separator or currency, for instance) are taken from englishUS().
    // Throws std::runtime_error when the locale is not installed.
    static LocaleSettings fromPosixLocale(const std::string& localeName);

    friend bool operator==(const LocaleSettings&, const LocaleSettings&) = default;
};

// The process-wide settings. On first use they are read from the environment's locale
// (fromPosixLocale(""), or englishUS() if that fails). The reference stays valid until the
// settings are next replaced (setLocaleSettings, resetLocaleSettings, or a
// ScopedLocaleSettings made or ending); a caller that keeps the settings across such a
// change must copy them.
const LocaleSettings& currentLocaleSettings();

// Replaces the process-wide settings (the one place to override them).
void setLocaleSettings(LocaleSettings settings);

// Returns to the settings read from the environment (read again, so a changed LANG counts).
void resetLocaleSettings();

// Sets the process-wide settings for its lifetime and restores the previous ones after,
// for tests:
//     ScopedLocaleSettings russian(LocaleSettings::russian());
class ScopedLocaleSettings {
public:
    explicit ScopedLocaleSettings(LocaleSettings settings);
    ~ScopedLocaleSettings();
    ScopedLocaleSettings(const ScopedLocaleSettings&) = delete;
    ScopedLocaleSettings& operator=(const ScopedLocaleSettings&) = delete;

private:
    LocaleSettings previous_;
    bool previousWasOverride_;
};

}  // namespace orvane::text
