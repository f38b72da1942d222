// Tests of BSTR allocation, the BString wrapper, task memory and GUIDs as text.
#include "platform/com/BString.h"
#include "platform/com/OrvaneCom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using orvane::com::BString;

namespace {

// Reads the 4-byte length stored just before the characters. memcpy avoids reading an unaligned or
// differently typed value directly.
uint32_t lengthPrefix(BSTR bstr) {
    uint32_t length;
    std::memcpy(&length, reinterpret_cast<const char*>(bstr) - 4, sizeof length);
    return length;
}

TEST(Bstr, AllocationKeepsByteLengthPrefixAndTerminator) {
    BSTR text = SysAllocString(u"Report");
    ASSERT_NE(text, nullptr);
    // Six characters are stored as 12 bytes, and the prefix holds the byte count, not the
    // character count.
    EXPECT_EQ(SysStringLen(text), 6u);
    EXPECT_EQ(SysStringByteLen(text), 12u);
    EXPECT_EQ(lengthPrefix(text), 12u);
    EXPECT_EQ(std::u16string_view(text), u"Report");
    EXPECT_EQ(text[6], u'\0');
    SysFreeString(text);
}

TEST(Bstr, LengthCountsEmbeddedNulsAndNullSourceIsZeroFilled) {
    const char16_t withNul[] = {u'a', u'\0', u'b'};
    BSTR text = SysAllocStringLen(withNul, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(std::u16string_view(text, 3), std::u16string_view(withNul, 3));
    EXPECT_EQ(text[3], u'\0');
    SysFreeString(text);

    BSTR blank = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(SysStringLen(blank), 4u);
    // The loop runs through index 4, so it checks the terminator as well as the four zero-filled
    // characters.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(blank[i], u'\0');
    SysFreeString(blank);
}

TEST(Bstr, ByteLengthStringsHoldOddByteCounts) {
    BSTR bytes = SysAllocStringByteLen("abc", 3);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(SysStringByteLen(bytes), 3u);
    // Three bytes hold one whole UTF-16 character, because 3 / 2 rounds down to 1.
    EXPECT_EQ(SysStringLen(bytes), 1u);
    EXPECT_EQ(std::memcmp(bytes, "abc", 3), 0);
    // The character after the last whole one is still a terminator.
    EXPECT_EQ(reinterpret_cast<const char*>(bytes)[3], '\0');
    EXPECT_EQ(bytes[2], u'\0');
    SysFreeString(bytes);
}

TEST(Bstr, NullIsTheEmptyString) {
    // A null source gives a null BSTR, while an empty literal gives a real zero-length one. The
    // length functions treat null as empty, and freeing null does nothing.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}

TEST(Bstr, ReallocationMayReadFromTheStringItReplaces) {
    BSTR text = SysAllocString(u"Hello, world");
    // The source points into the string being replaced, so the new contents must be taken before
    // the old buffer goes.
    ASSERT_TRUE(SysReAllocString(&text, text + 7));
    EXPECT_EQ(std::u16string_view(text), u"world");
    ASSERT_TRUE(SysReAllocStringLen(&text, text, 3));
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(std::u16string_view(text), u"wor");
    // A null pointer to the BSTR is refused, but a null source is accepted and leaves the BSTR
    // null.
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
    ASSERT_TRUE(SysReAllocString(&text, nullptr));
    EXPECT_EQ(text, nullptr);
}

TEST(BString, ConvertsUtf8BothWaysAndOwnsItsString) {
    const std::string text = "Grüße, 𝄞 report";
    BString converted = BString::fromUtf8(text);
    EXPECT_EQ(converted.toUtf8(), text);
    // G, r, ü, ß, e, comma and space are 7 units, the clef is 2, then a space and "report" add 7,
    // for 16 in all.
    EXPECT_EQ(converted.length(), 16u);  // the clef is a surrogate pair

    BString copy = converted;
    // A copy gets its own BSTR with equal contents, and a move leaves the source null.
    EXPECT_NE(copy.get(), converted.get());
    EXPECT_EQ(copy, converted);
    BString moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.toUtf8(), text);

    BString received;
    *received.put() = SysAllocString(u"from a callee");
    EXPECT_EQ(received.toUtf8(), "from a callee");
    // detach hands ownership out and leaves the wrapper null, and attach takes it back into a new
    // wrapper.
    BSTR released = received.detach();
    EXPECT_TRUE(received.isNull());
    BString adopted = BString::attach(released);
    EXPECT_EQ(adopted.view(), u"from a callee");
    EXPECT_EQ(BString().toUtf8(), "");
}

TEST(TaskMemory, ReallocFromNullAllocatesAndZeroSizeFrees) {
    void* block = CoTaskMemRealloc(nullptr, 16);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, 16);
    // Growing the block keeps its first 16 bytes, as the sampled byte at index 15 shows.
    block = CoTaskMemRealloc(block, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(block)[15], 0x5A);
    // A size of 0 frees the block and returns null, while CoTaskMemAlloc(0) still gives a non-null
    // block.
    EXPECT_EQ(CoTaskMemRealloc(block, 0), nullptr);
    CoTaskMemFree(nullptr);
    void* empty = CoTaskMemAlloc(0);
    EXPECT_NE(empty, nullptr);
    CoTaskMemFree(empty);
}

const GUID kSample = {0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

TEST(GuidText, FormatsUpperCaseWithBraces) {
    OLECHAR buffer[39];
    // 38 characters of text plus the terminator need 39 units. With only 38 units the call writes
    // nothing and returns 0.
    EXPECT_EQ(StringFromGUID2(kSample, buffer, 39), 39);
    EXPECT_EQ(std::u16string_view(buffer), u"{1CF2B120-547D-101B-8E65-08002B2BD119}");
    EXPECT_EQ(StringFromGUID2(kSample, buffer, 38), 0);

    LPOLESTR allocated = nullptr;
    ASSERT_EQ(StringFromCLSID(IID_IDispatch, &allocated), S_OK);
    EXPECT_EQ(std::u16string_view(allocated), u"{00020400-0000-0000-C000-000000000046}");
    CoTaskMemFree(allocated);
}

TEST(GuidText, ParsesEitherCaseAndRejectsMalformedText) {
    IID parsed;
    // Lowercase hex is accepted, and parsing matches the same GUID as the uppercase form.
    ASSERT_EQ(IIDFromString(u"{1cf2b120-547d-101b-8e65-08002b2bd119}", &parsed), S_OK);
    EXPECT_TRUE(IsEqualGUID(parsed, kSample));
    ASSERT_EQ(CLSIDFromString(u"{1CF2B120-547D-101B-8E65-08002B2BD119}", &parsed), S_OK);
    EXPECT_TRUE(IsEqualGUID(parsed, kSample));

    const char16_t* malformed[] = {
        u"1CF2B120-547D-101B-8E65-08002B2BD119",     // no braces
        u"{1CF2B120-547D-101B-8E65-08002B2BD11}",    // one digit short
        u"{1CF2B120-547D-101B-8E65-08002B2BD1199}",  // one digit long
        u"{1CF2B120_547D-101B-8E65-08002B2BD119}",   // wrong separator
        u"{1CF2B12G-547D-101B-8E65-08002B2BD119}",   // not hex
        u"",
    };
    for (const char16_t* text : malformed) {
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        // The GUID is preset to kSample so the check below shows that each rejected string resets
        // it to GUID_NULL.
        parsed = kSample;
        EXPECT_EQ(IIDFromString(text, &parsed), CO_E_IIDSTRING);
        EXPECT_TRUE(IsEqualGUID(parsed, GUID_NULL));
    }
    // A null string is not an error: it parses as GUID_NULL.
    EXPECT_EQ(IIDFromString(nullptr, &parsed), S_OK);
    EXPECT_TRUE(IsEqualGUID(parsed, GUID_NULL));
}

}  // namespace
