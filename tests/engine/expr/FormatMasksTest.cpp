// FormatMasksTest.cpp: the mask helpers on their own: what the function table does not reach
// (locale separators, literals among digits, the 12-hour clock at noon and midnight, edit
// masks that keep their literals, dates outside the calendar, oversized masks).
#include "engine/expr/FormatMasks.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/LocaleSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

using text::LocaleSettings;
using text::ScopedLocaleSettings;

TEST(FormatMasksTest, NumberMasksUseTheLocaleAndPlaceLiteralsAmongDigits) {
    ScopedLocaleSettings russian(LocaleSettings::russian());
    EXPECT_EQ(formatNumberMask("#,##0.00", 1234567.5), "1\u00A0234\u00A0567,50");
    EXPECT_EQ(formatNumberMask("000-00", 12345), "123-45");
    EXPECT_EQ(formatNumberMask("0", 1234.5), "1235");  // rounds halves away from zero
    EXPECT_EQ(formatNumberMask("0", -0.5), "-1");
    EXPECT_EQ(formatNumberMask("0.00E+00", 0), "0,00E+00");
    EXPECT_EQ(formatNumberMask("0.0E+0", 9.96), "1,0E+1");
    EXPECT_EQ(formatNumberMask("", 2.5), "2,5");
}

TEST(FormatMasksTest, DateMasksKeepNamesClockAndSeparatorsOfTheLocale) {
    ScopedLocaleSettings english(LocaleSettings::englishUS());
    const DateTime noon{45000.5};  // 15 March 2023, 12:00
    const DateTime midnight{45000.0};
    EXPECT_EQ(formatDateMask("h am/pm", noon), "12 pm");
    EXPECT_EQ(formatDateMask("h AM/PM", midnight), "12 AM");
    EXPECT_EQ(formatDateMask("hh:nn ampm", noon), "12:00 PM");
    EXPECT_EQ(formatDateMask("d/m/yyyy", noon), "15/3/2023");
    EXPECT_EQ(formatDateMask("ddddd", noon), "3/15/2023");
    EXPECT_EQ(formatDateMask("c", noon), "3/15/2023 12:00:00 PM");
    EXPECT_EQ(formatDateMask("'d' d", noon), "d 15");
    EXPECT_EQ(formatDateMask("yyyy", DateTime{-657434.0}), "0100");
    EXPECT_THROW(formatDateMask("yyyy", DateTime{-657435.0}), EConvertError);
    EXPECT_THROW(formatDateMask("yyyy", DateTime{1e12}), EConvertError);
    ScopedLocaleSettings russian(LocaleSettings::russian());
    EXPECT_EQ(formatDateMask("d mmmm yyyy, dddd", noon), "15 март 2023, среда");
}

TEST(FormatMasksTest, EditMasksInsertOrKeepLiterals) {
    EXPECT_EQ(formatEditMask("00-00;0; ", "1234"), "12-34");
    EXPECT_EQ(formatEditMask("00-00;1;_", "12-34"), "12-34");
    EXPECT_EQ(formatEditMask("00-00;0;*", "1"), "1*-**");
    EXPECT_EQ(formatEditMask("<LLL>l;0; ", "ÀBCd"), "àbcD");
    EXPECT_EQ(formatEditMask("00", "123"), "12");  // a mask without fields keeps literals
}

TEST(FormatMasksTest, OversizedMasksAreRefused) {
    const std::string huge(5000, '0');
    EXPECT_THROW(formatNumberMask(huge, 1), EConvertError);
    EXPECT_THROW(formatDateMask(huge, DateTime{1}), EConvertError);
    EXPECT_THROW(formatEditMask(huge, "1"), EConvertError);
}

}  // namespace
}  // namespace orvane
