// TDrawPanel.cpp: the schematic drawing of the cross-tab editor's preview.
#include "addins/crosstab/TDrawPanel.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvane {
namespace {

constexpr int kMinimumColumnWidth = 40;
constexpr int kSampleDataLines = 2;  // data rows and data columns drawn as samples

// What one row or column of the schematic stands for.
struct Track {
    enum Kind { Data, Subtotal, GrandTotal } kind;
    int level = 0;  // the field of a subtotal
};

// Two sample tracks, a subtotal track for each field with subtotals except the innermost one
// (its groups hold a single key each), innermost first, and the grand total.
std::vector<Track> tracksOf(const std::vector<std::string>& fields) {
    std::vector<Track> tracks(kSampleDataLines, Track{Track::Data, 0});
    for (int level = static_cast<int>(fields.size()) - 2; level >= 0; --level)
        if (HasSubtotals(fields[static_cast<std::size_t>(level)]))
            tracks.push_back({Track::Subtotal, level});
    tracks.push_back({Track::GrandTotal, 0});
    return tracks;
}

QString totalCaption(const std::vector<std::string>& fields, int level) {
    return QStringLiteral("\u03A3 ") +
           QString::fromStdString(RowFieldName(fields[static_cast<std::size_t>(level)]));
}

QString cellCaption(const std::string& field) {
    const CellField cell = SplitCellField(field);
    const CellFunction function = FunctionOfSuffix(cell.Suffix);
    const QString name = QString::fromStdString(cell.Name);
    if (function == CellFunction::None) return name;
    const auto& captions = CellFunctionCaptions();
    return QString::fromStdString(captions[static_cast<std::size_t>(function)]) + "(" + name + ")";
}

QColor fillOf(Track::Kind kind) {
    switch (kind) {
    case Track::Subtotal: return QColor::fromRgb(kSchematicSubtotalColor);
    case Track::GrandTotal: return QColor::fromRgb(kSchematicGrandTotalColor);
    case Track::Data: break;
    }
    return Qt::white;
}

// The darker of two fills, so a total column crossing a total row shows the grand total.
QColor darker(const QColor& a, const QColor& b) { return a.lightness() <= b.lightness() ? a : b; }

void drawCell(QPainter& painter, const QRect& cell, const QColor& fill, const QStringList& lines) {
    painter.fillRect(cell, fill);
    painter.setPen(Qt::darkGray);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    int top = cell.top() + 1;
    for (const QString& line : lines) {
        if (top + lineHeight > cell.bottom() + 2) break;
        const QRect lineRect(cell.left() + 3, top, cell.width() - 6, lineHeight);
        painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(line, Qt::ElideRight, lineRect.width()));
        top += lineHeight;
    }
}

}  // namespace

TDrawPanel::TDrawPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("TDrawPanel");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 140);
}

void TDrawPanel::SetSettings(const CrossTabSettings& settings) {
    settings_ = settings;
    update();
}

void TDrawPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawCrossTabSchematic(painter, rect(), settings_);
}

void DrawCrossTabSchematic(QPainter& painter, const QRect& area, const CrossTabSettings& settings) {
    painter.fillRect(area, Qt::white);
    const std::vector<Track> rows = tracksOf(settings.Rows);
    const std::vector<Track> columns = tracksOf(settings.Columns);
    const int headerColumns = std::max<int>(1, static_cast<int>(settings.Rows.size()));
    const int headerRows = std::max<int>(1, static_cast<int>(settings.Columns.size()));
    const int lineHeight = painter.fontMetrics().height() + 2;
    // A data row holds a line per cell field, fewer when the rows would not fit otherwise.
    const int cellLines = std::max<int>(1, static_cast<int>(settings.Cells.size()));
    const int rowRoom = (area.height() - headerRows * lineHeight) / static_cast<int>(rows.size());
    const int dataHeight = std::max(lineHeight, std::min(cellLines * lineHeight, rowRoom));
    const int columnCount = headerColumns + static_cast<int>(columns.size());
    const int columnWidth = std::max(kMinimumColumnWidth, (area.width() - 1) / columnCount);

    QStringList captions;
    for (const std::string& cell : settings.Cells) captions << cellCaption(cell);
    const QColor headerFill = QColor::fromRgb(kSchematicHeaderColor);
    const auto columnLeft = [&](int column) { return area.left() + column * columnWidth; };

    // The corner: the row field names on its last row.
    for (int row = 0; row < headerRows; ++row)
        for (int column = 0; column < headerColumns; ++column) {
            QStringList text;
            if (row == headerRows - 1 && column < static_cast<int>(settings.Rows.size()))
                text << QString::fromStdString(
                    RowFieldName(settings.Rows[static_cast<std::size_t>(column)]));
            drawCell(
                painter,
                QRect(columnLeft(column), area.top() + row * lineHeight, columnWidth, lineHeight),
                headerFill, text);
        }

    // The column headers: a row per column field, the totals' captions on their field's row.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Track& track = columns[c];
        const int left = columnLeft(headerColumns + static_cast<int>(c));
        for (int row = 0; row < headerRows; ++row) {
            QStringList text;
            if (track.kind == Track::Data && row < static_cast<int>(settings.Columns.size()))
                text << QString::fromStdString(
                    RowFieldName(settings.Columns[static_cast<std::size_t>(row)]));
            else if (track.kind == Track::Subtotal && row == track.level)
                text << totalCaption(settings.Columns, track.level);
            else if (track.kind == Track::GrandTotal && row == 0) text << QStringLiteral("\u03A3");
            drawCell(painter, QRect(left, area.top() + row * lineHeight, columnWidth, lineHeight),
                     track.kind == Track::Data ? headerFill : fillOf(track.kind), text);
        }
    }

    // The data rows: row headers, then the cells with the cell captions.
    int top = area.top() + headerRows * lineHeight;
    for (const Track& row : rows) {
        for (int column = 0; column < headerColumns; ++column) {
            QStringList text;
            if (row.kind == Track::Subtotal && column == row.level)
                text << totalCaption(settings.Rows, row.level);
            else if (row.kind == Track::GrandTotal && column == 0) text << QStringLiteral("\u03A3");
            else if (row.kind == Track::Data && column < static_cast<int>(settings.Rows.size()))
                text << QStringLiteral("\u2026");
            drawCell(painter, QRect(columnLeft(column), top, columnWidth, dataHeight),
                     row.kind == Track::Data ? headerFill : fillOf(row.kind), text);
        }
        for (std::size_t c = 0; c < columns.size(); ++c)
            drawCell(painter,
                     QRect(columnLeft(headerColumns + static_cast<int>(c)), top, columnWidth,
                           dataHeight),
                     darker(fillOf(row.kind), fillOf(columns[c].kind)), captions);
        top += dataHeight;
    }
}

}  // namespace orvane
