// AsciiTest.cpp: trimming and ASCII case leave every byte outside ASCII as it is.
#include "platform/text/Ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::text {
namespace {

// Each row gives the input, then the expected result of trimBlanksAndControls, then of trimSpaces.
// In the second row the first trim strips the leading space, tab, CR and LF and the trailing 0x01
// and space to leave "12,5", while the second strips only the two spaces.
TEST(Ascii, TrimmingTakesBlanksAndControlsOrSpacesAlone) {
    struct Case {
        std::string text;
        std::string blanksAndControls;
        std::string spaces;
    };
    // The last row shows that trimBlanksAndControls drops 0x1F but keeps 0x7F, and the no-break
    // space row shows that bytes outside ASCII are never trimmed.
    const Case cases[] = {
        {"", "", ""},
        {" \t\r\n12,5\x01 ", "12,5", "\t\r\n12,5\x01"},
        {"  a b  ", "a b", "a b"},
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break spaces stay
        {"\x1F\x7F", "\x7F", "\x1F\x7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimBlanksAndControls(c.text), c.blanksAndControls);
        EXPECT_EQ(trimSpaces(c.text), c.spaces);
    }
}

TEST(Ascii, CaseChangesTheAsciiLettersOnly) {
    EXPECT_EQ(upperAscii("exit(0) straße ё"), "EXIT(0) STRAßE ё");
    EXPECT_EQ(lowerAscii("CP1251 ÀÉ"), "cp1251 ÀÉ");
    struct Case {
        const char* text;
        const char* other;
        bool equal;
        bool startsWith;
    };
    // '[' and '{' differ only by the 0x20 bit that separates ASCII upper and lower case, so their
    // false row shows that only letters are folded. "ё" and "Ё" stay unequal because neither is
    // ASCII.
    const Case cases[] = {
        {"Flags", "FLAGS", true, true},  {"HelpDir", "helpdir", true, true},
        {"AmPm x", "ampm", false, true}, {"am", "ampm", false, false},
        {"ё", "Ё", false, false},        {"[", "{", false, false},
        {"Page2", "PAGE", false, true},  {"", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.other);
        EXPECT_EQ(equalsIgnoringAsciiCase(c.text, c.other), c.equal);
        EXPECT_EQ(startsWithIgnoringAsciiCase(c.text, c.other), c.startsWith);
    }
}

}  // namespace
}  // namespace orvane::text
