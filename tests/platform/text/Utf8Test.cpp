// Utf8Test.cpp: code-point helpers on multi-byte and malformed text, and UTF-16 conversion.
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace orvane::text {
namespace {

// "Привет, 世界 😀!": Cyrillic (2 bytes each), CJK (3), an emoji (4) and ASCII.
const std::string kMixed = "Привет, 世界 😀!";

// Each case holds one sequence decoded at offset 0, so the whole-string isValidUtf8 result must
// match the decoded validity. Every malformed sequence gives U+FFFD with length 1, so a caller
// stepping by length resumes at the very next byte instead of skipping bytes that may start a good
// sequence.
TEST(Utf8Decode, WellFormedAndMalformedSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        char32_t codePoint;
        std::size_t length;
        bool valid;
    };
    // The overlong cases spell U+0000, U+002F and U+FFFF in more bytes than needed, "ED A0 80"
    // decodes to the surrogate U+D800, and "F4 90 80 80" to U+110000, so each is rejected at its
    // lead byte. "cut by ASCII" is split into two literals because a hex escape such as \xB8A
    // would otherwise swallow the following hex digit.
    const Case cases[] = {
        {"ascii", "A", U'A', 1, true},
        {"two bytes", "ж", U'ж', 2, true},
        {"three bytes", "世", U'世', 3, true},
        {"four bytes", "😀", U'😀', 4, true},
        {"largest scalar", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
        {"lone continuation", "\x80", kReplacementCharacter, 1, false},
        {"overlong two-byte", "\xC0\x80", kReplacementCharacter, 1, false},
        {"overlong three-byte", "\xE0\x80\xAF", kReplacementCharacter, 1, false},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", kReplacementCharacter, 1, false},
        {"encoded surrogate", "\xED\xA0\x80", kReplacementCharacter, 1, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kReplacementCharacter, 1, false},
        {"F5 lead byte", "\xF5\x80\x80\x80", kReplacementCharacter, 1, false},
        {"FF byte", "\xFF", kReplacementCharacter, 1, false},
        {"truncated at end", "\xE4\xB8", kReplacementCharacter, 1, false},
        {"cut by ASCII",
         "\xE4\xB8"
         "A",
         kReplacementCharacter, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedCodePoint decoded = decodeCodePoint(c.bytes, 0);
        EXPECT_EQ(decoded.codePoint, c.codePoint);
        EXPECT_EQ(decoded.length, c.length);
        EXPECT_EQ(decoded.valid, c.valid);
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
    }
    // At or past the end of the text the decoder reports length 0, so any loop advancing by length
    // must stop on 0 rather than spin in place.
    const DecodedCodePoint atEnd = decodeCodePoint("ab", 2);
    EXPECT_EQ(atEnd.length, 0u);
    EXPECT_FALSE(atEnd.valid);
    // An offset far beyond the size is not read and is handled like the end.
    EXPECT_EQ(decodeCodePoint("ab", 99).length, 0u);
}

// Every Unicode scalar value survives encoding and decoding, and nothing else is encoded.
TEST(Utf8Encode, EveryScalarValueRoundTrips) {
    // One buffer is reused for every code point and cleared each time, so a leftover byte can
    // never pass as part of the next encoding.
    std::string bytes;
    // The loop runs over well over a million values, so ASSERT stops at the first failure instead
    // of flooding the output. Surrogates are skipped because they are not scalar values and have
    // their own expectations below.
    for (char32_t c = 0; c <= kMaxCodePoint; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        bytes.clear();
        appendCodePoint(bytes, c);
        const DecodedCodePoint decoded = decodeCodePoint(bytes, 0);
        ASSERT_TRUE(decoded.valid) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(decoded.codePoint, c);
        // Length equal to the whole buffer proves appendCodePoint wrote exactly one sequence and
        // nothing extra.
        ASSERT_EQ(decoded.length, bytes.size());
    }
    // Surrogates and values above the Unicode range are never encoded as themselves: each becomes
    // the three bytes of U+FFFD.
    EXPECT_EQ(encodeCodePoint(0xD800), "\uFFFD");
    EXPECT_EQ(encodeCodePoint(0xDFFF), "\uFFFD");
    EXPECT_EQ(encodeCodePoint(0x110000), "\uFFFD");
    EXPECT_EQ(encodeCodePoint(0xFFFFFFFF), "\uFFFD");
}

// kMixed holds 6 two-byte letters (12 bytes), ", " (2), two three-byte characters (6), a space
// (1), a four-byte emoji (4) and "!" (1): 26 bytes but 13 code points.
TEST(Utf8CodePoints, CountAndSubstringOfMultiByteText) {
    EXPECT_EQ(codePointCount(""), 0u);
    EXPECT_EQ(codePointCount(kMixed), 13u);
    EXPECT_EQ(kMixed.size(), 26u);

    struct Case {
        std::size_t start;
        std::size_t count;
        const char* expected;
    };
    // Indexes count code points: П..т are 0 to 5, the comma 6, the space 7, 世 8, 界 9, the space
    // 10, the emoji 11 and "!" 12.
    const Case cases[] = {
        {0, 6, "Привет"}, {8, 2, "世界"},
        {11, 1, "😀"},     {11, kToEnd, "😀!"},
        {12, 5, "!"},  // count runs past the end: clamps
        {13, 1, ""},   // start at the end
        {99, 1, ""},   // start past the end
        {3, 0, ""},       {0, kToEnd, "Привет, 世界 😀!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " count " << c.count);
        EXPECT_EQ(codePointSubstr(kMixed, c.start, c.count), c.expected);
        // The copying and the view-returning forms must agree on every case, including the clamped
        // ones.
        EXPECT_EQ(codePointSubstrView(kMixed, c.start, c.count), c.expected);
    }
}

// Each invalid byte is a code point of its own: counted, copied and kept, never merged with
// its neighbours.
TEST(Utf8CodePoints, InvalidBytesAreCodePointsOfTheirOwn) {
    // The literal is split so that "b" is not read as a hex digit of \xB8.
    const std::string text =
        "a\xE4\xB8"
        "b\x80ж\xFF";  // a, E4, B8, b, 80, ж, FF
    // E4 B8 is an unfinished three-byte sequence, yet it counts as two code points, one per byte.
    EXPECT_EQ(codePointCount(text), 7u);
    EXPECT_EQ(codePointSubstr(text, 1, 2), "\xE4\xB8");
    EXPECT_EQ(codePointSubstr(text, 4, 2), "\x80ж");
    EXPECT_EQ(codePointSubstr(text, 6, 1), "\xFF");
    EXPECT_EQ(truncateToCodePoints(text, 3), "a\xE4\xB8");

    std::string rebuilt;
    // Joining single-code-point substrings must give back the exact bytes, so substrings never
    // drop, merge or replace an invalid byte.
    for (std::size_t i = 0; i < codePointCount(text); ++i) rebuilt += codePointSubstr(text, i, 1);
    EXPECT_EQ(rebuilt, text);

    EXPECT_FALSE(isValidUtf8(text));
    // replaceInvalidUtf8 swaps each bad byte for U+FFFD, and already valid text comes back
    // unchanged.
    EXPECT_EQ(replaceInvalidUtf8(text), "a\uFFFD\uFFFDb\uFFFDж\uFFFD");
    EXPECT_EQ(replaceInvalidUtf8(kMixed), kMixed);
}

TEST(Utf8CodePoints, ByteOffsetsAndIndexes) {
    // Code point index -> byte offset, and every byte of a sequence -> its code point.
    const std::string text = "aж世😀";  // offsets 0, 1, 3, 6; size 10
    // Indexes 4 and 5 are at and past the last code point; both clamp to the size, 10.
    const std::size_t offsets[] = {0, 1, 3, 6, 10, 10};
    for (std::size_t i = 0; i < std::size(offsets); ++i)
        EXPECT_EQ(byteOffsetOfCodePoint(text, i), offsets[i]) << i;
    // Every byte of a sequence maps to that sequence's index; bytes 10 and 11 are past the end and
    // map to the count, 4.
    const std::size_t indexOfByte[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4};
    for (std::size_t byte = 0; byte < std::size(indexOfByte); ++byte)
        EXPECT_EQ(codePointIndexOfByte(text, byte), indexOfByte[byte]) << byte;
}

TEST(Utf8CodePoints, TruncateNeverSplitsACodePoint) {
    EXPECT_EQ(truncateToCodePoints(kMixed, 0), "");
    EXPECT_EQ(truncateToCodePoints(kMixed, 1), "П");
    EXPECT_EQ(truncateToCodePoints(kMixed, 12), "Привет, 世界 😀");
    EXPECT_EQ(truncateToCodePoints(kMixed, 13), kMixed);
    EXPECT_EQ(truncateToCodePointsView(kMixed, 1000), kMixed);
}

// 667 patterns make 2001 characters, and 1023 is exactly 341 patterns of three characters, so the
// result must be 341 × 9 = 3069 bytes.
TEST(Utf8CodePoints, TruncateLongMultiByteText) {
    // Characters of two, three and four bytes in turn: 1023 of them end after a whole pattern.
    const std::string pattern = "\xD0\xB6\xE2\x82\xAC\xF0\x9F\x98\x80";  // 3 characters
    std::string text;
    for (int i = 0; i < 667; ++i) text += pattern;
    EXPECT_EQ(truncateToCodePointsView(text, 1023).size(), 341u * pattern.size());
}

// Only a lead byte that is followed by too few continuation bytes at the very end is dropped. An
// invalid or stray byte is kept, because more input could never complete it.
TEST(Utf8CodePoints, WithoutIncompleteTailDropsOnlyACutSequence) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"ab\xD0", "ab"},                            // two-byte sequence cut after its lead byte
        {"ab\xE2\x82", "ab"},                        // three-byte sequence cut short
        {"\xF0\x9F\x98", ""},                        // four-byte sequence cut short
        {"a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},  // complete: kept
        {"a\xFF", "a\xFF"},                          // an invalid byte is not a cut sequence
        {"\xD0\x80\x80", "\xD0\x80\x80"},            // stray continuation after a whole one
    };
    for (const auto& c : cases) EXPECT_EQ(withoutIncompleteTail(c.text), c.expected) << c.text;
}

// Results and `from` are code-point indexes, not byte offsets. In "жабажаба" the letters are ж0 а1
// б2 а3 ж4 а5 б6 а7, so "ба" is found at 2 and 6, and from 3 skips to 6. An empty needle matches
// at `from` while `from` is at most the count of 13.
TEST(Utf8CodePoints, FindCountsCodePointsAndMatchesWholeCodePoints) {
    struct Case {
        const char* name;
        std::string text;
        std::string needle;
        std::size_t from;
        std::size_t expected;
    };
    const Case cases[] = {
        {"cyrillic", kMixed, "вет", 0, 3},
        {"cjk", kMixed, "界", 0, 9},
        {"emoji", kMixed, "😀!", 0, 11},
        {"from skips earlier match", "жабажаба", "ба", 3, 6},
        {"from at a match", "жабажаба", "ба", 2, 2},
        {"not found", kMixed, "мир", 0, kNotFound},
        {"from past the end", kMixed, "!", 14, kNotFound},
        {"empty needle", kMixed, "", 5, 5},
        {"empty needle at end", kMixed, "", 13, 13},
        {"empty needle past end", kMixed, "", 14, kNotFound},
        // A byte match inside a sequence is no match.
        {"continuation byte inside a character", "世", "\xB8", 0, kNotFound},
        {"lead bytes of a character", "x世", "\xE4\xB8", 0, kNotFound},
        {"tail of a two-byte character", "жж", "\xB6", 0, kNotFound},
        // Invalid bytes match as the code points they are.
        {"stray byte", "\xB8世\xB8", "\xB8", 1, 2},
        {"stray byte first", "\xB8世\xB8", "\xB8", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findCodePoints(c.text, c.needle, c.from), c.expected);
    }
}

TEST(Utf8CodePoints, IteratorYieldsCodePointsAndOffsets) {
    // Checking the standard concept lets CodePointIterator be used with the standard algorithms
    // that need forward iterators.
    static_assert(std::forward_iterator<CodePointIterator>);
    std::vector<char32_t> codePoints;
    std::vector<std::size_t> offsets;
    // ж takes two bytes, so the stray 0x80 starts at offset 2 and the emoji at 3, which gives the
    // expected offsets 0, 2 and 3.
    const std::string text = "ж\x80😀";
    for (auto it = CodePoints(text).begin(); it != CodePoints(text).end(); ++it) {
        codePoints.push_back(it->codePoint);
        offsets.push_back(it.byteOffset());
    }
    EXPECT_EQ(codePoints, (std::vector<char32_t>{U'ж', kReplacementCharacter, U'😀'}));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 2, 3}));

    std::size_t count = 0;
    // An empty text gives an empty range: the loop body never runs.
    for (const DecodedCodePoint& decoded : CodePoints("")) count += decoded.length;
    EXPECT_EQ(count, 0u);
}

TEST(Utf16Conversion, RoundTripsIncludingSurrogatePairs) {
    const std::string texts[] = {
        "", "plain", "Привет", "世界", "😀 and 𝄞", kMixed, "\u00A0\uFFFD\U0010FFFF"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    }
    // U+1F600 minus 0x10000 is 0xF600; 0xD800 plus its top ten bits, 0x3D, gives 0xD83D, and
    // 0xDC00 plus its low ten bits, 0x200, gives 0xDE00.
    EXPECT_EQ(utf8ToUtf16("a😀"), (std::u16string{u'a', 0xD83D, 0xDE00}));
    // U+10FFFF leaves 0xFFFFF after subtracting 0x10000, so both halves take their largest values,
    // 0xDBFF and 0xDFFF.
    EXPECT_EQ(utf8ToUtf16("\U0010FFFF"), (std::u16string{0xDBFF, 0xDFFF}));
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD834, 0xDD1E}), "𝄞");
}

// Each unpaired surrogate becomes one U+FFFD. A high surrogate followed by another high one is
// unpaired, and the second can still pair with the low surrogate after it. In the UTF-8 check, the
// encoded surrogate ED A0 80 gives three replacements, one per byte.
TEST(Utf16Conversion, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string expected;
    };
    const Case cases[] = {
        {"lone high surrogate at end", {u'a', 0xD83D}, "a\uFFFD"},
        {"lone high surrogate before text", {0xD83D, u'b'}, "\uFFFDb"},
        {"lone low surrogate", {0xDE00, u'c'}, "\uFFFDc"},
        {"pair in the wrong order", {0xDE00, 0xD83D}, "\uFFFD\uFFFD"},
        {"two high surrogates then low", {0xD83D, 0xD83D, 0xDE00}, "\uFFFD😀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.expected);
    }
    // Each invalid UTF-8 byte becomes one U+FFFD.
    EXPECT_EQ(utf8ToUtf16("a\xE4\xB8"
                          "b\xED\xA0\x80"),
              (std::u16string{u'a', 0xFFFD, 0xFFFD, u'b', 0xFFFD, 0xFFFD, 0xFFFD}));
}

// Decoding never looks backward: from offset 2, inside a valid pair, only the trailing half is
// seen and reported as invalid. Past the end the result is length 0 with code point 0.
TEST(Utf16Conversion, DecodesOneCodePointAndKeepsLoneSurrogates) {
    const std::u16string text{u'a', 0xD834, 0xDD1E, 0xDE00, 0xD83D};
    struct Case {
        std::size_t offset;
        char32_t codePoint;
        std::size_t length;
        bool valid;
    };
    const Case cases[] = {
        {0, U'a', 1, true},    {1, 0x1D11E, 2, true},  // a pair is joined
        {2, 0xDD1E, 1, false},                         // inside a pair: the trailing half alone
        {3, 0xDE00, 1, false},                         // lone trailing surrogate
        {4, 0xD83D, 1, false},                         // leading surrogate at the end
        {5, 0, 0, false},                              // past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const DecodedUtf16CodePoint decoded = decodeUtf16CodePoint(text, c.offset);
        EXPECT_EQ(decoded.codePoint, c.codePoint);
        EXPECT_EQ(decoded.length, c.length);
        EXPECT_EQ(decoded.valid, c.valid);
    }
}

}  // namespace
}  // namespace orvane::text
