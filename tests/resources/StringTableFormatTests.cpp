// Tests of parseStringTable: reading the string table's data file.
#include "resources/StringTableFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::resources {
namespace {

using Entries = std::vector<StringTableEntry>;

// The source covers every kind of skipped line (comment, empty, blanks only), the four escapes \t
// \n \r and \\, trailing blanks that stay in the text, a raw double quote, multi-byte UTF-8 with a
// %s, and a final line that has no line end.
TEST(StringTableFormat, ReadsEntriesCommentsAndEscapes) {
    const std::string source =
        "# a comment line\n"
        "\n"
        "   \n"
        "53000\tkStrFindText\tFind text\n"
        "53001\tkStrEscapes\tTab\\there, line\\nbreak, return\\r, backslash \\\\ end\n"
        "53002\tkStrBlanks\tkeeps trailing blanks  \n"
        "53003\tkStrPaper10x14\t10 x 14\"\n"
        "53004\tkStrC\t\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 %s\n"
        "# a comment between entries\n"
        "65535\tkStrLast\tlast line without a line end";
    // Comment and blank lines yield no entry, so the six data lines give six entries in file
    // order. Names come back unchanged; texts come back with their escapes turned into bytes.
    const Entries expected = {
        {53000, "kStrFindText", "Find text"},
        {53001, "kStrEscapes", "Tab\there, line\nbreak, return\r, backslash \\ end"},
        {53002, "kStrBlanks", "keeps trailing blanks  "},
        {53003, "kStrPaper10x14", "10 x 14\""},
        {53004, "kStrC", "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 %s"},
        {65535, "kStrLast", "last line without a line end"},
    };
    EXPECT_EQ(parseStringTable(source), expected);
}

// The leading byte order mark is dropped, and the carriage return before each line end is removed.
// The blank before it in "Two \r\n" survives as part of the text.
TEST(StringTableFormat, AcceptsWindowsLineEndsAndByteOrderMark) {
    const Entries expected = {{1, "kStrOne", "One"}, {2, "kStrTwo", "Two "}};
    EXPECT_EQ(parseStringTable("\xEF\xBB\xBF"
                               "1\tkStrOne\tOne\r\n# c\r\n2\tkStrTwo\tTwo \r\n"),
              expected);
    // An empty source, or one of only comments and blank lines, parses to no entries rather than
    // throwing.
    EXPECT_TRUE(parseStringTable("").empty());
    EXPECT_TRUE(parseStringTable("# only comments\n\n").empty());
}

// One damaged source, the line its error must name, and a piece that the reason must contain, so
// the rest of the wording may change.
struct DamagedCase {
    const char* name;
    std::string source;
    std::size_t line;
    const char* reason;  // a piece of the reason
};

TEST(StringTableFormat, DamagedLineIsAnErrorNamingTheLine) {
    const DamagedCase cases[] = {
        {"no tab", "# c\n55000 OK\n", 2, "no tab between id and name"},
        {"text only", "\tkStrOk\tOK\n", 1, "does not start with an id"},
        {"blank before the id", " 55000\tkStrOk\tOK\n", 1, "not a decimal number"},
        {"letters in the id", "55a00\tkStrOk\tOK\n", 1, "not a decimal number"},
        {"negative id", "-5\tkStrOk\tOK\n", 1, "not a decimal number"},
        {"six digits", "100000\tkStrOk\tOK\n", 1, "not a decimal number"},
        {"leading zero", "05000\tkStrOk\tOK\n", 1, "leading zero"},
        {"id zero", "0\tkStrOk\tOK\n", 1, "outside 1-65535"},
        {"id above 16 bits", "65536\tkStrOk\tOK\n", 1, "outside 1-65535"},
        {"no name", "1\tOK\n", 1, "no tab between name and text"},
        {"empty name", "1\t\tOK\n", 1, "the name \"\" is not"},
        {"name without the prefix", "1\tOk\tOK\n", 1, "the name \"Ok\" is not"},
        {"prefix alone", "1\tkStr\tOK\n", 1, "is not"},
        {"small letter after the prefix", "1\tkStrok\tOK\n", 1, "is not"},
        {"digit after the prefix", "1\tkStr1\tOK\n", 1, "is not"},
        {"underscore in the name", "1\tkStrO_k\tOK\n", 1, "is not"},
        {"blank after the name", "1\tkStrOk \tOK\n", 1, "is not"},
        {"name too long", "1\tkStrA" + std::string(kMaxStringNameLength - 4, 'a') + "\tOK\n", 1,
         "at most 64 characters"},
        {"duplicate name", "1\tkStrA\tA\n2\tkStrB\tB\n\n3\tkStrA\tC\n", 4,
         "duplicate name kStrA (line 1)"},
        {"empty text", "1\tkStrA\tA\n2\tkStrB\t\n", 2, "empty"},
        {"unknown escape", "1\tkStrA\tA\\x41\n", 1, "unknown escape"},
        {"lone backslash at the end", "1\tkStrA\tA\\\n", 1, "lone backslash"},
        {"third tab in the line", "1\tkStrA\tA\tB\n", 1, "raw control character"},
        {"raw carriage return inside", "1\tkStrA\tA\rB\n", 1, "raw control character"},
        {"duplicate id", "1\tkStrA\tA\n\n2\tkStrB\tB\n2\tkStrC\tC\n", 4, "duplicate id 2 (line 3)"},
        {"descending ids", "5\tkStrA\tA\n3\tkStrB\tB\n", 2, "not above the previous id 5"},
        {"invalid UTF-8", "1\tkStrA\tA\xFF\n", 1, "UTF-8"},
        {"encoded surrogate", "1\tkStrA\t\xED\xA0\x80\n", 1, "UTF-8"},
        {"overlong encoding", "1\tkStrA\t\xC0\xAF\n", 1, "UTF-8"},
        {"truncated sequence", "1\tkStrA\tA\xE2\x82\n", 1, "UTF-8"},
        {"line too long", "1\tkStrA\t" + std::string(kMaxStringTableLineBytes, 'a') + "\n", 1,
         "line is longer"},
    };
    // Each case must throw StringTableError. A source that parses is recorded as a failure, and
    // the loop goes on to the next case.
    for (const auto& c : cases) {
        try {
            parseStringTable(c.source);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const StringTableError& error) {
            EXPECT_EQ(error.lineNumber(), c.line) << c.name;
            EXPECT_NE(error.reason().find(c.reason), std::string::npos)
                << c.name << ": " << error.what();
            // The message carries the line as its prefix, "line N", in addition to lineNumber().
            EXPECT_TRUE(std::string(error.what()).starts_with("line " + std::to_string(c.line)))
                << c.name << ": " << error.what();
        }
    }
}

TEST(StringTableFormat, TextsAreLimitedTo1023Characters) {
    // Counted in characters: 1023 three-byte characters (3069 bytes) pass, one more fails.
    std::string longest;
    for (std::size_t i = 0; i < kMaxStringTextLength; ++i) longest += "\xE2\x82\xAC";
    // at(0) also checks that the long line gives an entry whose bytes come back intact.
    EXPECT_EQ(parseStringTable("7\tkStrLong\t" + longest + "\n").at(0).text, longest);
    try {
        // One more three-byte character makes 1024 characters, which the line-1 error rejects even
        // though 3072 bytes is far below the line limit.
        parseStringTable("7\tkStrLong\t" + longest + "\xE2\x82\xAC\n");
        ADD_FAILURE() << "no error";
    } catch (const StringTableError& error) {
        EXPECT_EQ(error.lineNumber(), 1u);
        EXPECT_NE(error.reason().find("longer than 1023 characters"), std::string::npos);
    }
}

TEST(StringTableFormat, OversizedFileIsRejectedAsAWhole) {
    try {
        // kMaxStringTableSourceBytes + 1 bytes of '#' form a single comment line, which would
        // otherwise be skipped. Its rejection comes from the whole-file size check, and line
        // number 0 marks such an error.
        parseStringTable(std::string(kMaxStringTableSourceBytes + 1, '#'));
        ADD_FAILURE() << "no error";
    } catch (const StringTableError& error) {
        EXPECT_EQ(error.lineNumber(), 0u);
    }
}

}  // namespace
}  // namespace orvane::resources
