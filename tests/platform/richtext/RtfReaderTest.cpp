// RtfReaderTest.cpp: RTF as word processors write it, read into documents: code pages,
// Unicode escapes, nested groups, resets, skipped destinations, lists and tables.
#include "RtfTestSupport.h"

#include "platform/richtext/RtfUnits.h"

#include <QFont>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace orvane::richtext::test {
namespace {

// The header a word processor's small editor writes before the text.
const std::string kEditorHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033"
    "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset204 Times New Roman;}"
    "{\\f2\\fnil\\fcharset128 MS Gothic;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";

// A named RTF input and the plain text it must read as.
struct TextCase {
    const char* name;
    std::string rtf;
    std::string text;
};

TEST(RtfReader, TextOfWordProcessorConventions) {
    const TextCase cases[] = {
        {"code page escapes of the document and of the fonts' character sets",
         kEditorHeader + "\\pard\\f0 Caf\\'e9 \\f1\\'cf\\'f0\\'e8 \\f2\\'82\\'a0\\f0\\par}",
         "Café При あ"},
        {"\\ansicpg of the document for a font of the ANSI character set",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0\\'cc\\'e8\\'f0}", "Мир"},
        {"8-bit text outside escapes", "{\\rtf1\\ansi\\ansicpg1252 na\xefve}", "naïve"},
        {"\\uN with one fallback character",
         "{\\rtf1\\uc1\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090?}", "Привет"},
        {"\\uN with two fallback bytes and a \\uc inside a group",
         "{\\rtf1 a{\\uc2\\u1055\\'cf\\'cf}b\\u1056?c}", "aПbРc"},
        {"\\uc0 and negative \\uN, a surrogate pair", "{\\rtf1\\uc0\\u8364 \\u-10179\\u-8704 !}",
         "€😀!"},
        {"escaped characters and characters by name",
         "{\\rtf1 \\{a\\}\\\\\\~b\\-c\\_d\\tab e\\line f\\emdash\\endash\\bullet"
         "\\lquote\\rquote\\ldblquote\\rdblquote}",
         "{a}\\\u00a0b\u00adc\u2011d\te\u2028f—–•‘’“”"},
        {"destinations that are not text are skipped",
         "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
         "{\\header H}{\\*\\unknownthing U}{\\*\\bkmkstart b}a{\\pict\\wmetafile8 0102}"
         "{\\*\\shppict{\\pict\\bin3 {{{}}b{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt c}}"
         "\\unknownword d\\foo123 e}",
         "abcde"},
        {"paragraphs, \\sect and \\page end paragraphs, a backslash before a line break",
         "{\\rtf1 one\\par two\\sect three\\page four\\\r\nfive}", "one\ntwo\nthree\nfour\nfive"},
        {"a text beyond the closing brace is ignored", "{\\rtf1 kept}dropped", "kept"},
    };
    // Every case is read and its plain text compared as a whole.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plainText(*read(c.rtf)), c.text);
    }
}

TEST(RtfReader, CharacterFormatsFollowGroupsAndResets) {
    // \fsN counts half-points, so \fs22 is 11 pt and \fs32 is 16 pt. Colour table entry 0 is the
    // empty one before the first ';', so \cf1 is red and \highlight2 is blue.
    const auto document = read(
        kEditorHeader +
        "\\pard\\f0\\fs22 plain {\\b bold {\\i\\ul both} \\cf1 red} after "
        "{\\strike gone}{\\super up}{\\sub down}{\\highlight2 marked}\\b\\fs32 big\\plain  reset"
        "\\par\\pard\\plain\\f1\\fs20\\cb1 last}");
    const QTextDocument& d = *document;

    const QTextCharFormat plain = formatOf(d, "plain");
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Calibri"});
    EXPECT_EQ(plain.fontPointSize(), 11);
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);

    const QTextCharFormat both = formatOf(d, "both");
    EXPECT_EQ(both.fontWeight(), QFont::Bold);
    EXPECT_TRUE(both.fontItalic());
    EXPECT_TRUE(both.fontUnderline());
    EXPECT_EQ(formatOf(d, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(d, "red").fontWeight(), QFont::Bold);

    const QTextCharFormat after = formatOf(d, "after");
    // Leaving the group brings back the outer formatting. The colour is removed altogether instead
    // of being set to black.
    EXPECT_EQ(after.fontWeight(), QFont::Normal);
    EXPECT_FALSE(after.fontItalic());
    EXPECT_FALSE(after.hasProperty(QTextFormat::ForegroundBrush));

    EXPECT_TRUE(formatOf(d, "gone").fontStrikeOut());
    EXPECT_EQ(formatOf(d, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(d, "down").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(d, "marked").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatOf(d, "big").fontPointSize(), 16);
    EXPECT_EQ(formatOf(d, "big").fontWeight(), QFont::Bold);

    // \plain returns to the default font (\deff0) at 12 points.
    const QTextCharFormat reset = formatOf(d, "reset");
    EXPECT_EQ(reset.fontWeight(), QFont::Normal);
    EXPECT_EQ(reset.fontPointSize(), 12);
    EXPECT_EQ(reset.fontFamilies().toStringList(), QStringList{"Calibri"});

    // After \pard\plain, \f1 selects Times New Roman, \fs20 gives 10 pt, and \cb1 sets the red
    // background.
    const QTextCharFormat last = formatOf(d, "last");
    EXPECT_EQ(last.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(last.fontPointSize(), 10);
    EXPECT_EQ(last.background().color(), QColor(255, 0, 0));
}

TEST(RtfReader, ParagraphFormatsLastUntilPard) {
    // \sl360\slmult1 is 360/240 of single spacing, that is 150% proportional height. A negative
    // \sl with \slmult0 gives a fixed height, and \sl400 alone gives a minimum height.
    const auto document = read(
        "{\\rtf1\\pard\\qc\\li1440\\ri720\\fi-360\\sb120\\sa240\\sl360\\slmult1 centred\\par "
        "still\\par\\pard\\qr\\sl-300\\slmult0 right\\par\\pard\\qj\\sl400 justified\\par"
        "\\pard plain}");
    const QTextDocument& d = *document;

    const QTextBlockFormat centred = blockOf(d, "centred").blockFormat();
    EXPECT_EQ(centred.alignment(), Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(centred.leftMargin(), pixelsFromTwips(1440));
    EXPECT_DOUBLE_EQ(centred.rightMargin(), pixelsFromTwips(720));
    EXPECT_DOUBLE_EQ(centred.textIndent(), pixelsFromTwips(-360));
    EXPECT_DOUBLE_EQ(centred.topMargin(), pixelsFromTwips(120));
    EXPECT_DOUBLE_EQ(centred.bottomMargin(), pixelsFromTwips(240));
    EXPECT_EQ(centred.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(centred.lineHeight(), 150);
    // \par keeps the paragraph format, so "still" matches "centred" until the next \pard.
    EXPECT_EQ(blockOf(d, "still").blockFormat(), centred);

    const QTextBlockFormat right = blockOf(d, "right").blockFormat();
    EXPECT_EQ(right.alignment(), Qt::AlignRight);
    // \pard clears the left indent set by \li1440.
    EXPECT_EQ(right.leftMargin(), 0);
    EXPECT_EQ(right.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(right.lineHeight(), pixelsFromTwips(300));

    const QTextBlockFormat justified = blockOf(d, "justified").blockFormat();
    EXPECT_EQ(justified.alignment(), Qt::AlignJustify);
    EXPECT_EQ(justified.lineHeightType(), QTextBlockFormat::MinimumHeight);
    EXPECT_EQ(blockOf(d, "plain").blockFormat().alignment(), Qt::AlignLeft);
}

TEST(RtfReader, ListsOfBothKindsBecomeTextLists) {
    // Bullets as a small editor writes them (\pntext and \pn), then a numbered list with its
    // list table as a word processor writes it, interrupted by a paragraph and continued.
    const auto document = read(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1"
        "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}{\\listlevel\\levelnfc4"
        "{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}\\fi-360\\li1440}{\\listname ;}"
        "\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
        "\\fi-360\\li720 apple\\par{\\pntext\\f1\\'b7\\tab}pear\\par\\pard between\\par"
        "{\\listtext 1.\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720 first\\par"
        "{\\listtext a.\\tab}\\pard\\ls1\\ilvl1\\fi-360\\li1440 nested\\par"
        "\\pard interrupted\\par{\\listtext 2.\\tab}\\pard\\ls1\\fi-360\\li720 second\\par}");
    const QTextDocument& d = *document;
    // The \pntext and \listtext groups only show the marker text, so they are absent from the
    // plain text.
    EXPECT_EQ(plainText(d), "apple\npear\nbetween\nfirst\nnested\ninterrupted\nsecond");

    QTextList* bullets = blockOf(d, "apple").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(blockOf(d, "pear").textList(), bullets);
    // \pard with no \pn or \ls ends the bullet list.
    EXPECT_EQ(blockOf(d, "between").textList(), nullptr);
    // The hanging bullet and the list's own indent are not added to the paragraph's margin.
    EXPECT_DOUBLE_EQ(blockOf(d, "apple").blockFormat().leftMargin(),
                     pixelsFromTwips(720) - kListIndentPixels);
    // The hanging first-line indent \fi-360 is not carried into the block's text indent.
    EXPECT_EQ(blockOf(d, "apple").blockFormat().textIndent(), 0);

    QTextList* numbers = blockOf(d, "first").textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(blockOf(d, "second").textList(), numbers);
    // itemNumber is zero-based. "second" is item 1 because "interrupted" and "nested" are not
    // members of this list.
    EXPECT_EQ(numbers->itemNumber(blockOf(d, "second")), 1);
    QTextList* nested = blockOf(d, "nested").textList();
    ASSERT_NE(nested, nullptr);
    // Level 1 of list 7, with \levelnfc4, becomes a separate lower-alpha list one indent deeper.
    EXPECT_EQ(nested->format().style(), QTextListFormat::ListLowerAlpha);
    EXPECT_EQ(nested->format().indent(), 2);
}

TEST(RtfReader, TablesOfBothRowLayouts) {
    // Row properties before the cells (older writers), then repeated after them before \row
    // (newer ones), a cell of two paragraphs and a paragraph after the table.
    const auto document = read(
        "{\\rtf1 before\\par"
        "\\trowd\\trgaph108\\cellx1440\\cellx4320\\pard\\intbl a1\\cell\\pard\\intbl b1\\cell"
        "\\row\\pard\\intbl a2\\cell\\pard\\intbl\\qc b2 first\\par\\pard\\intbl b2 second\\cell"
        "\\trowd\\trgaph108\\cellx1440\\cellx4320\\row\\pard after\\par}");
    const QTextDocument& d = *document;
    EXPECT_TRUE(blockOf(d, "before").isValid());
    EXPECT_TRUE(blockOf(d, "after").isValid());

    // The const_cast only supplies the non-const document a QTextCursor is built on; the cursor is
    // used only to look.
    QTextCursor inTable(const_cast<QTextDocument*>(&d));
    inTable.setPosition(blockOf(d, "a1").position());
    QTextTable* table = inTable.currentTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    // The second row has no \trowd before its cells but still joins the same two-column table.
    ASSERT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "b1");
    EXPECT_EQ(table->cellAt(1, 0).firstCursorPosition().block().text(), "a2");
    // Cell b2 holds two paragraphs: \par inside a cell starts a new paragraph in that cell, and
    // \cell ends it.
    const QTextTableCell b2 = table->cellAt(1, 1);
    EXPECT_EQ(b2.firstCursorPosition().block().text(), "b2 first");
    EXPECT_EQ(b2.firstCursorPosition().block().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(b2.lastCursorPosition().block().text(), "b2 second");
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), pixelsFromTwips(1440));
    // Each \cellx is a cell's right edge, so the second width is 4320 − 1440 = 2880 twips.
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), pixelsFromTwips(2880));
    QTextCursor afterTable(const_cast<QTextDocument*>(&d));
    afterTable.setPosition(blockOf(d, "after").position());
    EXPECT_EQ(afterTable.currentTable(), nullptr);
}

}  // namespace
}  // namespace orvane::richtext::test
