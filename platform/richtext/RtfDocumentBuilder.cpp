// RtfDocumentBuilder.cpp: parsed RTF content into a QTextDocument.
#include "platform/richtext/RtfDocumentBuilder_p.h"

#include "platform/richtext/RtfUnits.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <utility>

namespace orvane::richtext {

namespace {

// The builder walks the document with one cursor while items are added. lists_ lets a later
// paragraph join a QTextList created by an earlier one, even when other blocks lie between them.
class Builder {
public:
    explicit Builder(QTextDocument& document) : document_(document), cursor_(&document) {}

    // Items are added in their parsed order. An item that is not a paragraph is a table, because
    // RtfItem has only those two alternatives.
    void build(const RtfContent& content) {
        for (const RtfItem& item : content.items) {
            if (const auto* paragraph = std::get_if<RtfParagraph>(&item)) addParagraph(*paragraph);
            else addTable(std::get<RtfTable>(item));
        }
    }

private:
    // The paragraph goes into the cursor's block when that block is still unused (the first
    // block of the document or of a cell, the block after a table), else into a new one.
    void addParagraph(const RtfParagraph& paragraph) {
        // Filling the unused block avoids an empty first line. insertBlock would otherwise leave
        // the initial, cell or after-table block empty above the paragraph.
        if (blockUnused_) cursor_.setBlockFormat(paragraph.format);
        else cursor_.insertBlock(paragraph.format, QTextCharFormat());
        blockUnused_ = false;
        for (const RtfRun& run : paragraph.runs) cursor_.insertText(run.text, run.format);
        // The block's own character format takes the first run's format. An empty paragraph keeps
        // the default format.
        if (!paragraph.runs.empty()) cursor_.setBlockCharFormat(paragraph.runs.front().format);
        if (paragraph.list.key == 0) return;
        const int level = paragraph.list.format.indent();
        // The key pairs the list key with the indent, which is the level plus one. Each level of
        // one list is therefore its own QTextList, so numbering at level 2 does not continue the
        // numbering at level 1.
        const auto key = std::pair(paragraph.list.key, level);
        const auto found = lists_.find(key);
        // A list is reused only when its style matches. A disc item under key (3,1) followed by a
        // decimal item under (3,1) starts a new list, and that list replaces the old one in the
        // map.
        if (found != lists_.end() &&
            found->second->format().style() == paragraph.list.format.style()) {
            found->second->add(cursor_.block());
        } else {
            lists_[key] = cursor_.createList(paragraph.list.format);
        }
    }

    void addTable(const RtfTable& table) {
        // columns is the largest cell count of any row. widest is the row with the most \cellx
        // edges, and the first such row wins a tie because the comparison is strict.
        std::size_t columns = 0;
        const RtfRow* widest = nullptr;
        for (const RtfRow& row : table.rows) {
            columns = std::max(columns, row.cells.size());
            if (!widest || row.cellRightEdges.size() > widest->cellRightEdges.size()) widest = &row;
        }
        QTextTableFormat format;
        // Fixed widths are used only when the edge count equals the column count. Edges 1440 and
        // 2880 give two columns of 1440 twips each, converted to pixels. An edge not beyond the
        // one before it empties the list, and Qt then sizes the columns itself.
        if (widest && widest->cellRightEdges.size() == columns) {
            QList<QTextLength> widths;
            int left = 0;
            for (const int right : widest->cellRightEdges) {
                if (right <= left) {
                    widths.clear();
                    break;
                }
                widths.append(QTextLength(QTextLength::FixedLength, pixelsFromTwips(right - left)));
                left = right;
            }
            format.setColumnWidthConstraints(widths);
        }
        // Qt keeps a block before every table: the table follows the cursor's block.
        QTextTable* inserted = cursor_.insertTable(static_cast<int>(table.rows.size()),
                                                   static_cast<int>(columns), format);
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const RtfRow& row = table.rows[r];
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                // Each new cell starts with one empty block, so the cell's first paragraph fills
                // it instead of adding a second block.
                cursor_ = inserted->cellAt(static_cast<int>(r), static_cast<int>(c))
                              .firstCursorPosition();
                blockUnused_ = true;
                for (const RtfParagraph& paragraph : row.cells[c].paragraphs)
                    addParagraph(paragraph);
            }
        }
        // Qt keeps a block after every table; the next paragraph goes there.
        cursor_ = QTextCursor(&document_);
        cursor_.movePosition(QTextCursor::End);
        blockUnused_ = true;
    }

    // The builder keeps only a reference, so the document must outlive it.
    QTextDocument& document_;
    QTextCursor cursor_;
    bool blockUnused_ = true;
    // The QTextList pointers belong to the document. The map only finds them again by (list key,
    // indent).
    std::map<std::pair<int, int>, QTextList*> lists_;
};

}  // namespace

void buildDocument(const RtfContent& content, QTextDocument& document) {
    // The document is cleared first, so the content replaces what was there instead of adding to
    // it.
    document.clear();
    Builder(document).build(content);
}

}  // namespace orvane::richtext
