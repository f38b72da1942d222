// RtfRoundTripTest.cpp: documents made with a QTextCursor, written as RTF and read back, give
// the same text, character formats, paragraph formats, lists and tables.
#include "RtfTestSupport.h"

#include "platform/richtext/RtfWriter.h"

#include <QFont>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::richtext::test {
namespace {

// Builds a character format with one font family, a point size, bold or normal weight, and italic
// on or off.
QTextCharFormat characters(const QString& family, double points, bool bold = false,
                           bool italic = false) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    return format;
}

// Builds a paragraph format with an alignment, left and right margins, and a first-line indent.
QTextBlockFormat paragraph(Qt::Alignment alignment, double left = 0, double right = 0,
                           double first = 0) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setLeftMargin(left);
    format.setRightMargin(right);
    format.setTextIndent(first);
    return format;
}

// A document with every attribute the codec carries; sizes in whole twips.
void fill(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextBlockFormat centred = paragraph(Qt::AlignHCenter, 48, 24, 12);
    centred.setTopMargin(6);
    centred.setBottomMargin(9);
    centred.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(centred);
    cursor.insertText("Title ", characters("DejaVu Serif", 18, true));
    QTextCharFormat underlined = characters("DejaVu Sans", 10.5, false, true);
    underlined.setFontUnderline(true);
    underlined.setForeground(QColor(200, 30, 40));
    // Braces, a backslash and a tab must be escaped by the writer and restored by the reader.
    cursor.insertText("under {braces} \\ and\ttab", underlined);
    QTextCharFormat struck = characters("DejaVu Sans", 10);
    struck.setFontStrikeOut(true);
    struck.setBackground(QColor(255, 255, 0));
    cursor.insertText(QString::fromUtf8("struck café"), struck);
    QTextCharFormat raised = characters("DejaVu Sans", 8);
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText("2", raised);

    QTextBlockFormat fixed = paragraph(Qt::AlignRight, 0, 72);
    fixed.setLineHeight(20, QTextBlockFormat::FixedHeight);
    cursor.insertBlock(fixed);
    // Cyrillic, CJK, an emoji beyond the BMP (a surrogate pair), a dash and curly quotes must
    // survive as escapes in pure-ASCII RTF.
    cursor.insertText(QString::fromUtf8("Привет, 世界 😀 — “€”"), characters("DejaVu Sans", 12));
    QTextBlockFormat justified = paragraph(Qt::AlignJustify, 0, 0, -24);
    justified.setLineHeight(18, QTextBlockFormat::MinimumHeight);
    cursor.insertBlock(justified);
    // U+2028 and U+00A0 are the characters the reader gives for \line and \~.
    cursor.insertText(QString::fromUtf8("line\u2028break and\u00a0space"),
                      characters("DejaVu Sans", 12));

    cursor.insertBlock(paragraph(Qt::AlignLeft));
    cursor.insertText("bullet one", characters("DejaVu Sans", 12));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    // createList makes the current block, "bullet one", the first item of a disc list at indent 1.
    QTextList* bulletList = cursor.createList(bullets);
    cursor.insertBlock(paragraph(Qt::AlignLeft, 24));
    cursor.insertText("bullet two", characters("DejaVu Sans", 12));
    QTextListFormat roman;
    roman.setStyle(QTextListFormat::ListUpperRoman);
    roman.setIndent(2);
    cursor.insertBlock(paragraph(Qt::AlignLeft));
    cursor.insertText("roman nested", characters("DejaVu Sans", 12));
    // "roman nested" becomes the only item of its own upper-roman list at indent 2.
    cursor.createList(roman);
    cursor.insertBlock(paragraph(Qt::AlignLeft));
    cursor.insertText("bullet three", characters("DejaVu Sans", 12));
    // "bullet three" rejoins the first list after the nested one, so the writer must continue that
    // list and its numbering.
    bulletList->add(cursor.block());
    // Each of these blocks gets its own list in one of the remaining styles.
    for (const auto style : {QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
                             QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
                             QTextListFormat::ListCircle, QTextListFormat::ListSquare}) {
        cursor.insertBlock(paragraph(Qt::AlignLeft));
        cursor.insertText(QString("style %1").arg(int(style)), characters("DejaVu Sans", 12));
        QTextListFormat list;
        list.setStyle(style);
        cursor.createList(list);
    }

    cursor.insertBlock(paragraph(Qt::AlignLeft));
    cursor.insertText("before the table", characters("DejaVu Sans", 12));
    QTextTableFormat tableFormat;
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 96),
                                           QTextLength(QTextLength::FixedLength, 144),
                                           QTextLength(QTextLength::FixedLength, 48)});
    // The 2×3 table is inserted after "before the table", with fixed widths of 96, 144 and 48.
    QTextTable* table = cursor.insertTable(2, 3, tableFormat);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
            // Each cell gets "rNcM"; row 0 is bold.
            cell.insertText(QString("r%1c%2").arg(row).arg(column),
                            characters("DejaVu Sans", 9, row == 0));
        }
    }
    QTextCursor twoLines = table->cellAt(1, 2).lastCursorPosition();
    // The last cell gets a second, right-aligned paragraph.
    twoLines.insertBlock(paragraph(Qt::AlignRight));
    twoLines.insertText(QString::fromUtf8("второй"), characters("DejaVu Sans", 9));
    // End is past the table, so this text goes into the block that follows it.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("after the table", characters("DejaVu Sans", 12));
}

// Compares each character attribute the codec carries, one expectation each, so a failure names
// the attribute.
void expectSameCharacters(const QTextCharFormat& a, const QTextCharFormat& b) {
    EXPECT_EQ(a.fontFamilies(), b.fontFamilies());
    EXPECT_EQ(a.fontPointSize(), b.fontPointSize());
    EXPECT_EQ(a.fontWeight(), b.fontWeight());
    EXPECT_EQ(a.fontItalic(), b.fontItalic());
    EXPECT_EQ(a.fontUnderline(), b.fontUnderline());
    EXPECT_EQ(a.fontStrikeOut(), b.fontStrikeOut());
    EXPECT_EQ(a.foreground(), b.foreground());
    EXPECT_EQ(a.background(), b.background());
    EXPECT_EQ(a.verticalAlignment(), b.verticalAlignment());
}

void expectSameParagraphs(const QTextBlockFormat& a, const QTextBlockFormat& b) {
    EXPECT_EQ(a.alignment(), b.alignment());
    // Lengths are compared within 0.05 instead of exactly, allowing for conversion between units.
    EXPECT_NEAR(a.leftMargin(), b.leftMargin(), 0.05);
    EXPECT_NEAR(a.rightMargin(), b.rightMargin(), 0.05);
    EXPECT_NEAR(a.textIndent(), b.textIndent(), 0.05);
    EXPECT_NEAR(a.topMargin(), b.topMargin(), 0.05);
    EXPECT_NEAR(a.bottomMargin(), b.bottomMargin(), 0.05);
    EXPECT_EQ(a.lineHeightType(), b.lineHeightType());
    EXPECT_NEAR(a.lineHeight(), b.lineHeight(), 0.05);
}

TEST(RtfRoundTrip, WrittenDocumentReadsBackTheSame) {
    QTextDocument original;
    fill(original);
    const std::string rtf = writeRtf(original);
    // Every byte must be printable ASCII or a line feed. All other characters, including CR and
    // tab, must reach the RTF as escapes.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) {
        return c > 0 && (c >= 0x20 || c == '\n');
    })) << "the RTF text is ASCII";
    const auto copy = read(rtf);

    EXPECT_EQ(plainText(*copy), plainText(original));
    ASSERT_EQ(copy->blockCount(), original.blockCount());
    // The blocks of both documents are walked in step; the equal block counts asserted above keep
    // b valid.
    for (QTextBlock a = original.begin(), b = copy->begin(); a.isValid();
         a = a.next(), b = b.next()) {
        SCOPED_TRACE(a.text().toStdString());
        ASSERT_EQ(a.text(), b.text());
        expectSameParagraphs(a.blockFormat(), b.blockFormat());
        // Block a is in a list exactly when block b is. When it is, style, indent and position in
        // the list must match.
        ASSERT_EQ(a.textList() == nullptr, b.textList() == nullptr);
        if (a.textList()) {
            EXPECT_EQ(a.textList()->format().style(), b.textList()->format().style());
            EXPECT_EQ(a.textList()->format().indent(), b.textList()->format().indent());
            EXPECT_EQ(a.textList()->itemNumber(a), b.textList()->itemNumber(b));
        }
        QTextCursor atA(&original), atB(copy.get());
        atA.setPosition(a.position());
        atB.setPosition(b.position());
        // Block a is inside a table exactly when block b is.
        ASSERT_EQ(atA.currentTable() == nullptr, atB.currentTable() == nullptr);
        // The fragments are walked in step, so text and formatting must split at the same places.
        for (auto i = a.begin(), j = b.begin(); !i.atEnd(); ++i, ++j) {
            ASSERT_FALSE(j.atEnd());
            EXPECT_EQ(i.fragment().text(), j.fragment().text());
            expectSameCharacters(i.fragment().charFormat(), j.fragment().charFormat());
        }
    }

    // Writing what was read gives the same RTF text again.
    EXPECT_EQ(writeRtf(*copy), rtf);
}

TEST(RtfRoundTrip, TableKeepsItsShape) {
    QTextDocument original;
    fill(original);
    const auto copy = read(writeRtf(original));
    QTextCursor cursor = copy->find("r0c0");
    QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // The middle width of 144 must come back exactly.
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 144);
    EXPECT_EQ(table->cellAt(1, 2).lastCursorPosition().block().text(), QString::fromUtf8("второй"));
}

TEST(RtfRoundTrip, DocumentStartingWithATableAndEmptyDocument) {
    QTextDocument startsWithTable;
    QTextCursor cursor(&startsWithTable);
    // The table is the document's first content; its cell (0, 1) gets the text "x".
    cursor.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText("x");
    const auto copy = read(writeRtf(startsWithTable));
    EXPECT_EQ(copy->blockCount(), startsWithTable.blockCount());
    // Rewriting the copy must give the same RTF as the original, so no empty paragraph is gained
    // or lost before the table.
    EXPECT_EQ(writeRtf(*copy), writeRtf(startsWithTable));

    QTextDocument empty;
    // An empty document must write RTF that reads back with no text.
    EXPECT_EQ(plainText(*read(writeRtf(empty))), "");
}

}  // namespace
}  // namespace orvane::richtext::test
