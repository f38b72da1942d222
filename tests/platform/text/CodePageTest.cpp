// CodePageTest.cpp: code-page conversion both ways, undefined and unrepresentable characters,
// the system and DOS code page settings.
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TextTestSupport.h"
#include "platform/text/Utf8.h"

namespace orvane::text {
namespace {

using testing::ScopedEnvironmentVariable;

// Builds the expected bytes from numbers. Written as literals, a hex escape would swallow a
// following hex letter, which is why the split literals such as "a\xAA" "b" appear below.
std::string byteString(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(CodePage, KnownCharactersOfTheCommonCodePages) {
    struct Case {
        CodePage codePage;
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {1251, "Привет", byteString({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2})},
        {1251, "АяЁё№€", byteString({0xC0, 0xFF, 0xA8, 0xB8, 0xB9, 0x88})},
        {1252, "€é‰ÿ", byteString({0x80, 0xE9, 0x89, 0xFF})},
        {866, "Привет", byteString({0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2})},
        {866, "Ё№░", byteString({0xF0, 0xFC, 0xB0})},
        {437, "Çéß█ÿ", byteString({0x80, 0x82, 0xE1, 0xDB, 0x98})},
        {1250, "Łódź", byteString({0xA3, 0xF3, 0x64, 0x9F})},
        {20866, "Привет", byteString({0xF0, 0xD2, 0xC9, 0xD7, 0xC5, 0xD4})},
    };
    // Each row is checked both ways: encoding the UTF-8 text must give exactly the bytes, and
    // decoding the bytes must give back the same text.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.codePage << " " << c.text);
        EXPECT_EQ(encodeToCodePage(c.text, c.codePage), c.bytes);
        EXPECT_EQ(decodeFromCodePage(c.bytes, c.codePage), c.text);
    }
}

// Every byte of a single-byte code page decodes to exactly one character, and re-encodes to
// itself unless the code page leaves it undefined above 0x9F (then it decodes to U+FFFD).
TEST(CodePage, EveryByteOfEverySingleByteCodePageRoundTrips) {
    // Multi-byte code pages and UTF-8 are skipped, and all 256 byte values of every remaining
    // supported code page are tried.
    for (CodePage codePage : supportedCodePages()) {
        if (!isSingleByteCodePage(codePage)) continue;
        SCOPED_TRACE(codePage);
        for (unsigned value = 0; value < 256; ++value) {
            const std::string byte(1, static_cast<char>(value));
            const std::string decoded = decodeFromCodePage(byte, codePage);
            // ASSERT ends the whole test on the first byte that fails to decode to exactly one
            // valid code point, since the round-trip checks after it would mean nothing.
            ASSERT_EQ(codePointCount(decoded), 1u) << value;
            ASSERT_TRUE(isValidUtf8(decoded)) << value;
            // A byte that decodes to U+FFFD cannot be written back, so it becomes '?'. It must be
            // 0xA0 or above, because undefined bytes in 0x80–0x9F decode to C1 controls instead.
            if (decoded == "\uFFFD") {
                EXPECT_GE(value, 0xA0u);
                EXPECT_EQ(encodeToCodePage(decoded, codePage), "?");
                continue;
            }
            EXPECT_EQ(encodeToCodePage(decoded, codePage), byte) << value;
        }
    }
}

TEST(CodePage, TheFourExportCodePagesDefineEveryHighByte) {
    // The code pages of Cyrillic and Western files and of the DOS text export have no
    // replaced bytes at all (1251 keeps its one hole, 0x98, as U+0098).
    for (CodePage codePage : {1251u, 1252u, 866u, 437u}) {
        std::string all;
        // One string holds all 128 high bytes, 0x80 through 0xFF, in order.
        for (unsigned value = 0x80; value < 0x100; ++value) all += static_cast<char>(value);
        const std::string decoded = decodeFromCodePage(all, codePage);
        // Taken together, the three checks require 128 code points, none of them U+FFFD, and a
        // re-encoding that restores every byte in place, so each high byte has its own character.
        EXPECT_EQ(codePointCount(decoded), 128u) << codePage;
        EXPECT_EQ(decoded.find("\uFFFD"), std::string::npos) << codePage;
        EXPECT_EQ(encodeToCodePage(decoded, codePage), all) << codePage;
    }
}

TEST(CodePage, UndefinedBytesAreHandledConsistently) {
    // Undefined 0x80-0x9F: the C1 control of the same number, and back to the same byte.
    EXPECT_EQ(decodeFromCodePage("\x98", 1251), "\u0098");
    // In 1251 the C1 control stands in for the undefined byte, so it encodes back to the same
    // byte.
    EXPECT_EQ(encodeToCodePage("\u0098", 1251), "\x98");
    EXPECT_EQ(decodeFromCodePage("\x81\x8D\x8F\x90\x9D", 1252), "\u0081\u008D\u008F\u0090\u009D");
    // Where the byte is defined, its C1 stand-in cannot be written.
    EXPECT_EQ(decodeFromCodePage("\x98", 1252), "˜");
    EXPECT_EQ(encodeToCodePage("\u0098", 1252), "?");
    // Undefined above 0x9F: U+FFFD, written back as '?'.
    EXPECT_EQ(decodeFromCodePage("a\xAA"
                                 "b",
                                 1253),
              "a\uFFFDb");
    // The round trip loses the original byte: 0xAA decodes to U+FFFD, and that encodes to '?'.
    EXPECT_EQ(encodeToCodePage("a\uFFFDb", 1253), "a?b");
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    struct Case {
        CodePage codePage;
        const char* text;
        const char* expected;
    };
    // Each character outside the code page becomes a single '?' whatever its UTF-8 length: six
    // two-byte Cyrillic letters give six '?', and the four-byte emoji gives one.
    const Case cases[] = {
        {1252, "Привет €", "?????? \x80"},
        {1251, "日本 ok", "?? ok"},
        {1251, "😀", "?"},
        {866, "€", "?"},
        {437, "ж ё", "? ?"},
        {1251,
         "a\xFF"
         "b\xE4\xB8",
         "a?b??"},  // invalid UTF-8: one '?' per byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.codePage << " " << c.text);
        EXPECT_EQ(encodeToCodePage(c.text, c.codePage), c.expected);
    }
    // Multi-byte: the emoji cannot be written in 936, the rest can.
    EXPECT_EQ(decodeFromCodePage(encodeToCodePage("中文 😀", 936), 936), "中文 ?");
    // Multi-byte code page 932 treats an invalid UTF-8 byte the same way, as a single '?'.
    EXPECT_EQ(encodeToCodePage("a\xFF"
                               "b",
                               932),
              "a?b");
}

TEST(CodePage, MultiByteCodePages) {
    const std::pair<CodePage, const char*> cases[] = {
        {932, "日本語テキスト"}, {936, "中文文本"}, {949, "한국어"}, {950, "繁體中文"}};
    for (const auto& [codePage, text] : cases) {
        SCOPED_TRACE(codePage);
        const std::string bytes = encodeToCodePage(text, codePage);
        // Requiring the bytes to differ from the UTF-8 input shows that a real conversion happened
        // and the text was not simply passed through.
        EXPECT_NE(bytes, text);
        EXPECT_EQ(decodeFromCodePage(bytes, codePage), text);
    }
    // A byte that starts no valid character, and a character cut off at the end.
    EXPECT_EQ(decodeFromCodePage("a\x80"
                                 "b",
                                 932),
              "a\uFFFDb");
    // Keeping only the first byte of a two-byte character leaves a lead byte with no trail at the
    // end of the input, which decodes to U+FFFD.
    const std::string cut = encodeToCodePage("中", 936).substr(0, 1);
    EXPECT_EQ(decodeFromCodePage("x" + cut, 936), "x\uFFFD");
}

TEST(CodePage, Utf8PassesBytesUnchanged) {
    const std::string text = "Привет \xFF\xE4\xB8 😀";
    // Unlike the other code pages, which give one '?' per invalid byte, UTF-8 keeps invalid bytes
    // and the emoji as they are in both directions.
    EXPECT_EQ(encodeToCodePage(text, kCodePageUtf8), text);
    EXPECT_EQ(decodeFromCodePage(text, kCodePageUtf8), text);
}

TEST(CodePage, UnsupportedCodePagesAreRejected) {
    // Rejected values include 0 and the largest unsigned value. Both conversions must throw
    // CodePageError, not fall back to some default.
    for (CodePage codePage : {0u, 1u, 1234u, 65000u, 28602u, 4294967295u}) {
        EXPECT_FALSE(isSupportedCodePage(codePage)) << codePage;
        EXPECT_THROW(encodeToCodePage("x", codePage), CodePageError) << codePage;
        EXPECT_THROW(decodeFromCodePage("x", codePage), CodePageError) << codePage;
    }
    for (CodePage codePage :
         {437u, 850u, 852u, 866u, 1250u, 1251u, 1252u, 1253u, 1254u, 1257u, kCodePageUtf8})
        EXPECT_TRUE(isSupportedCodePage(codePage)) << codePage;
}

TEST(SystemCodePage, ReadFromTheEnvironment) {
    {
        // With ORVANE_CODEPAGE unset the system code page is UTF-8, and both system conversions
        // return their input byte for byte.
        ScopedEnvironmentVariable unset("ORVANE_CODEPAGE", nullptr);
        EXPECT_EQ(systemCodePage(), kCodePageUtf8);
        EXPECT_EQ(toSystemCodePage("Привет"), "Привет");
        EXPECT_EQ(fromSystemCodePage("\xCF\xF0"), "\xCF\xF0");
    }
    // Accepted spellings include surrounding spaces, a "CP" prefix, and "utf-8" in either case
    // with or without the hyphen. An empty value counts as UTF-8, like an unset one.
    const std::pair<const char*, CodePage> settings[] = {
        {"1251", 1251},           {" 866 ", 866},          {"CP1252", 1252},
        {"utf-8", kCodePageUtf8}, {"UTF8", kCodePageUtf8}, {"", kCodePageUtf8}};
    for (const auto& [value, expected] : settings) {
        ScopedEnvironmentVariable set("ORVANE_CODEPAGE", value);
        EXPECT_EQ(systemCodePage(), expected) << value;
    }
    ScopedEnvironmentVariable cyrillic("ORVANE_CODEPAGE", "1251");
    EXPECT_EQ(toSystemCodePage("Привет"), byteString({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2}));
    EXPECT_EQ(fromSystemCodePage(byteString({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2})), "Привет");
}

TEST(SystemCodePage, UnusableSettingIsAClearError) {
    // Rejected values are an unsupported number, a name, trailing junk, a sign and a number too
    // large for any integer. The error text must name the variable.
    for (const char* value : {"1234", "cyrillic", "12x", "-1251", "99999999999999999999"}) {
        ScopedEnvironmentVariable set("ORVANE_CODEPAGE", value);
        try {
            systemCodePage();
            ADD_FAILURE() << value << " was accepted";
        } catch (const CodePageError& error) {
            EXPECT_NE(std::string(error.what()).find("ORVANE_CODEPAGE"), std::string::npos);
        }
        // The error also reaches the conversions that depend on the setting.
        EXPECT_THROW(toSystemCodePage("x"), CodePageError);
    }
}

TEST(OemCodePage, DosPartnerOfTheSystemCodePage) {
    // Clearing LC_ALL and LC_CTYPE and setting an English LANG makes the result depend on
    // ORVANE_CODEPAGE alone. Unset, 65001 and 28595 all give 437, while 866 maps to itself.
    ScopedEnvironmentVariable noOverride("ORVANE_OEMCODEPAGE", nullptr);
    ScopedEnvironmentVariable noLocale("LC_ALL", nullptr);
    ScopedEnvironmentVariable noCharacterLocale("LC_CTYPE", nullptr);
    ScopedEnvironmentVariable english("LANG", "en_US.UTF-8");
    const std::pair<const char*, CodePage> cases[] = {
        {nullptr, 437}, {"65001", 437}, {"1250", 852}, {"1251", 866}, {"1252", 850},
        {"1253", 737},  {"1254", 857},  {"1257", 775}, {"866", 866},  {"28595", 437},
    };
    for (const auto& [system, oem] : cases) {
        ScopedEnvironmentVariable set("ORVANE_CODEPAGE", system);
        EXPECT_EQ(oemCodePage(), oem) << (system ? system : "unset");
    }
    ScopedEnvironmentVariable cyrillic("ORVANE_CODEPAGE", "1251");
    EXPECT_EQ(toOemCodePage("Привет"), byteString({0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2}));
    EXPECT_EQ(fromOemCodePage(byteString({0xF0, 0xFC})), "Ё№");
}

// With a UTF-8 system code page, the DOS code page comes from the language of LC_ALL: ru, uk and
// bg give 866, with or without a charset suffix, and any other language or an empty value gives
// 437.
TEST(OemCodePage, AUtf8SystemTakesItFromTheLocalesLanguage) {
    ScopedEnvironmentVariable noOverride("ORVANE_OEMCODEPAGE", nullptr);
    ScopedEnvironmentVariable utf8("ORVANE_CODEPAGE", nullptr);
    ScopedEnvironmentVariable noCharacterLocale("LC_CTYPE", nullptr);
    ScopedEnvironmentVariable noLanguage("LANG", nullptr);
    const std::pair<const char*, CodePage> cases[] = {
        {"ru_RU.UTF-8", 866}, {"uk_UA.UTF-8", 866}, {"bg_BG", 866},
        {"de_DE.UTF-8", 437}, {"C.UTF-8", 437},     {"", 437},
    };
    for (const auto& [locale, oem] : cases) {
        ScopedEnvironmentVariable all("LC_ALL", locale);
        EXPECT_EQ(oemCodePage(), oem) << locale;
    }
}

TEST(OemCodePage, EnvironmentOverride) {
    // The system value 1251 would give 866 by the table above, so 855 shows that
    // ORVANE_OEMCODEPAGE takes precedence. An unusable override throws instead of falling back to
    // the derived value.
    ScopedEnvironmentVariable system("ORVANE_CODEPAGE", "1251");
    {
        ScopedEnvironmentVariable oem("ORVANE_OEMCODEPAGE", "855");
        EXPECT_EQ(oemCodePage(), 855u);
    }
    {
        ScopedEnvironmentVariable oem("ORVANE_OEMCODEPAGE", "nonsense");
        EXPECT_THROW(oemCodePage(), CodePageError);
    }
}

// Conversions run from several threads at once (tables are built once, iconv handles are per
// thread) and give the same results.
TEST(CodePage, ConcurrentConversions) {
    const std::string russian = "Съешь же ещё этих мягких французских булок";
    const std::string chinese = "中文文本和更多的中文";
    std::vector<std::thread> threads;
    // Each thread counts failures only in its own slot, so the counters need no locking.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Even-numbered threads use 1251 and odd ones 866, while all of them also run 936, so
            // single-byte and multi-byte conversions overlap in time.
            const CodePage single = t % 2 ? 866 : 1251;
            for (int i = 0; i < 300; ++i) {
                if (decodeFromCodePage(encodeToCodePage(russian, single), single) != russian)
                    ++failures[t];
                if (decodeFromCodePage(encodeToCodePage(chinese, 936), 936) != chinese)
                    ++failures[t];
            }
        });
    }
    // Joining every thread first makes the failure counts final before they are compared.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace orvane::text
