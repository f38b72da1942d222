// CaseMappingTest.cpp: upper/lower case of Latin-1, Latin Extended-A, Greek and Cyrillic text,
// the built-in fallback table, and the two orderings.
#include "platform/text/CaseMapping.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/CaseMapping_p.h"

namespace orvane::text {
namespace {

TEST(CaseMapping, UpperAndLowerOfText) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"привет, мир! ёлка", "ПРИВЕТ, МИР! ЁЛКА"},
        {"українська ґ є ї і", "УКРАЇНСЬКА Ґ Є Ї І"},
        {"àéîõü çñ øæ þð", "ÀÉÎÕÜ ÇÑ ØÆ ÞÐ"},
        {"łódź, čeština, œuvre", "ŁÓDŹ, ČEŠTINA, ŒUVRE"},
        {"αβγ ωάέ", "ΑΒΓ ΩΆΈ"},
        {"plain ascii 123", "PLAIN ASCII 123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(toUpper(c.lower), c.upper);
        EXPECT_EQ(toLower(c.upper), c.lower);
    }
    // One code point to one: no text changes its length.
    EXPECT_EQ(toUpper("straße ÿ"), "STRAßE Ÿ");
    EXPECT_EQ(toUpper("σοφός"), "ΣΟΦΌΣ");
    EXPECT_EQ(toLower("ΣΟΦΌΣ"), "σοφόσ");
    EXPECT_EQ(toUpper("世界 😀"), "世界 😀");
}

TEST(CaseMapping, InvalidBytesPassThroughUnchanged) {
    EXPECT_EQ(toUpper("ж\xFF"
                      "a\xE4\xB8"),
              "Ж\xFF"
              "A\xE4\xB8");
    EXPECT_EQ(toLower("\x80Ж"), "\x80ж");
}

TEST(CaseMapping, FoldingJoinsAllCaseVariants) {
    EXPECT_EQ(foldCase(U'ς'), U'σ');
    EXPECT_EQ(foldCase(U'Σ'), U'σ');
    EXPECT_EQ(foldCase(U'ſ'), U's');
    EXPECT_EQ(foldCase(U'µ'), foldCase(U'Μ'));
    EXPECT_EQ(foldCase("ЁЛКА Straße"), "ёлка straße");
}

// Equality ignoring case agrees with the comparison, for names of ASCII only (the quick path)
// as for texts that go beyond it after an ASCII start.
TEST(CaseMapping, EqualityIgnoringCaseAgreesWithTheComparison) {
    const char* const texts[] = {"",        "a",       "Amount",     "AMOUNT",   "Amounts",
                                 "amount.", "Straße",  "STRAßE",     "strasse",  "Ёлка",
                                 "ЁЛКА",    "Total Ё", "total ё",    "Total E",  "a_b",
                                 "A_B",     "ab",      "Order Date", "orderdate"};
    for (const char* a : texts) {
        for (const char* b : texts)
            EXPECT_EQ(equalsIgnoreCase(a, b), compareIgnoreCase(a, b) == 0) << a << " / " << b;
    }
    EXPECT_TRUE(equalsIgnoreCase("Amount", "aMOUNT"));
    EXPECT_FALSE(equalsIgnoreCase("Amount", "Amounts"));
}

// The global C locale of the process stays "C", and case mapping works regardless.
TEST(CaseMapping, IndependentOfTheGlobalLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(toUpper("жёлтый"), "ЖЁЛТЫЙ");
    EXPECT_TRUE(equalsIgnoreCase("Жёлтый", "ЖЁЛТЫЙ"));
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

// The built-in table is what systems without a UTF-8 locale use; it must agree with the
// system's locale over the scripts it claims.
TEST(CaseMapping, BuiltInTableAgreesWithTheUtf8Locale) {
    if (!detail::caseMappingUsesLocale()) GTEST_SKIP() << "no UTF-8 locale to compare with";
    int differences = 0;
    for (char32_t c = 0; c <= 0x052F; ++c) {
        if (c == 0x0180) c = 0x0300;  // Latin Extended-B and IPA are not in the table
        if (detail::builtinToUpper(c) != toUpper(c) || detail::builtinToLower(c) != toLower(c)) {
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": built-in "
                          << static_cast<unsigned>(detail::builtinToUpper(c)) << "/"
                          << static_cast<unsigned>(detail::builtinToLower(c)) << ", locale "
                          << static_cast<unsigned>(toUpper(c)) << "/"
                          << static_cast<unsigned>(toLower(c));
            if (++differences > 10) break;
        }
    }
}

TEST(CaseMapping, BuiltInTableCoversTheClaimedScripts) {
    // These hold without any locale installed.
    const std::pair<char32_t, char32_t> pairs[] = {
        {U'a', U'A'}, {U'é', U'É'}, {U'ÿ', U'Ÿ'}, {U'ā', U'Ā'}, {U'ł', U'Ł'}, {U'ž', U'Ž'},
        {U'ά', U'Ά'}, {U'ω', U'Ω'}, {U'ж', U'Ж'}, {U'ё', U'Ё'}, {U'ѣ', U'Ѣ'}, {U'ӝ', U'Ӝ'},
    };
    for (const auto& [lower, upper] : pairs) {
        EXPECT_EQ(detail::builtinToUpper(lower), upper) << std::hex << unsigned(lower);
        EXPECT_EQ(detail::builtinToLower(upper), lower) << std::hex << unsigned(upper);
    }
    EXPECT_EQ(detail::builtinToUpper(U'ς'), U'Σ');
    EXPECT_EQ(detail::builtinToUpper(U'ß'), U'ß');
    EXPECT_EQ(detail::builtinToUpper(U'世'), U'世');
}

int sign(int value) { return (value > 0) - (value < 0); }

// Checks that `compare` puts `ordered` in exactly this order, pair by pair, both ways round.
template <typename Compare>
void expectOrder(const std::vector<std::string>& ordered, Compare compare) {
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = 0; j < ordered.size(); ++j)
            EXPECT_EQ(sign(compare(ordered[i], ordered[j])), sign(int(i) - int(j)))
                << "\"" << ordered[i] << "\" vs \"" << ordered[j] << "\"";
}

TEST(CompareText, OrdersLinguisticallyWithLowerCaseFirst) {
    expectOrder({"",  " x", "-", "1",  "10",   "9",   "a", "A",  "apple", "Apple", "b",  "B",
                 "e", "é",  "É", "ea", "f",    "ss",  "ß", "st", "z",     "α",     "Ω",  "а",
                 "А", "е",  "ё", "Ё",  "ёлка", "ель", "ж", "Ж",  "я",     "Я",     "世", "\xFF"},
                compareText);
}

TEST(CompareText, EqualOnlyForIdenticalText) {
    EXPECT_EQ(compareText("Жёлтый", "Жёлтый"), 0);
    EXPECT_NE(compareText("Жёлтый", "жёлтый"), 0);
    EXPECT_NE(compareText("ss", "ß"), 0);
    EXPECT_NE(compareText("\x80", "\x81"), 0);
    EXPECT_NE(compareText("\xFF", "\uFFFD"), 0);
}

TEST(CompareIgnoreCase, EqualAfterCaseFolding) {
    const std::pair<const char*, const char*> equal[] = {
        {"Привет", "ПРИВЕТ"},
        {"ёлка", "ЁЛКА"},
        {"Straße", "STRAßE"},
        {"ÀÉÎ", "àéî"},
        {"ΣΟΦΌΣ", "σοφός"},
        {"Łódź", "ŁÓDŹ"},
        {"", ""},
        {"a\xFF", "A\xFF"},
    };
    for (const auto& [a, b] : equal) {
        EXPECT_EQ(compareIgnoreCase(a, b), 0) << a << " / " << b;
        EXPECT_TRUE(equalsIgnoreCase(b, a)) << a << " / " << b;
    }
    const std::pair<const char*, const char*> different[] = {
        {"е", "ё"}, {"e", "é"}, {"ss", "ß"}, {"abc", "abcd"}, {"\x80", "\x81"}, {"a", "a "},
    };
    for (const auto& [a, b] : different) EXPECT_NE(compareIgnoreCase(a, b), 0) << a << " / " << b;
}

TEST(CompareIgnoreCase, OrdersLinguistically) {
    expectOrder({"", "_x", "2", "apple", "Banana", "cherry", "E", "É", "éa", "Eb", "Zulu", "Альфа",
                 "бета", "Ёлка", "Ель", "ЖУК", "яблоко"},
                compareIgnoreCase);
}

}  // namespace
}  // namespace orvane::text
