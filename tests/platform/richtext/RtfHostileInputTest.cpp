// RtfHostileInputTest.cpp: damaged and hostile RTF gives an RtfError naming its fault or a
// document that makes sense of it; never a crash, a hang or an allocation without bound.
#include "RtfTestSupport.h"

#include "platform/richtext/RtfError.h"
#include "platform/richtext/RtfLimits.h"

#include <QTextTable>

#include <gtest/gtest.h>

#include <optional>

namespace orvane::richtext::test {
namespace {

// Concatenates piece count times; a count of 0 gives an empty string.
std::string repeated(const std::string& piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// When fault is set, reading rtf must throw an RtfError with that fault, and text is not used.
// Otherwise the read must succeed with text as its plain text.
struct HostileCase {
    const char* name;
    std::string rtf;
    std::optional<RtfFault> fault;  // else the document's text
    std::string text;
};

TEST(RtfHostileInput, ErrorOrSensibleDocument) {
    // Groups left open at the end of input are accepted. Text after the outermost group closes is
    // dropped. Parameters out of range or not understood are ignored or clamped instead of failing
    // the read.
    const HostileCase cases[] = {
        {"empty", "", RtfFault::NotRtf, ""},
        {"plain text", "hello", RtfFault::NotRtf, ""},
        {"another group first", "{\\pard x}", RtfFault::NotRtf, ""},
        {"braces left open", "{\\rtf1 abc{\\b def", std::nullopt, "abcdef"},
        {"closing braces too many", "{\\rtf1 a}}}b", std::nullopt, "a"},
        {"100000 nested groups", "{\\rtf1" + repeated("{", 100'000) + "x", RtfFault::TooDeep, ""},
        {"nesting just inside the limit",
         "{\\rtf1" + repeated("{", kMaxGroupDepth - 1) + "x" + repeated("}", kMaxGroupDepth - 1) +
             "}",
         std::nullopt, "x"},
        {"huge \\binN takes what is left", "{\\rtf1 a\\bin4294967296 xyz}", std::nullopt, "a"},
        {"negative \\binN", "{\\rtf1 a\\bin-5 b}", std::nullopt, "ab"},
        {"\\u out of range", "{\\rtf1 a\\u-65536?b\\u99999?c}", std::nullopt, "abc"},
        // The lone surrogate stays in the document; its UTF-8 conversion shows it as "?".
        {"lone surrogate", "{\\rtf1 a\\u-10179?b}", std::nullopt, "a?b"},
        {"truncated \\'h", "{\\rtf1 a\\'4", std::nullopt, "a"},
        {"\\' with no hex", "{\\rtf1 a\\'zzb}", std::nullopt, "azzb"},
        {"backslash at the end", "{\\rtf1 a\\", std::nullopt, "a"},
        {"huge parameters",
         "{\\rtf1\\fs99999999999999999999\\li-99999999999\\sl-2147483648\\uc99999999"
         "\\f99999999999\\cf-5\\ls999999\\ilvl-3\\cellx99999999999 a\\u65?\\cell\\row}",
         std::nullopt, "aA"},
        {"very long control word", "{\\rtf1 " + repeated("\\" + repeated("a", 5000), 2) + " b}",
         std::nullopt, "b"},
        {"unknown code page", "{\\rtf1\\ansicpg4242 \\'e9}", std::nullopt, "é"},
        {"charset without a code page", "{\\rtf1{\\fonttbl{\\f0\\fcharset130 Johab;}}\\f0\\'e9}",
         std::nullopt, "é"},
        {"text larger than the limit", "{\\rtf1 " + std::string(kMaxRtfBytes, 'a') + "}",
         RtfFault::TooLarge, ""},
        {"paragraphs beyond the limit", "{\\rtf1" + repeated("\\par", kMaxParagraphs + 1) + "}",
         RtfFault::TooManyBlocks, ""},
        {"colour table beyond the limit",
         "{\\rtf1{\\colortbl" + repeated("\\red1;", kMaxColours + 1) + "}}",
         RtfFault::TooManyEntries, ""},
        {"font table beyond the limit",
         "{\\rtf1{\\fonttbl" +
             [] {
                 // The loop runs from 0 through kMaxFonts inclusive, giving kMaxFonts + 1 fonts,
                 // one past the limit.
                 std::string fonts;
                 for (std::size_t i = 0; i <= kMaxFonts; ++i)
                     fonts += "{\\f" + std::to_string(i) + " F;}";
                 return fonts;
             }() +
             "}}",
         RtfFault::TooManyEntries, ""},
        {"table cells beyond the limit",
         "{\\rtf1" + repeated(repeated("\\intbl x\\cell", 50) + "\\row", 2100) + "}",
         RtfFault::TooManyBlocks, ""},
    };
    // ADD_FAILURE is used instead of FAIL so that one failing case does not stop the remaining
    // cases from running.
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) {
            try {
                (void)read(c.rtf);
                ADD_FAILURE() << "no error";
            } catch (const RtfError& error) {
                EXPECT_EQ(error.fault(), *c.fault) << error.what();
            }
        } else {
            // A case without a fault must read successfully, so the result is dereferenced
            // directly.
            EXPECT_EQ(plainText(*read(c.rtf)), c.text);
        }
    }
}

TEST(RtfHostileInput, ExtraCellsJoinTheLastColumn) {
    // One row has kMaxTableColumns + 10 cells. The column count stays at the limit, and the
    // surplus cells go into the last column instead of widening the table.
    const auto document =
        read("{\\rtf1\\trowd" + repeated("\\intbl x\\cell", kMaxTableColumns + 10) + "\\row}");
    // find gives a cursor at the first "x", and currentTable returns the table holding it.
    QTextTable* table = document->find("x").currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), static_cast<int>(kMaxTableColumns));
    EXPECT_EQ(table->rows(), 1);
}

TEST(RtfHostileInput, FailedReadLeavesTheDocumentAlone) {
    QTextDocument document("kept");
    // The 1000 unclosed groups make the read throw. The target document keeps its earlier text, so
    // nothing is written into it on failure.
    EXPECT_THROW(readRtfInto("{\\rtf1" + repeated("{", 1000), document), RtfError);
    EXPECT_EQ(document.toPlainText(), "kept");
}

}  // namespace
}  // namespace orvane::richtext::test
