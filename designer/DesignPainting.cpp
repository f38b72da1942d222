// DesignPainting.cpp: background and grid, margins, objects, handles, rubber band.
#include "designer/DesignPainting.h"

#include "designer/DesignGeometry.h"
#include "designer/DesignSelection.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"
#include "platform/canvas/QtCanvas.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>
#include <exception>
#include <optional>

namespace orvane {
namespace {

// Colours are engine colours, red in the lowest byte.
QColor toQColor(canvas::Color color) {
    // For example, 0x0000FF gives QColor(255, 0, 0), and 0xFF0000 gives QColor(0, 0, 255).
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

constexpr canvas::Color kMarginGrey = 0x808080;
constexpr canvas::Color kBandGrey = 0xA0A0A0;
constexpr canvas::Color kResizeAnchorHandle = 0x808000;
constexpr canvas::Color kRubberBandSilver = 0xC0C0C0;
constexpr canvas::Color kBandTitleFill = 0xE8E8E8;
constexpr canvas::Color kBandTitleText = 0x505050;
constexpr canvas::Color kMarkBlue = 0xC06000;
// Handles are drawn as squares centred on their point, from point − 2 to point + 2.
constexpr int kHandleSize = 5;
// Band titles use a font with a pixel size 3 less than this height.
constexpr int kBandTitleHeight = 13;

// The page's colour: white on report pages, the page's Color on dialog pages.
QColor pageColor(const TrgPage& page) {
    // Report pages, and every other type that is not ptDialog, are white.
    if (page.PageType != ptDialog) return Qt::white;
    const std::optional<std::uint32_t> color = canvas::resolveColor(page.Color);  // 0xFFRRGGBB
    // A colour that resolveColor cannot resolve falls back to white.
    return color ? QColor::fromRgb(*color) : QColor(Qt::white);
}

// One tile of the grid: a dot at its top-left pixel on the page's colour.
QBrush gridBrush(std::int32_t gridSize, const QColor& background) {
    // The tile is a gridSize square. Repeated from brush origin (0, 0), it puts a dot at every
    // multiple of the step: with step 8, at (0, 0), (8, 0), (0, 8) and so on.
    QImage tile(gridSize, gridSize, QImage::Format_RGB32);
    tile.fill(background);
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    return QBrush(tile);
}

void paintBackground(QPainter& painter, const QRect& area, const TrgPage& page,
                     const TrgDesignPaintOptions& options) {
    const std::int32_t step = options.GridSize;
    // A grid size of zero or less never reaches gridBrush, so no empty QImage is made.
    if (!options.GridShow || step <= 0) {
        painter.fillRect(area, pageColor(page));
        return;
    }
    // Anchoring the tiles at (0, 0) keeps the dots on the same multiples of the step, whatever
    // part of the page `area` covers.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(area, gridBrush(step, pageColor(page)));
}

void paintMargins(QPainter& painter, const TrgPage& page) {
    // Margins are drawn only on report pages, and only when UseMargins is non-zero.
    if (page.PageType != ptReport || page.UseMargins == 0) return;
    painter.setPen(QPen(toQColor(kMarginGrey), 1));
    painter.setBrush(Qt::NoBrush);
    // A QRect built from two points includes both, so the − 1 puts the outline on the last pixel
    // inside the usable area. For example, usable x from 20 to 560 gives an outline from 20 to
    // 559.
    painter.drawRect(QRect(QPoint(page.UsableLeft(), page.UsableTop()),
                           QPoint(page.UsableRight() - 1, page.UsableBottom() - 1)));
}

// With two or more columns, each column outlined, dotted, from just above the sheet to just
// below it.
void paintColumns(QPainter& painter, const TrgPage& page) {
    if (page.PageType != ptReport || page.ColumnCount < 2) return;
    const std::int64_t left = page.UsableLeft();
    const std::int64_t columns = page.ColumnCount;
    // The widths are computed in int64, so the product of gaps and columns cannot overflow. For
    // example, left 20, right 560, 3 columns and gap 10 give (540 − 20) / 3 = 173, with columns
    // starting at 20, 203 and 386.
    const std::int64_t width =
        (page.UsableRight() - left - (columns - 1) * page.ColumnGap) / columns;
    if (width <= 0) return;
    painter.setPen(QPen(toQColor(kMarginGrey), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (std::int64_t i = 0; i < columns; ++i) {
        const std::int64_t x = left + i * (width + page.ColumnGap);
        // A 1-pixel outline of a QRect spans its width plus one, so width − 1 keeps the outline
        // inside the column. Top −1 and a height of SheetHeight + 1 start the outline one pixel
        // above the sheet.
        painter.drawRect(QRect(int(x), -1, int(width) - 1, page.Metrics.SheetHeight + 1));
    }
}

QString bandTitle(const TrgView& band) {
    // Types above kBandNone have no name string, so the title is the band's Name alone.
    const std::string type =
        band.FrameTyp <= kBandNone
            ? resources::RgLocale().LoadStr(resources::kStrFirstBandTypeName + band.FrameTyp)
            : std::string();
    // Both parts present give "type: name". If only one is present, it stands alone; if neither
    // is, the title is empty.
    if (type.empty() || band.Name().empty()) return QString::fromStdString(type + band.Name());
    return QString::fromStdString(type + ": " + band.Name());
}

void paintBand(QPainter& painter, const TrgView& band, bool title) {
    const QRect r(band.Left, band.Top, band.Width, band.Height);
    // The white fill hides the grid dots and the page colour inside the band.
    painter.fillRect(r, Qt::white);
    painter.setPen(QPen(toQColor(kBandGrey), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel outline spans the rectangle's size plus one, so shrinking by one keeps the dashed
    // outline inside the band.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (!title) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kBandTitleHeight - 3);
    painter.setFont(font);
    const QString text = bandTitle(band);
    // The tab is the text's advance plus 8, which covers the 4 + 2 padding below. It is capped at
    // the band's width and never goes below 0.
    const int width =
        std::min(QFontMetrics(font).horizontalAdvance(text) + 8, std::max(band.Width, 0));
    // On a band lower than 13, the tab is only as high as the band.
    const QRect tab(band.Left, band.Top, width, std::min(kBandTitleHeight, band.Height));
    painter.fillRect(tab, toQColor(kBandTitleFill));
    painter.setPen(toQColor(kBandTitleText));
    painter.drawText(tab.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The script mark: a small page with text lines; the highlight mark: a small yellow marker.
void paintMarks(QPainter& painter, const TrgView& view) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!view.Script.empty()) {
        // The script mark covers Left + 1 … Left + 8 and Top + 1 … Top + 8. The highlight mark
        // sits below it from Top + 10, so both fit in the 10 x 20 area tested in paintObjects.
        const QRect mark(view.Left + 1, view.Top + 1, 8, 8);
        painter.fillRect(mark, Qt::white);
        painter.setPen(toQColor(kMarkBlue));
        painter.drawRect(mark.adjusted(0, 0, -1, -1));
        for (int y : {3, 5})
            painter.drawLine(mark.left() + 2, mark.top() + y, mark.right() - 2, mark.top() + y);
    }
    const auto* memo = dynamic_cast<const TrgMemoView*>(&view);
    if (memo != nullptr && !memo->HighlightCondition.empty()) {
        const QRect mark(view.Left + 1, view.Top + 10, 8, 8);
        painter.fillRect(mark, QColor(255, 230, 0));
        painter.setPen(QColor(128, 96, 0));
        painter.drawRect(mark.adjusted(0, 0, -1, -1));
    }
}

void paintObjects(QPainter& painter, const QRect& area, TrgPage& page, bool bandTitles) {
    // The canvas draws through the same painter. QRect's right() and bottom() are inclusive, hence
    // the + 1 on each.
    canvas::QtCanvas canvas(painter, canvas::CanvasKind::Screen,
                            {area.right() + 1, area.bottom() + 1}, 96, 96);
    for (int i = 0; i < page.Objects.Count(); ++i) {
        TrgView& view = page.Objects[i];
        // The bounds are grown by 10 on each side (width + 21 = 10 + 10 + 1), so anything an
        // object draws just outside itself is still repainted. normalized() handles negative
        // sizes.
        const QRect bounds(view.Left - 10, view.Top - 10, view.Width + 21, view.Height + 21);
        if (!bounds.normalized().intersects(area)) continue;
        // save and restore around each object keep any pen, brush or clip an object sets from
        // reaching the next one. They also apply when Draw throws.
        painter.save();
        try {
            if (view.ObjectKind == kObjectKindBand) paintBand(painter, view, bandTitles);
            else view.Draw(canvas);
        } catch (const std::exception&) {
            // The object is left out; the rest of the page still shows.
        }
        painter.restore();
    }
    // The marks are painted in a second pass, after every object, so a later object cannot cover
    // an earlier object's marks.
    painter.save();
    for (int i = 0; i < page.Objects.Count(); ++i) {
        const TrgView& view = page.Objects[i];
        if (QRect(view.Left, view.Top, 10, 20).intersects(area)) paintMarks(painter, view);
    }
    painter.restore();
}

// Inverts a rectangle's pixels against `color`: XOR with white inverts them, so that drawing
// the same again restores what was there.
void invert(QPainter& painter, const QRect& r, canvas::Color color) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(r, toQColor(color));
    painter.restore();
}

void paintHandles(QPainter& painter, const TrgDesignSelection& selection) {
    // Side handles are shown only when exactly one object is selected.
    const bool only = selection.Count() == 1;
    const TrgView* anchor = selection.ResizeAnchor();
    for (const TrgView* view : selection.Objects()) {
        for (const DesignHandlePosition& handle : HandlesOf(*view, only)) {
            // Only the resize anchor's bottom-right handle gets the other colour; all of its other
            // handles stay white.
            const bool anchorHandle = view == anchor && handle.Handle == DesignHandle::BottomRight;
            invert(painter,
                   QRect(handle.At.x - kHandleSize / 2, handle.At.y - kHandleSize / 2, kHandleSize,
                         kHandleSize),
                   // XOR with white turns white black; the anchor's handle turns it 0x808000.
                   anchorHandle ? kResizeAnchorHandle ^ canvas::kColorWhite : canvas::kColorWhite);
        }
    }
}

void paintRubberBand(QPainter& painter, const canvas::Rect& band) {
    // normalized() gives positive sizes for a drag up or to the left, and the QRect keeps both
    // corner points.
    const QRect r =
        QRect(QPoint(band.left, band.top), QPoint(band.right, band.bottom)).normalized();
    // Each pixel of the outline is inverted once. The bottom row is skipped when the band is 1
    // high, and the side columns leave out the top and bottom rows. A pixel inverted twice would
    // return to its original colour.
    invert(painter, QRect(r.left(), r.top(), r.width(), 1), kRubberBandSilver);
    if (r.height() > 1)
        invert(painter, QRect(r.left(), r.bottom(), r.width(), 1), kRubberBandSilver);
    if (r.height() > 2) {
        invert(painter, QRect(r.left(), r.top() + 1, 1, r.height() - 2), kRubberBandSilver);
        if (r.width() > 1)
            invert(painter, QRect(r.right(), r.top() + 1, 1, r.height() - 2), kRubberBandSilver);
    }
}

}  // namespace

// Painting the same rectangles again inverts them back, which erases the outlines. Where two
// outlines overlap, the shared pixels are inverted twice and show their original colour.
void PaintDragOutlines(QPainter& painter, const std::vector<canvas::Rect>& rects) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const canvas::Rect& r : rects) paintRubberBand(painter, r);
    painter.restore();
}

void PaintDesignPage(QPainter& painter, const QRect& area, TrgPage& page,
                     const TrgDesignSelection& selection, const TrgDesignPaintOptions& options) {
    painter.save();
    // Everything below, including the XOR inversions, stays inside `area`.
    painter.setClipRect(area);
    paintBackground(painter, area, page, options);
    paintMargins(painter, page);
    paintColumns(painter, page);
    paintObjects(painter, area, page, options.BandTitles);
    // Antialiasing is switched off for the inverted handles, rubber band and splitter line, which
    // are drawn after the objects and so lie on top of them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (options.ShowHandles) paintHandles(painter, selection);
    if (options.RubberBand) paintRubberBand(painter, *options.RubberBand);
    // The splitter line is inverted like the rubber band, as one filled rectangle of its own width
    // and height.
    if (const std::optional<canvas::Rect>& line = options.SplitterLine)
        invert(painter, QRect(line->left, line->top, line->width(), line->height()),
               kRubberBandSilver);
    painter.restore();
}

}  // namespace orvane
