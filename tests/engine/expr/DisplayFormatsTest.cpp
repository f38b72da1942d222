// DisplayFormatsTest.cpp: the display formats of report objects: the descriptor's fields and
// default, the predefined formats as the string table (and a host's text callback) gives
// them, FormatValue over every category with its empty values and conversion failures, and
// the format suffix of bracketed expressions with the descriptor and mask it yields.
#include "engine/expr/DisplayFormats.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/LocaleSettings.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using text::LocaleSettings;
using text::ScopedLocaleSettings;

// Digits default to 2 and the separator to ','.
constexpr std::uint32_t format(unsigned category, unsigned subFormat, unsigned digits = 2,
                               unsigned separator = ',') {
    return makeDisplayFormat(category, subFormat, digits, separator);
}

// Decimal comma, and a blank as thousands separator.
LocaleSettings commaAndBlank() {
    LocaleSettings settings = LocaleSettings::russian();
    settings.thousandsSeparator = " ";
    return settings;
}

struct FormatCase {
    Value value;
    std::uint32_t descriptor;
    std::string mask;
    std::string expected;
};

void expectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " under 0x" << std::hex << c.descriptor
                                          << " mask '" << c.mask << "'");
        EXPECT_EQ(FormatValue(c.value, c.descriptor, c.mask), c.expected);
    }
}

TEST(DisplayFormatsTest, DescriptorFieldsAndDefault) {
    // The bytes read, from the top: category 1, sub-format 1, digits 2, and separator 0x2C, which
    // is ','.
    EXPECT_EQ(format(kFormatNumber, 1, 2, ','), 0x0101022Cu);
    constexpr std::uint32_t d = 0xF1020304u;  // bits 28-31 are not read
    EXPECT_EQ(displayFormatCategory(d), 1u);
    EXPECT_EQ(displayFormatSubFormat(d), 2u);
    EXPECT_EQ(displayFormatDigits(d), 3u);
    EXPECT_EQ(displayFormatSeparator(d), 4u);
    // Only the category and sub-format bytes are replaced, and the top bits are cleared. Digits 3
    // and separator 4 stay.
    EXPECT_EQ(withCategoryAndSubFormat(d, kFormatDate, kFormatCustom), 0x02040304u);

    ScopedLocaleSettings russian(LocaleSettings::russian());
    // The default has category 0 and sub-format 0, digits 2 in bits 8 to 15, and the locale's
    // decimal separator in the low byte.
    EXPECT_EQ(defaultDisplayFormat(), 0x200u + ',');
    LocaleSettings wide = LocaleSettings::russian();
    wide.decimalSeparator = "\u066B";  // no character up to U+00FF: the point
    ScopedLocaleSettings arabic(wide);
    EXPECT_EQ(defaultDisplayFormat(), 0x200u + '.');
}

TEST(DisplayFormatsTest, TablesComeFromTheStringTableThroughTheHostCallback) {
    const DisplayFormatTables& tables = DisplayFormats();
    EXPECT_EQ(tables.CategoryNames[kFormatBoolean], "Boolean");
    EXPECT_EQ(tables.SampleTexts[kFormatText][0], "[None]");
    EXPECT_EQ(tables.SampleTexts[kFormatText][1], "");  // the text category offers one entry
    EXPECT_EQ(tables.SampleTexts[kFormatNumber][2], "1 234,5");
    EXPECT_EQ(tables.SampleTexts[kFormatTime][kFormatCustom], "Custom");
    EXPECT_EQ(tables.DateFormats[3], "d mmmm yyyy");
    EXPECT_EQ(tables.TimeFormats[3], "h:nn");
    EXPECT_EQ(tables.BooleanFormats[1], "No;Yes");

    // The tables hold what was read at the last load, so each change of callback is followed by a
    // reload before formatting.
    resources::RgLocale().SetHostCallback([](int id) {
        return id == resources::kStrFormatSampleBoolean1 ? std::string("Nein;Ja") : std::string();
    });
    ReloadDisplayFormatTables();
    // Sub-format 1 of the boolean category reads its pair from the overridden string, so true
    // shows as "Ja".
    EXPECT_EQ(FormatValue(Value::boolean(true), format(kFormatBoolean, 1), ""), "Ja");
    resources::RgLocale().ClearHostCallback();
    ReloadDisplayFormatTables();
    EXPECT_EQ(FormatValue(Value::boolean(true), format(kFormatBoolean, 1), ""), "Yes");
}

// Each category, even with a custom sub-format and a mask, shows nothing for an unset value, Null,
// empty text or blank text.
TEST(DisplayFormatsTest, NothingToShowGivesEmptyTextInEveryCategory) {
    std::vector<FormatCase> cases;
    for (unsigned category = 0; category < kFormatCategoryCount; ++category) {
        for (const Value& value : {Value(), Value::null(), Value::string(""), Value::string("   ")})
            cases.push_back({value, format(category, kFormatCustom), "'x'", ""});
    }
    // A line break is no blank: [CRLF] keeps breaking lines.
    cases.push_back({Value::string("\r\n"), format(kFormatText, 0), "", "\r\n"});
    expectFormats(cases);
}

// Number sub-formats: 0 is plain, 1 has fixed digits, 2 adds the thousands separator, 3 does both,
// 4 uses the mask, and 5 shows nothing.
TEST(DisplayFormatsTest, Numbers) {
    ScopedLocaleSettings locale(commaAndBlank());
    const Value v = Value::real(1234.5);
    expectFormats({
        {v, format(kFormatNumber, 0), "", "1234,5"},
        {v, format(kFormatNumber, 1), "", "1234,50"},
        {v, format(kFormatNumber, 2), "", "1 234,5"},
        {v, format(kFormatNumber, 3), "", "1 234,50"},
        {v, format(kFormatNumber, 4), "0.000", "1234,500"},
        {v, format(kFormatNumber, 5), "", ""},
        // The descriptor's separator wins over the locale's; the thousands separator stays.
        {v, format(kFormatNumber, 1, 2, '.'), "", "1234.50"},
        {v, format(kFormatNumber, 3, 2, '.'), "", "1 234.50"},
        {v, format(kFormatNumber, 1, 2, 0), "", "1234,50"},   // code 0: the locale's
        {v, format(kFormatNumber, 4, 2, '.'), "", "1234.5"},  // empty mask: general form
        // Digits: none at all, and more than the value has.
        {v, format(kFormatNumber, 0, 0), "", "1235"},
        {v, format(kFormatNumber, 1, 0), "", "1235"},
        {v, format(kFormatNumber, 3, 4), "", "1 234,5000"},
        {Value::real(-1234.5), format(kFormatNumber, 3), "", "-1 234,50"},
        {Value::real(-0.001), format(kFormatNumber, 1), "", "0,00"},
        {Value::real(0.125), format(kFormatNumber, 0, 2), "", "0,13"},
        // Other kinds convert to a number; text in the locale's form.
        {Value::integer(7), format(kFormatNumber, 1, 1, '.'), "", "7.0"},
        {Value::boolean(true), format(kFormatNumber, 0), "", "-1"},
        {Value::string("1234,5"), format(kFormatNumber, 1, 2, '.'), "", "1234.50"},
        {Value::string("abc"), format(kFormatNumber, 1), "", "abc"},
    });
}

TEST(DisplayFormatsTest, DatesAndTimes) {
    ScopedLocaleSettings locale(LocaleSettings::englishUS());
    // 9815 seconds is 2 h 43 min 35 s: 7200 + 2580 + 35.
    const Value day = Value::date(45000.0 + 9815.0 / 86400.0);  // 15 March 2023, 2:43:35
    expectFormats({
        {day, format(kFormatDate, 0), "", "03.15.23"},
        {day, format(kFormatDate, 1), "", "03.15.2023"},
        {day, format(kFormatDate, 2), "", "15 Mar 2023"},
        {day, format(kFormatDate, 3), "", "Wednesday, March 15, 2023"},
        {day, format(kFormatDate, 4), "dd/mm/yy hh:nn", "15/03/23 02:43"},
        {day, format(kFormatDate, 5), "", ""},
        {day, format(kFormatTime, 0), "", "02:43:35"},
        {day, format(kFormatTime, 1), "", "2:43:35"},
        {day, format(kFormatTime, 2), "", "02:43"},
        {day, format(kFormatTime, 3), "", "2:43"},
        {day, format(kFormatTime, 4), "h.nn am/pm", "2.43 am"},
        {day, format(kFormatTime, 7), "", ""},
        // Numbers are day numbers; text is read as a date, or shown as it is.
        {Value::real(45000.5), format(kFormatTime, 2), "", "12:00"},
        {Value::string("3/15/2023"), format(kFormatDate, 1), "", "03.15.2023"},
        {Value::string("soon"), format(kFormatDate, 1), "", "soon"},
        {Value::string("12:30"), format(kFormatTime, 3), "", "12:30"},
        // Out of the calendar: the plain text of the number.
        {Value::real(1e12), format(kFormatDate, 1), "", "1000000000000"},
    });
    // The same long-date sub-format follows the active locale's names.
    ScopedLocaleSettings russian(LocaleSettings::russian());
    expectFormats({{day, format(kFormatDate, 3), "", "15 март 2023 г."}});
}

TEST(DisplayFormatsTest, BooleansAndText) {
    ScopedLocaleSettings locale(LocaleSettings::englishUS());
    const Value yes = Value::boolean(true);
    const Value no = Value::boolean(false);
    const std::string longTrue(300, 'x');
    // Boolean sub-formats: 0 gives 1/0, 1 to 3 take their pair from the tables, 4 splits the mask,
    // and 9 shows nothing.
    expectFormats({
        {yes, format(kFormatBoolean, 0), "", "1"},
        {no, format(kFormatBoolean, 0), "", "0"},
        {no, format(kFormatBoolean, 1), "", "No"},
        {yes, format(kFormatBoolean, 2), "", "x"},
        {yes, format(kFormatBoolean, 3), "", "True"},
        {Value::integer(0), format(kFormatBoolean, 4), "off;on;!", "off"},
        {Value::real(2.5), format(kFormatBoolean, 4), "off;on;!", "on;!"},
        {Value::string("false"), format(kFormatBoolean, 1), "", "No"},
        {Value::string("maybe"), format(kFormatBoolean, 1), "", "maybe"},
        {yes, format(kFormatBoolean, 9), "", ""},
        // A pair without ";": nothing for false, the whole pair for true, at most 255
        // characters.
        {no, format(kFormatBoolean, 4), "Ja", ""},
        {yes, format(kFormatBoolean, 4), "Ja", "Ja"},
        {yes, format(kFormatBoolean, 4), ";" + longTrue, longTrue.substr(0, 255)},
        // Text: the plain text form, whatever the sub-format.
        {Value::real(2.5), format(kFormatText, 0), "", "2.5"},
        {Value::string("abc"), format(kFormatText, 3), "", "abc"},
        {yes, format(kFormatText, 0), "", "True"},
        {Value::real(2.5), format(9, 0), "", ""},
    });
}

// The suffix after " #" may start with a letter: N for number, D or T for date, B for boolean.
// Without a letter, a number is read. Digits, a separator character and a digit count follow. Any
// other text becomes the mask under the object's descriptor.
TEST(DisplayFormatsTest, FormatSuffixes) {
    const std::uint32_t object = format(kFormatText, 0, 2, '.');
    struct SuffixCase {
        std::string bracket;
        std::string expression;
        std::uint32_t descriptor;
        std::string mask;
    };
    const SuffixCase cases[] = {
        {"Price", "Price", object, "obj"},
        {"Price #N10,2", "Price", format(kFormatNumber, 1, 2, ','), "obj"},
        {"Price #10,2", "Price", format(kFormatNumber, 1, 2, ','), "obj"},
        {"Price #n1-3", "Price", format(kFormatNumber, 1, 3, '-'), "obj"},
        {"Price #N12", "Price", format(kFormatNumber, 1, 2, '.'), "obj"},
        {"Price #N1,300", "Price", format(kFormatNumber, 1, 255, ','), "obj"},
        {"Price #N#,##0.00", "Price", format(kFormatNumber, 4, 2, '.'), "#,##0.00"},
        {"Price #N#,##0", "Price", format(kFormatNumber, 4, 2, ','), "#.##0"},
        {"Price #N", "Price", format(kFormatNumber, 4, 2, '.'), ""},
        {"Day #Ddd.mm.yyyy", "Day", format(kFormatDate, 4, 2, '.'), "dd.mm.yyyy"},
        {"Day #Thh:nn", "Day", format(kFormatDate, 4, 2, '.'), "hh:nn"},
        {"Paid #BNo;Yes", "Paid", format(kFormatBoolean, 4, 2, '.'), "No;Yes"},
        {"Paid #bNo #Yes", "Paid", format(kFormatBoolean, 4, 2, '.'), "No #Yes"},
        {"Name #!>L", "Name", object, "!>L"},
        {"Name #", "Name", object, ""},
        {"A#B", "A#B", object, "obj"},
    };
    for (const SuffixCase& c : cases) {
        SCOPED_TRACE(c.bracket);
        const FormattedExpression result = ParseFormatSuffix(c.bracket, object, "obj");
        EXPECT_EQ(result.Expression, c.expression);
        EXPECT_EQ(result.Descriptor, c.descriptor);
        EXPECT_EQ(result.Mask, c.mask);
    }

    // A digit run after the separator that is empty is no integer.
    for (const char* bracket : {"Price #N10,", "Price #5.x"}) {
        SCOPED_TRACE(bracket);
        try {
            ParseFormatSuffix(bracket, object, "");
            ADD_FAILURE() << "expected EConvertError";
        } catch (const EConvertError& error) {
            // The text quoted is the empty digit run, not the whole suffix.
            EXPECT_STREQ(error.what(), "'' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace orvane
