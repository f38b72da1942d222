// LocaleSettingsTest.cpp: presets, the process-wide override, reading real POSIX locales, and
// the translation of POSIX patterns into the engine's format letters.
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "TextTestSupport.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings_p.h"
#include "platform/text/Utf8.h"

// glibc's newlocale does not free its copy of LOCPATH, which the tests below set to reach a
// locale they compiled themselves; that is glibc's leak, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace orvane::text {
namespace {

using testing::ScopedEnvironmentVariable;
using testing::TemporaryDirectory;

// Every text field must be non-empty valid UTF-8, and the decimal separator exactly one code
// point. The AM and PM strings must be present exactly when the locale uses a 12-hour clock.
void expectComplete(const LocaleSettings& s, bool hasTwelveHourClock) {
    for (const std::string* field :
         {&s.decimalSeparator, &s.dateSeparator, &s.timeSeparator, &s.shortDateFormat,
          &s.longDateFormat, &s.shortTimeFormat, &s.longTimeFormat, &s.currencyString}) {
        EXPECT_FALSE(field->empty());
        EXPECT_TRUE(isValidUtf8(*field)) << *field;
    }
    EXPECT_EQ(codePointCount(s.decimalSeparator), 1u);
    EXPECT_EQ(!s.timeAmString.empty(), hasTwelveHourClock);
    EXPECT_EQ(!s.timePmString.empty(), hasTwelveHourClock);
    // Copying the names into a std::set counts only distinct ones, so a repeated name brings the
    // count below 12 or 7.
    for (const auto* names : {&s.shortMonthNames, &s.longMonthNames})
        EXPECT_EQ(std::set<std::string>(names->begin(), names->end()).size(), 12u);
    for (const auto* names : {&s.shortDayNames, &s.longDayNames})
        EXPECT_EQ(std::set<std::string>(names->begin(), names->end()).size(), 7u);
}

TEST(LocaleSettingsPresets, AreCompleteAndStartTheWeekOnSunday) {
    const LocaleSettings english = LocaleSettings::englishUS();
    expectComplete(english, true);
    EXPECT_EQ(english.longDayNames[0], "Sunday");
    EXPECT_EQ(english.shortMonthNames[11], "Dec");

    const LocaleSettings russian = LocaleSettings::russian();
    expectComplete(russian, false);
    EXPECT_EQ(russian.decimalSeparator, ",");
    // Russian groups thousands with the no-break space U+00A0, not an ASCII space.
    EXPECT_EQ(russian.thousandsSeparator, "\u00A0");
    EXPECT_EQ(russian.dateSeparator, ".");
    EXPECT_EQ(russian.shortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(russian.longDayNames[0], "воскресенье");
    EXPECT_EQ(russian.longMonthNames[0], "январь");
    EXPECT_NE(english, russian);
}

// Tests that change the process-wide settings; afterwards the settings are read again from
// the (restored) environment.
class LocaleSettingsGlobal : public ::testing::Test {
protected:
    // gtest runs TearDown even after a failed check, so a failing test cannot leave its settings
    // in place for the tests that follow.
    void TearDown() override { resetLocaleSettings(); }
};

TEST_F(LocaleSettingsGlobal, SetResetAndScoped) {
    // The environment's locale is C here, whatever the caller's LANG.
    ScopedEnvironmentVariable lcAll("LC_ALL", "C");
    // Resetting after LC_ALL is set to C reads the settings from the C locale, which gives the
    // English values, as CLocalesGiveEnglishValues below also checks.
    resetLocaleSettings();
    EXPECT_EQ(currentLocaleSettings(), LocaleSettings::englishUS());

    setLocaleSettings(LocaleSettings::russian());
    EXPECT_EQ(currentLocaleSettings().decimalSeparator, ",");
    {
        LocaleSettings custom = LocaleSettings::englishUS();
        custom.decimalSeparator = ";";
        // Scopes nest: each one restores what was current when it began. The inner scope brings
        // back the custom ";", and the outer one brings back the Russian settings set just before
        // it, not freshly read ones.
        ScopedLocaleSettings scoped(custom);
        EXPECT_EQ(currentLocaleSettings().decimalSeparator, ";");
        {
            ScopedLocaleSettings inner(LocaleSettings::englishUS());
            EXPECT_EQ(currentLocaleSettings().decimalSeparator, ".");
        }
        EXPECT_EQ(currentLocaleSettings().decimalSeparator, ";");
    }
    EXPECT_EQ(currentLocaleSettings(), LocaleSettings::russian());

    resetLocaleSettings();
    EXPECT_EQ(currentLocaleSettings(), LocaleSettings::englishUS());
    {
        // After a reset, a scope ends by restoring the values read from the environment.
        ScopedLocaleSettings scoped(LocaleSettings::russian());
        EXPECT_EQ(currentLocaleSettings(), LocaleSettings::russian());
    }
    EXPECT_EQ(currentLocaleSettings(), LocaleSettings::englishUS());
}

TEST(LocaleSettingsFromPosix, CLocalesGiveEnglishValues) {
    for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LocaleSettings::fromPosixLocale(name), LocaleSettings::englishUS());
    }
}

TEST_F(LocaleSettingsGlobal, MissingLocale) {
    // Reading a named locale that does not exist throws std::runtime_error.
    EXPECT_THROW(LocaleSettings::fromPosixLocale("xx_NOWHERE.UTF-8"), std::runtime_error);
    // The process-wide settings fall back to English instead of failing.
    ScopedEnvironmentVariable lcAll("LC_ALL", "xx_NOWHERE.UTF-8");
    resetLocaleSettings();
    EXPECT_EQ(currentLocaleSettings(), LocaleSettings::englishUS());
}

// Makes a locale available to newlocale: the installed one, or else one compiled with
// localedef into `directory` (found through LOCPATH, which `locpath` sets). Empty when neither
// works, and the test is skipped.
std::optional<std::string> findOrBuildLocale(const std::string& source, const std::string& charmap,
                                             const TemporaryDirectory& directory,
                                             std::optional<ScopedEnvironmentVariable>& locpath) {
    const std::string name = source + "." + charmap;
    const auto installed = [&] {
        // newlocale returns null when the locale is unavailable. A found locale is freed at once,
        // because only its availability matters here.
        locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
        if (locale) freelocale(locale);
        return locale != nullptr;
    };
    if (installed()) return name;
    // Building needs the locale's source under /usr/share/i18n/locales and a localedef on the
    // PATH. Without either the caller skips.
    if (!std::filesystem::exists("/usr/share/i18n/locales/" + source) ||
        std::system("command -v localedef >/dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string command = "localedef -i " + source + " -f " + charmap + " '" +
                                (directory.path() / name).string() + "' >/dev/null 2>&1";
    // The exit status is ignored because localedef exits with 1 on mere warnings. Success is
    // judged by whether newlocale can find the locale afterwards.
    [[maybe_unused]] const int status = std::system(command.c_str());  // warnings exit 1
    // emplace builds the variable inside the caller's optional, so LOCPATH lasts as long as the
    // caller keeps that optional.
    locpath.emplace("LOCPATH", directory.path().c_str());
    if (installed()) return name;
    return std::nullopt;
}

void expectRussian(const LocaleSettings& s) {
    EXPECT_EQ(s.decimalSeparator, ",");
    EXPECT_EQ(codePointCount(s.thousandsSeparator), 1u);
    EXPECT_NE(s.thousandsSeparator, ",");
    EXPECT_EQ(s.dateSeparator, ".");
    EXPECT_EQ(s.timeSeparator, ":");
    EXPECT_EQ(s.shortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(s.longDateFormat, "d MMMM yyyy");
    EXPECT_EQ(s.longTimeFormat, "hh:nn:ss");
    EXPECT_EQ(s.shortTimeFormat, "hh:nn");
    EXPECT_EQ(s.timeAmString, "");
    // Capitalisation of the names differs between versions of the locale data.
    EXPECT_EQ(foldCase(s.longMonthNames[0]), "январь");  // named by itself: nominative
    EXPECT_EQ(foldCase(s.longMonthNames[2]), "март");
    // substr(0, 6) takes six bytes, three two-byte Cyrillic letters, so abbreviations with or
    // without a trailing dot both match.
    EXPECT_EQ(foldCase(s.shortMonthNames[0]).substr(0, 6), "янв");
    EXPECT_EQ(foldCase(s.longDayNames[0]), "воскресенье");
    EXPECT_EQ(foldCase(s.longDayNames[1]), "понедельник");
    EXPECT_EQ(foldCase(s.shortDayNames[6]), "сб");
    EXPECT_EQ(s.currencyString, "₽");
    EXPECT_EQ(s.currencyFormat, 3);          // "1 ₽"
    EXPECT_EQ(s.negativeCurrencyFormat, 8);  // "-1 ₽"
    EXPECT_EQ(s.currencyDecimals, 2);
}

TEST_F(LocaleSettingsGlobal, RussianUtf8Locale) {
    TemporaryDirectory directory;
    std::optional<ScopedEnvironmentVariable> locpath;
    const auto name = findOrBuildLocale("ru_RU", "UTF-8", directory, locpath);
    if (!name) GTEST_SKIP() << "ru_RU.UTF-8 is not installed and cannot be built";
    // The global C locale is recorded so the test can check that reading the environment's locale
    // never changes it.
    const std::string globalBefore = std::setlocale(LC_ALL, nullptr);

    expectRussian(LocaleSettings::fromPosixLocale(*name));

    // The same through the environment and the process-wide settings.
    ScopedEnvironmentVariable lcAll("LC_ALL", name->c_str());
    resetLocaleSettings();
    expectRussian(currentLocaleSettings());
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), globalBefore);

    // Categories are read separately: numbers in C, dates in Russian.
    ScopedEnvironmentVariable noLcAll("LC_ALL", nullptr);
    ScopedEnvironmentVariable numeric("LC_NUMERIC", "C");
    ScopedEnvironmentVariable time("LC_TIME", name->c_str());
    resetLocaleSettings();
    EXPECT_EQ(currentLocaleSettings().decimalSeparator, ".");
    EXPECT_EQ(currentLocaleSettings().shortDateFormat, "dd.MM.yyyy");
}

// A locale in a legacy charset: its texts are converted to UTF-8.
TEST(LocaleSettingsFromPosix, RussianKoi8Locale) {
    TemporaryDirectory directory;
    std::optional<ScopedEnvironmentVariable> locpath;
    const auto name = findOrBuildLocale("ru_RU", "KOI8-R", directory, locpath);
    if (!name) GTEST_SKIP() << "ru_RU.KOI8-R is not installed and cannot be built";
    const LocaleSettings s = LocaleSettings::fromPosixLocale(*name);
    EXPECT_EQ(foldCase(s.longMonthNames[0]), "январь");
    EXPECT_EQ(foldCase(s.longDayNames[0]), "воскресенье");
    EXPECT_EQ(s.thousandsSeparator, "\u00A0");  // KOI8-R 0x9A
    EXPECT_EQ(s.shortDateFormat, "dd.MM.yyyy");
}

TEST(LocaleSettingsFromPosix, TranslatesPosixPatterns) {
    // Field letters map as the rows show: %M becomes nn and %-d and %e drop the padding. %O and %E
    // modifiers and %Z are dropped, and %p and %P become AMPM. Literal " de " is quoted with
    // apostrophes, a literal holding an apostrophe is quoted with double quotes, punctuation and
    // CJK characters are copied as they are, and %% gives %. A lone % or an unknown %5 gives
    // nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"%d.%m.%Y", "dd.MM.yyyy"},
        {"%m/%d/%y", "MM/dd/yy"},
        {"%-d.%-m.%Y", "d.M.yyyy"},
        {"%D", "MM/dd/yy"},
        {"%F", "yyyy-MM-dd"},
        {"%e %B %Y", "d MMMM yyyy"},
        {"%A, %d %b %Y", "dddd, dd MMM yyyy"},
        {"%Y年%m月%d日", "yyyy年MM月dd日"},
        {"%d de %B de %Y", "dd' de 'MMMM' de 'yyyy"},
        {"%Od/%Om/%EY", "dd/MM/yyyy"},
        {"it's %d", "\"it's \"dd"},
        {"%T", "hh:nn:ss"},
        {"%R", "hh:nn"},
        {"%r", "hh:nn:ss AMPM"},
        {"%I:%M:%S %p %Z", "hh:nn:ss AMPM"},
        {"%l:%M %P", "h:nn AMPM"},
        {"%H.%M", "hh.nn"},
        {"%H%%", "hh%"},
        {"%", ""},
        {"%5", ""},
        {"", ""},
    };
    for (const auto& [posix, expected] : cases)
        EXPECT_EQ(detail::translatePosixFormat(posix), expected) << posix;
}

TEST(LocaleSettingsFromPosix, DerivedPatternsAndSeparators) {
    // The separator comes from the characters between the date or time fields, and %D and %T bring
    // their own "/" and ":". When the pattern has no usable separator, as with 年 or only %%, the
    // second argument is returned.
    EXPECT_EQ(detail::separatorOfPosixFormat("%d.%m.%Y", "/"), ".");
    EXPECT_EQ(detail::separatorOfPosixFormat("%Y-%m-%d", "/"), "-");
    EXPECT_EQ(detail::separatorOfPosixFormat("%D", "."), "/");
    EXPECT_EQ(detail::separatorOfPosixFormat("%T", "."), ":");
    EXPECT_EQ(detail::separatorOfPosixFormat("%Y年%m月%d日", "/"), "/");
    EXPECT_EQ(detail::separatorOfPosixFormat("%%", "/"), "/");

    // Only the seconds field and the separator before it are removed, so AM/PM stays and the
    // quoted 'sec' is left alone.
    EXPECT_EQ(detail::withoutSeconds("hh:nn:ss"), "hh:nn");
    EXPECT_EQ(detail::withoutSeconds("hh:nn:ss AMPM"), "hh:nn AMPM");
    EXPECT_EQ(detail::withoutSeconds("h.nn.s"), "h.nn");
    EXPECT_EQ(detail::withoutSeconds("hh:nn 'sec'"), "hh:nn 'sec'");

    // The long date follows the order of the short pattern: day first gives "d MMMM yyyy", month
    // first gives a weekday form, and year first gives "yyyy MMMM d".
    EXPECT_EQ(detail::longDateFormatFor("dd.MM.yyyy"), "d MMMM yyyy");
    EXPECT_EQ(detail::longDateFormatFor("MM/dd/yy"), "dddd, MMMM d, yyyy");
    EXPECT_EQ(detail::longDateFormatFor("yyyy-MM-dd"), "yyyy MMMM d");
}

TEST(LocaleSettingsFromPosix, CurrencyFormatsFromMonetaryFields) {
    // As the samples in the comments show, a first argument of 1 puts the symbol before the number
    // and a second of 1 adds a space. Values outside 0 and 1, such as -1, give -1.
    EXPECT_EQ(detail::currencyFormatFromPosix(1, 0), 0);  // "$1"
    EXPECT_EQ(detail::currencyFormatFromPosix(0, 0), 1);  // "1$"
    EXPECT_EQ(detail::currencyFormatFromPosix(1, 1), 2);  // "$ 1"
    EXPECT_EQ(detail::currencyFormatFromPosix(0, 1), 3);  // "1 $"
    EXPECT_EQ(detail::currencyFormatFromPosix(-1, -1), -1);

    // The third argument places the sign: 0 wraps the amount in parentheses, 1 puts the sign in
    // front, 2 after, and 4 between symbol and number. Positions 5 and 127 give -1.
    EXPECT_EQ(detail::negativeCurrencyFormatFromPosix(1, 0, 1), 1);   // "-$1"
    EXPECT_EQ(detail::negativeCurrencyFormatFromPosix(1, 0, 0), 0);   // "($1)"
    EXPECT_EQ(detail::negativeCurrencyFormatFromPosix(0, 1, 1), 8);   // "-1 $"
    EXPECT_EQ(detail::negativeCurrencyFormatFromPosix(0, 0, 2), 7);   // "1$-"
    EXPECT_EQ(detail::negativeCurrencyFormatFromPosix(1, 1, 4), 12);  // "$ -1"
    EXPECT_EQ(detail::negativeCurrencyFormatFromPosix(1, 0, 5), -1);
    EXPECT_EQ(detail::negativeCurrencyFormatFromPosix(127, 127, 127), -1);
}

}  // namespace
}  // namespace orvane::text
