// RtfContent_p.h: what the RTF parser makes of a text before it becomes a document: paragraphs
// with their runs of formatted text, list membership, and tables of cells of paragraphs.
// Formats are Qt's already; the document builder only arranges them.
#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextTableFormat>

#include <variant>
#include <vector>

namespace orvane::richtext {

struct RtfRun {
    QString text;
    QTextCharFormat format;
};

// Paragraphs of one list share `key`; 0 means the paragraph is not in a list.
struct RtfListMembership {
    int key = 0;
    QTextListFormat format;
};

struct RtfParagraph {
    QTextBlockFormat format;
    RtfListMembership list;
    std::vector<RtfRun> runs;
};

struct RtfCell {
    std::vector<RtfParagraph> paragraphs;
};

struct RtfRow {
    std::vector<RtfCell> cells;
    std::vector<int> cellRightEdges;  // \cellxN of the row, in twips
};

struct RtfTable {
    std::vector<RtfRow> rows;
};

using RtfItem = std::variant<RtfParagraph, RtfTable>;

struct RtfContent {
    std::vector<RtfItem> items;
};

}  // namespace orvane::richtext
