// RtfWriter.cpp: a QTextDocument as RTF text.
#include "platform/richtext/RtfWriter.h"

#include "platform/richtext/RtfUnits.h"
#include "platform/text/CodePage.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvane::richtext {

namespace {

// The header declares \ansicpg1252. Every non-ASCII character this code page can hold is therefore
// written as one \'hh byte of it.
constexpr text::CodePage kWrittenCodePage = 1252;

// The characters of the written code page and their bytes (0x80 to 0xFF).
const std::unordered_map<char16_t, std::uint8_t>& codePageBytes() {
    static const std::unordered_map<char16_t, std::uint8_t> bytes = [] {
        std::unordered_map<char16_t, std::uint8_t> map;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QString decoded = QString::fromUtf8(text::decodeFromCodePage(
                std::string(1, static_cast<char>(byte)), kWrittenCodePage));
            if (decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter)
                map.emplace(decoded[0].unicode(), static_cast<std::uint8_t>(byte));
        }
        return map;
    }();
    return bytes;
}

// Rounds to the nearest twip: 40 pixels is 40 * 1440 / 96 = 600 twips.
int twips(double pixels) { return static_cast<int>(std::lround(twipsFromPixels(pixels))); }

void appendEscaped(std::string& out, const QString& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        switch (unit) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        case u'\t': out += "\\tab "; continue;
        case 0x2028: out += "\\line "; continue;
        case 0x00A0: out += "\\~"; continue;
        case 0x00AD: out += "\\-"; continue;
        case 0x2011: out += "\\_"; continue;
        case 0xFFFC: continue;  // an object in the text (a picture): not written
        default: break;
        }
        // C0 controls other than tab, carriage return and line feed among them, have no written
        // form and are dropped.
        if (unit < 0x20) continue;
        if (unit < 0x80) {
            out += static_cast<char>(unit);
            continue;
        }
        const auto& bytes = codePageBytes();
        if (const auto found = bytes.find(unit); found != bytes.end()) {
            out += "\\'";
            out += kHex[found->second >> 4];
            out += kHex[found->second & 0xF];
            continue;
        }
        // \uN takes a signed 16-bit number; characters beyond the BMP go as their surrogates.
        out += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
    }
}

// Takes the first family of the format, treating an empty name as no family. Otherwise falls back
// to the document's default font.
QString familyOf(const QTextCharFormat& format, const QTextDocument& document) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
    return document.defaultFont().family();
}

// Returns nothing when the property is unset or its brush is NoBrush. Such a run writes no \cf or
// \highlight and adds no colour-table entry.
std::optional<QColor> colourOf(const QTextCharFormat& format, QTextFormat::Property property) {
    if (!format.hasProperty(property)) return {};
    const QBrush brush = format.brushProperty(property);
    if (brush.style() == Qt::NoBrush) return {};
    return brush.color();
}

// Used once per document. The font, colour and list tables are filled by collectTables and by the
// lookups made while the body is written.
class Writer {
public:
    explicit Writer(const QTextDocument& document) : document_(document) {}

    // The body goes into its own string first. writeRun still looks fonts and colours up through
    // fontIndex and colourIndex, so the tables are emitted only after every lookup has been made.
    std::string write() {
        collectTables();
        std::string body;
        writeFrame(body, document_.rootFrame());
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        writeFontTable(out);
        writeColourTable(out);
        writeListTables(out);
        out += body;
        out += "}\n";
        return out;
    }

private:
    // Fonts, colours and lists, in order of first use.
    void collectTables() {
        // Iterating from begin() with next() visits every block of the document, table cells
        // included. Indices therefore follow first appearance in reading order.
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (QTextList* list = block.textList(); list && !lists_.contains(list))
                lists_.insert(list, static_cast<int>(lists_.size()) + 1);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                fontIndex(familyOf(format, document_));
                for (const auto property :
                     {QTextFormat::ForegroundBrush, QTextFormat::BackgroundBrush})
                    if (const auto colour = colourOf(format, property)) colourIndex(*colour);
            }
        }
        // Guarantees an \f0 for the header's \deff0 even when the document has no fragments to
        // collect.
        if (fonts_.empty()) fontIndex(document_.defaultFont().family());
    }

    // A linear search keeps insertion order, and the position is the \fN number. A repeated family
    // returns its existing index: families A, B, A give 0, 1, 0.
    int fontIndex(const QString& family) {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == family) return static_cast<int>(i);
        fonts_.push_back(family);
        return static_cast<int>(fonts_.size()) - 1;
    }

    // Colour table index; entry 0 is the automatic colour.
    int colourIndex(const QColor& colour) {
        // Alpha is masked off, so colours that differ only in transparency share one entry.
        const QRgb rgb = colour.rgb() & 0xFFFFFF;
        for (std::size_t i = 0; i < colours_.size(); ++i)
            if (colours_[i] == rgb) return static_cast<int>(i) + 1;
        colours_.push_back(rgb);
        return static_cast<int>(colours_.size());
    }

    void writeFontTable(std::string& out) {
        out += "{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
            appendEscaped(out, fonts_[i]);
            out += ";}";
        }
        out += "}\n";
    }

    void writeColourTable(std::string& out) {
        // An empty vector means no colour was ever indexed, so no \cf or \highlight refers to a
        // table.
        if (colours_.empty()) return;
        out += "{\\colortbl;";
        for (const QRgb rgb : colours_)
            out += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) +
                   "\\blue" + std::to_string(qBlue(rgb)) + ";";
        out += "}\n";
    }

    // \'01 or \'02 at the start of \leveltext is its length. Bullets are one character with
    // \levelnfc23; a numbered level is the level-number placeholder \'0N followed by '.'. Each
    // level indents 720 twips per step with a 360-twip hanging first line: level 2 gives \li2160.
    static void writeLevel(std::string& out, QTextListFormat::Style style, int level) {
        out += "{\\listlevel";
        switch (style) {
        case QTextListFormat::ListDisc: out += "\\levelnfc23{\\leveltext\\'01\\u8226?;}"; break;
        case QTextListFormat::ListCircle: out += "\\levelnfc23{\\leveltext\\'01o;}"; break;
        case QTextListFormat::ListSquare: out += "\\levelnfc23{\\leveltext\\'01\\u9642?;}"; break;
        default: {
            int numberFormat = 0;
            // These are RTF \levelnfc codes; 0, decimal, is the default for every other numbered
            // style.
            if (style == QTextListFormat::ListUpperRoman) numberFormat = 1;
            if (style == QTextListFormat::ListLowerRoman) numberFormat = 2;
            if (style == QTextListFormat::ListUpperAlpha) numberFormat = 3;
            if (style == QTextListFormat::ListLowerAlpha) numberFormat = 4;
            out += "\\levelnfc" + std::to_string(numberFormat) +
                   "\\levelstartat1{\\leveltext\\'02\\'0" + std::to_string(level) +
                   ".;}{\\levelnumbers\\'01;}";
        }
        }
        out += "\\fi-360\\li" + std::to_string(720 * (level + 1)) + "}";
    }

    void writeListTables(std::string& out) {
        if (lists_.empty()) return;
        // lists_ is an unordered hash, so putting each list at its number minus 1 restores
        // first-use order.
        std::vector<QTextList*> ordered(static_cast<std::size_t>(lists_.size()));
        for (auto it = lists_.cbegin(); it != lists_.cend(); ++it)
            ordered[static_cast<std::size_t>(it.value()) - 1] = it.key();
        out += "{\\*\\listtable";
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            const QTextListFormat format = ordered[i]->format();
            out += "{\\list";
            // Writes as many levels as the list's indent, clamped to 1..9, all in the list's one
            // style. An indent of 3 gives levels 0 to 2.
            for (int level = 0; level < std::clamp(format.indent(), 1, 9); ++level)
                writeLevel(out, format.style(), level);
            out += "\\listid" + std::to_string(i + 1) + "}";
        }
        out += "}\n{\\*\\listoverridetable";
        // Each list gets one override with the same number, so \lsN in a paragraph refers to list
        // N.
        for (std::size_t i = 0; i < ordered.size(); ++i)
            out += "{\\listoverride\\listid" + std::to_string(i + 1) + "\\listoverridecount0\\ls" +
                   std::to_string(i + 1) + "}";
        out += "}\n";
    }

    // The blocks and tables of a frame, paragraphs separated by \par.
    void writeFrame(std::string& out, QTextFrame* frame) {
        // The iterators are gathered first so that a block can tell whether it is last and whether
        // a frame came just before it.
        std::vector<QTextFrame::iterator> items;
        for (auto it = frame->begin(); !it.atEnd(); ++it) items.push_back(it);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool last = i + 1 == items.size();
            if (QTextFrame* child = items[i].currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child)) writeTable(out, table);
                else writeFrame(out, child);
                continue;
            }
            const QTextBlock block = items[i].currentBlock();
            // Qt keeps an empty block after a table that ends the document; it is not text.
            if (last && i > 0 && items[i - 1].currentFrame() && block.length() <= 1) continue;
            writeParagraph(out, block, false);
            // \par goes only between items, so the final paragraph has none. A table ends with its
            // own \row and is followed by no \par.
            if (!last) out += "\\par\n";
        }
    }

    void writeTable(std::string& out, QTextTable* table) {
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        std::vector<int> rightEdges;
        int edge = 0;
        for (int column = 0; column < table->columns(); ++column) {
            // Fixed widths are used only when every column has a fixed constraint. Otherwise each
            // column gets an equal share of 9360 twips: four columns give edges 2340, 4680, 7020
            // and 9360.
            const bool fixed = widths.size() == table->columns() &&
                               widths[column].type() == QTextLength::FixedLength;
            // The minimum of 1 twip keeps each right edge strictly beyond the previous one.
            edge += fixed ? std::max(twips(widths[column].rawValue()), 1)
                          : 9360 / std::max(table->columns(), 1);
            rightEdges.push_back(edge);
        }
        for (int row = 0; row < table->rows(); ++row) {
            out += "\\trowd\\trgaph108";
            for (const int right : rightEdges) out += "\\cellx" + std::to_string(right);
            out += "\n";
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // For a position covered by a merged cell, cellAt returns the spanning cell, whose
                // origin differs. Such positions get an empty \cell so that each row keeps one
                // \cell per \cellx.
                if (cell.row() != row || cell.column() != column) {
                    out += "\\pard\\intbl\\cell\n";
                    continue;
                }
                // Every block of the cell, those of a table inside it included.
                std::vector<QTextBlock> blocks;
                // Blocks of a table nested in the cell lie between the cell's first and last
                // positions. They are written as plain \intbl paragraphs of this cell.
                const QTextBlock lastBlock = cell.lastCursorPosition().block();
                for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                    blocks.push_back(b);
                    if (b == lastBlock) break;
                }
                for (std::size_t i = 0; i < blocks.size(); ++i) {
                    writeParagraph(out, blocks[i], true);
                    // The cell's last block ends with \cell instead of \par.
                    out += i + 1 == blocks.size() ? "\\cell\n" : "\\par\n";
                }
            }
            out += "\\row\n";
        }
    }

    void writeParagraph(std::string& out, const QTextBlock& block, bool inTable) {
        const QTextBlockFormat format = block.blockFormat();
        out += "\\pard";
        if (inTable) out += "\\intbl";
        // Only the horizontal bits are tested, centre first. Anything not centre, right or justify
        // is written as \ql.
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter) out += "\\qc";
        else if (alignment & (Qt::AlignRight)) out += "\\qr";
        else if (alignment & Qt::AlignJustify) out += "\\qj";
        else out += "\\ql";
        double leftMargin = format.leftMargin();
        double textIndent = format.textIndent();
        QTextList* list = block.textList();
        if (list) {
            // In Qt, a list adds indent() * 40 pixels on top of the block's margin, while RTF's
            // \li includes it. An item with indent 1 and no margin gets 40 pixels, written as
            // \li600.
            leftMargin += list->format().indent() * kListIndentPixels;
            // With no first-line indent of its own, a list item gets -360 twips, so its bullet
            // hangs like the \fi-360 of the list levels.
            if (textIndent == 0) textIndent = -pixelsFromTwips(360);  // the hanging bullet
        }
        out += "\\li" + std::to_string(twips(leftMargin)) + "\\ri" +
               std::to_string(twips(format.rightMargin())) + "\\fi" +
               std::to_string(twips(textIndent)) + "\\sb" +
               std::to_string(twips(format.topMargin())) + "\\sa" +
               std::to_string(twips(format.bottomMargin()));
        const double height = format.lineHeight();
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // Qt gives a percentage, and RTF's multiple counts 240 as single spacing: 150% becomes
            // \sl360\slmult1.
            out += "\\sl" + std::to_string(std::lround(height * 240 / 100)) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            out += "\\sl" + std::to_string(twips(height)) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            // A negative \sl marks an exact line height.
            out += "\\sl-" + std::to_string(twips(height)) + "\\slmult0";
            break;
        // Single height and any other type write no \sl, leaving RTF's automatic spacing.
        default: break;
        }
        if (list)
            out += "\\ls" + std::to_string(lists_.value(list)) + "\\ilvl" +
                   std::to_string(std::clamp(list->format().indent(), 1, 9) - 1);
        out += "\n";
        for (auto it = block.begin(); !it.atEnd(); ++it) writeRun(out, it.fragment());
    }

    void writeRun(std::string& out, const QTextFragment& fragment) {
        const QTextCharFormat format = fragment.charFormat();
        out += "{\\f" + std::to_string(fontIndex(familyOf(format, document_)));
        double points = format.fontPointSize();
        // Falls back to the document font's size, then to 12 points when neither gives a point
        // size. \fs counts half-points: 10.5 points gives \fs21.
        if (points <= 0) points = document_.defaultFont().pointSizeF();
        if (points <= 0) points = 12;
        out += "\\fs" + std::to_string(std::lround(points * 2));
        // Weights heavier than Medium, from DemiBold up, are written as bold.
        if (format.fontWeight() > QFont::Medium) out += "\\b";
        if (format.fontItalic()) out += "\\i";
        if (format.fontUnderline()) out += "\\ul";
        if (format.fontStrikeOut()) out += "\\strike";
        if (const auto colour = colourOf(format, QTextFormat::ForegroundBrush))
            out += "\\cf" + std::to_string(colourIndex(*colour));
        if (const auto colour = colourOf(format, QTextFormat::BackgroundBrush))
            out += "\\highlight" + std::to_string(colourIndex(*colour));
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) out += "\\super";
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) out += "\\sub";
        // The space ends the last control word, so the first character of the text is not read as
        // part of it.
        out += " ";
        appendEscaped(out, fragment.text());
        out += "}";
    }

    const QTextDocument& document_;
    // Family names in \fN order.
    std::vector<QString> fonts_;
    // RGB values in \colortbl order, one below their \cf index.
    std::vector<QRgb> colours_;
    // Each list mapped to its 1-based \listid and \ls number.
    QHash<QTextList*, int> lists_;
};

}  // namespace

// A new Writer per call means no table carries over from one document to the next.
std::string writeRtf(const QTextDocument& document) { return Writer(document).write(); }

}  // namespace orvane::richtext
