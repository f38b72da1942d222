// Tests of the stream primitives: the string, string list and font record forms in both
// directions, the version forms, positions and patching, code page conversion, and the errors
// of reads past the end.
#include "engine/core/format/TrgStream.h"

#include "CleanEngineTest.h"
#include "ReportFormBytes.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/expr/EngineErrors.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::Bytes;
using Lines = std::vector<std::string>;

using TrgStreamTest = testing::CleanEngineTest;

// Each value goes out lowest byte first: -2 as i16 becomes FE FF, 0x1234 becomes 34 12, and true
// becomes the single byte 01, giving 1+2+2+4+4+1 = 14 bytes.
TEST_F(TrgStreamTest, NumbersAreLittleEndian) {
    TrgStreamWriter out;
    out.WriteByte(0xAB);
    out.WriteI16(-2);
    out.WriteU16(0x1234);
    out.WriteI32(-1);
    out.WriteU32(0x80000000u);
    out.WriteBoolean(true);
    EXPECT_EQ(out.Bytes(),
              std::string("\xAB\xFE\xFF\x34\x12\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x01", 14));

    // Reading in the same order as the writes uses up exactly the 14 bytes, so AtEnd holds after
    // the boolean.
    TrgStreamReader in(out.Bytes());
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadI16(), -2);
    EXPECT_EQ(in.ReadU16(), 0x1234);
    EXPECT_EQ(in.ReadI32(), -1);
    EXPECT_EQ(in.ReadU32(), 0x80000000u);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_TRUE(in.AtEnd());
    // Any non-zero byte is true.
    TrgStreamReader other(std::string_view("\x00\x7F", 2));
    EXPECT_FALSE(other.ReadBoolean());
    EXPECT_TRUE(other.ReadBoolean());
}

TEST_F(TrgStreamTest, StringsInTheirForms) {
    TrgStreamWriter out;
    out.WriteString("");
    out.WriteString("Arial");
    // The writer's bytes are checked against the Bytes helper's current form, so both the empty
    // string and a plain name follow the same length-prefixed rule.
    EXPECT_EQ(out.Bytes(), Bytes().str("").str("Arial").str());

    // The terminator of the current form is skipped whatever its value.
    const std::string stored = Bytes().i16(2).raw("ab").u8(0x55).strOld("old").strOld("").str();
    // The current form here is a two-byte length of 2, the two characters and one terminator byte.
    // ReadString must therefore use up exactly 5 bytes, or the old-form strings behind it would be
    // read from the wrong place.
    TrgStreamReader in(stored);
    EXPECT_EQ(in.ReadString(), "ab");
    EXPECT_EQ(in.ReadStringOld(), "old");
    EXPECT_EQ(in.ReadStringOld(), "");
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(TrgStreamTest, StringListsInTheirForms) {
    // Writing and reading the current form: empty, one empty line, several lines.
    for (const Lines& lines : {Lines{}, Lines{""}, Lines{"a", "", "line three"}}) {
        SCOPED_TRACE(lines.size());
        TrgStreamWriter out;
        out.WriteStringList(lines);
        TrgStreamReader in(out.Bytes());
        EXPECT_EQ(in.ReadStringList(), lines);
        EXPECT_TRUE(in.AtEnd());
    }
    TrgStreamWriter out;
    out.WriteStringList({"x", "yz"});
    EXPECT_EQ(out.Bytes(), Bytes().list({"x", "yz"}).str());
    TrgStreamWriter empty;
    empty.WriteStringList({});
    // An empty list still takes three bytes: the two-byte count of 0 and one more zero byte.
    EXPECT_EQ(empty.Bytes(), std::string("\0\0\0", 3));

    // The reader uses the count only to test for 0: the separators decide where it ends.
    const std::string miscountedBytes =
        Bytes().i16(7).i16(1).raw("a").u8(13).i16(1).raw("b").u8(0).str();
    // Here the count says 7, but only two lines are stored. The 13 after "a" makes the reader go
    // on to another line, and the 0 after "b" ends the list, so it returns two lines.
    TrgStreamReader miscounted(miscountedBytes);
    EXPECT_EQ(miscounted.ReadStringList(), (Lines{"a", "b"}));
}

TEST_F(TrgStreamTest, OldStringListSplitsAtCarriageReturnsOnly) {
    const struct {
        std::string stored;
        Lines lines;
    } cases[] = {
        {std::string("\0", 1), {}},
        {std::string("a\rb\0", 4), {"a", "b"}},
        {std::string("a\r\0", 3), {"a"}},            // the empty last line is not added
        {std::string("\r\rc\0", 4), {"", "", "c"}},  // empty lines before it are
        {std::string("a\r\nb\0", 5), {"a", "\nb"}},  // 10 belongs to the line
    };
    // Each stored text is a single zero-terminated run. AtEnd after the read shows that the
    // terminating 0 is consumed too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TrgStreamReader in(c.stored);
        EXPECT_EQ(in.ReadStringListOld(), c.lines);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(TrgStreamTest, VersionFormsFollowTheCurrentStreamVersion) {
    const std::string oldForms = Bytes().strOld("name").listOld({"l1", "l2"}).str();
    const std::string currentForms = Bytes().str("name").list({"l1", "l2"}).str();
    // Versions 21 and 22 hold the old forms and 23 and 24 the current ones, so the
    // version-dependent reads switch forms at 23.
    for (int version : {21, 22, 23, 24}) {
        SCOPED_TRACE(version);
        // The reader takes its choice from the engine-wide CurrentStreamVersion, so this is set
        // before each reader is made.
        Engine().CurrentStreamVersion = static_cast<std::uint8_t>(version);
        TrgStreamReader in(version < 23 ? oldForms : currentForms);
        EXPECT_EQ(in.ReadStringVersion(), "name");
        EXPECT_EQ(in.ReadStringListVersion(), (Lines{"l1", "l2"}));
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(TrgStreamTest, FontRecordKeepsStyleBitsAndTheLowByteOfTheCharacterSet) {
    TrgFont font;
    font.Name = "Courier New";
    font.Size = 12;
    font.Style = fsBold | fsUnderline;
    font.Color = 0x0000FF;
    font.Charset = 204;
    TrgStreamWriter out;
    out.WriteFont(font);
    // Bold with underline is stored as the i16 value 6, and character set 204 as a full i16.
    EXPECT_EQ(out.Bytes(), Bytes().str("Courier New").i32(12).i16(6).i32(0xFF).i16(204).str());

    // On reading, style 1 comes back as fsItalic, and the character set word 0x7FCC keeps only its
    // low byte 0xCC.
    const std::string stored = Bytes().str("Arial").i32(9).i16(1).i32(0x123456).i16(0x7FCC).str();
    TrgStreamReader in(stored);
    const TrgFont read = in.ReadFont();
    EXPECT_EQ(read.Name, "Arial");
    EXPECT_EQ(read.Size, 9);
    EXPECT_EQ(read.Style, fsItalic);
    EXPECT_EQ(read.Color, 0x123456u);
    EXPECT_EQ(read.Charset, 0xCC);
}

TEST_F(TrgStreamTest, ReadsPastTheEndFailAndLeaveTheReaderAtTheEnd) {
    // The bytes are a length of 10 followed by only five characters, 7 bytes in all, so every read
    // below runs out of data: a skip of 2 leaves a text with no 0, a skip of 4 leaves 3 bytes for
    // an i32, and a skip of 8 passes the end.
    const std::string bytes = Bytes().i16(10).raw("short").str();
    using Read = void (*)(TrgStreamReader&);
    const struct {
        const char* name;
        Read read;
    } reads[] = {
        {"string longer than the stream", [](TrgStreamReader& r) { r.ReadString(); }},
        {"string list line", [](TrgStreamReader& r) { r.ReadStringList(); }},
        {"old string without its 0",
         [](TrgStreamReader& r) {
             r.Skip(2);
             r.ReadStringOld();
         }},
        {"old list without its 0",
         [](TrgStreamReader& r) {
             r.Skip(2);
             r.ReadStringListOld();
         }},
        {"i32 over the end",
         [](TrgStreamReader& r) {
             r.Skip(4);
             r.ReadI32();
         }},
        {"skip over the end", [](TrgStreamReader& r) { r.Skip(8); }},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.name);
        TrgStreamReader in(bytes);
        try {
            c.read(in);
            ADD_FAILURE() << "no error";
        } catch (const EStreamError& error) {
            EXPECT_STREQ(error.what(), "Stream read error");
        }
        // After each failure the reader stands at the end, not where the failed read began.
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(TrgStreamTest, PositionsAreAbsoluteInTheWholeStream) {
    TrgStreamWriter out(100);
    out.WriteByte(1);
    const std::uint64_t placeholder = out.WritePlaceholderI32();
    // The writer starts counting at 100, so the byte sits at 100 and the placeholder at 101 to
    // 104. "abc" in the current form then takes 2+3+1 = 6 bytes, from 105 to 110.
    EXPECT_EQ(placeholder, 101u);
    out.WriteString("abc");
    // The end offset stored in the placeholder is the absolute position 111, which is the 6F 00 00
    // 00 checked two lines below.
    out.PatchEndOffset(placeholder);
    EXPECT_EQ(out.Position(), 111u);
    EXPECT_EQ(out.Bytes().substr(1, 4), std::string("\x6F\0\0\0", 4));  // 111
    // Position 99 lies before the writer's start at 100.
    EXPECT_THROW(out.PatchI32(99, 0), EStreamError);
    EXPECT_THROW(out.PatchI32(108, 0), EStreamError);  // only three bytes left there

    // The reader uses the same base of 100, so Seek(105) lands on the string's length.
    TrgStreamReader in(out.Bytes(), 100);
    in.Seek(105);
    EXPECT_EQ(in.ReadString(), "abc");
    EXPECT_EQ(in.Position(), 111u);
    // Both 99, below the base, and 112, past the end, fail, and the position stays at 111. The end
    // position 111 itself is valid.
    EXPECT_THROW(in.Seek(99), EStreamError);
    EXPECT_THROW(in.Seek(112), EStreamError);
    EXPECT_EQ(in.Position(), 111u);
    in.Seek(101);
    // ReadBytesUpTo takes an absolute end. 100 lies behind the current 101 and fails, while 105
    // returns the four placeholder bytes.
    EXPECT_THROW(in.ReadBytesUpTo(100), EStreamError);
    EXPECT_EQ(in.ReadBytesUpTo(105), std::string("\x6F\0\0\0", 4));
}

TEST_F(TrgStreamTest, OverlongTextsAreRefused) {
    TrgStreamWriter out;
    // A text of 65535 bytes is the longest that fits the two-byte length; one more byte is
    // refused, and the same limit applies to each line of a list.
    EXPECT_NO_THROW(out.WriteString(std::string(65535, 'x')));
    EXPECT_THROW(out.WriteString(std::string(65536, 'x')), EStreamError);
    EXPECT_THROW(out.WriteStringList({"a", std::string(70000, 'y')}), EStreamError);
}

TEST_F(TrgStreamTest, TextsAreStoredInTheSystemCodePage) {
    // Setting ORVANE_CODEPAGE for this scope picks the code page. Text in memory is converted to
    // one byte per character on writing and converted back on reading.
    testing::ScopedEnvironment codePage("ORVANE_CODEPAGE", "1251");
    TrgStreamWriter out;
    out.WriteString("Привет");
    out.WriteStringList({"Да"});
    EXPECT_EQ(out.Bytes(), Bytes().str("\xCF\xF0\xE8\xE2\xE5\xF2").list({"\xC4\xE0"}).str());
    TrgStreamReader in(out.Bytes());
    EXPECT_EQ(in.ReadString(), "Привет");
    EXPECT_EQ(in.ReadStringList(), Lines{"Да"});
}

TEST_F(TrgStreamTest, RestOfAnInputStreamIsReadWithinItsBound) {
    std::istringstream stream("headerBODY");
    stream.seekg(6);
    std::string bytes;
    // ReadRestOfStream starts from the current get position and returns that position, 6. The
    // third argument caps the byte count: "BODY" fits 4 exactly, while 10 bytes from position 0
    // exceed 9 and throw.
    EXPECT_EQ(ReadRestOfStream(stream, bytes, 4), 6u);
    EXPECT_EQ(bytes, "BODY");
    std::istringstream longer("0123456789");
    EXPECT_THROW(ReadRestOfStream(longer, bytes, 9), EStreamError);
}

}  // namespace
}  // namespace orvane
