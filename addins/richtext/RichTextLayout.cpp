// RichTextLayout.cpp: laying a document out at 96 dpi, finding where a height ends, and
// drawing the laid-out lines run by run on a Canvas.
#include "addins/richtext/RichTextLayout.h"

#include "engine/core/drawing/DrawingMath.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orvane {
namespace {

// The device documents are laid out for: a 96-dpi image, as design units are screen pixels.
QPaintDevice* layoutDevice() {
    // Built once, on first use, and never freed; every layout shares it. 96 / 0.0254 is about
    // 3779.5 dots per metre, rounded to 3780, which gives the 96-dpi resolution the text is
    // measured at.
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32);
        image->setDotsPerMeterX(static_cast<int>(std::lround(96 / 0.0254)));
        image->setDotsPerMeterY(static_cast<int>(std::lround(96 / 0.0254)));
        return image;
    }();
    return device;
}

// The alpha channel is dropped; the canvas colour has only red, green and blue.
canvas::Color colorOf(const QColor& color) {
    return canvas::rgb(static_cast<std::uint8_t>(color.red()),
                       static_cast<std::uint8_t>(color.green()),
                       static_cast<std::uint8_t>(color.blue()));
}

// The canvas font of a run: the family, and the character height of its point size scaled.
canvas::Font canvasFontOf(const QTextCharFormat& format, double scaleY) {
    const QFont font = format.font();
    canvas::Font result;
    result.name = font.family().toStdString();
    // A font sized in pixels has no point size (-1) and is treated as 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    // Points become 96-dpi pixels, are scaled, and are negated as a character height; for example
    // 12 points at scaleY 2 gives 12 * 96 / 72 * 2 = 32, so -32. The minimum of 1 keeps a tiny
    // scale from giving height 0.
    result.height = -std::max(1, RoundToInt(points * 96.0 / 72.0 * scaleY));
    result.size = RoundToInt(points);
    result.style = static_cast<std::uint16_t>((font.italic() ? canvas::kFontItalic : 0) |
                                              (font.bold() ? canvas::kFontBold : 0) |
                                              (font.underline() ? canvas::kFontUnderline : 0) |
                                              (font.strikeOut() ? canvas::kFontStrikeOut : 0));
    const QBrush foreground = format.foreground();
    // A run with no foreground brush draws in black.
    result.color =
        foreground.style() == Qt::NoBrush ? canvas::kColorBlack : colorOf(foreground.color());
    return result;
}

// The marker of a list item: its number text, or a bullet for the bullet styles.
std::string markerOf(const QTextList& list, const QTextBlock& block) {
    // The three bullet styles get fixed characters; any other style uses Qt's item text for the
    // block, such as its number.
    switch (list.format().style()) {
    case QTextListFormat::ListDisc: return "\u2022";
    case QTextListFormat::ListCircle: return "\u25E6";
    case QTextListFormat::ListSquare: return "\u25AA";
    default: return list.itemText(block).toStdString();
    }
}

}  // namespace

// Changes the caller's document: the 96-dpi device makes measurements match the engine's, a zero
// margin puts the first block at y = 0, and a width below 1 is raised to 1.
RichTextLayout::RichTextLayout(QTextDocument& document, double width) : document_(document) {
    document_.documentLayout()->setPaintDevice(layoutDevice());
    document_.setDocumentMargin(0);
    document_.setTextWidth(std::max(1.0, width));
}

double RichTextLayout::Height() const {
    return document_.documentLayout()->documentSize().height();
}

// characterCount counts the final paragraph mark, so one is subtracted; an empty count is clamped
// to 0.
int RichTextLayout::EndPosition() const { return std::max(0, document_.characterCount() - 1); }

// Walks the lines in document order and returns the first whose bottom passes `height`. For
// example, with 20-pixel lines at tops 0, 20 and 40 and a height of 50, the third line ends at 60,
// so the result is its first position and a top of 40. Blocks with no layout are skipped, and with
// `takeOneLine` only the very first line is exempt.
RichTextLayout::Fit RichTextLayout::FitIn(double height, bool takeOneLine) const {
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    bool firstLine = true;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (lines == nullptr) continue;
        const QRectF bounds = layout->blockBoundingRect(block);
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = bounds.top() + line.y();
            if (top + line.height() > height && !(firstLine && takeOneLine))
                return {block.position() + line.textStart(), top};
            firstLine = false;
        }
    }
    return {EndPosition(), Height()};
}

void RichTextLayout::Draw(canvas::Canvas& canvas, canvas::Point origin, double scaleX,
                          double scaleY) const {
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    // Layout pixels are scaled, rounded, and added to the origin with saturation, so a far-off
    // position clamps instead of overflowing.
    const auto x = [&](double pixels) {
        return AddSaturated(origin.x, RoundToInt(pixels * scaleX));
    };
    const auto y = [&](double pixels) {
        return AddSaturated(origin.y, RoundToInt(pixels * scaleY));
    };
    // The canvas state is saved and restored around the fonts, brush and background mode set here;
    // transparent text keeps the glyphs from painting over run backgrounds.
    canvas.save();
    canvas.setBackgroundMode(canvas::BackgroundMode::Transparent);
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (lines == nullptr || lines->lineCount() == 0) continue;
        const QRectF bounds = layout->blockBoundingRect(block);
        // The list marker is placed left of the first line, separated from it by half a line
        // height. Its top is chosen so that its baseline meets the first line's baseline, whatever
        // the marker font's ascent.
        if (const QTextList* list = block.textList()) {
            const QTextLine first = lines->lineAt(0);
            const QTextCharFormat format = block.charFormat();
            const QFontMetricsF metrics(format.font(), layoutDevice());
            const std::string marker = markerOf(*list, block);
            canvas.setFont(canvasFontOf(format, scaleY));
            const double markerWidth = metrics.horizontalAdvance(QString::fromStdString(marker));
            const double left = bounds.left() + first.x() - markerWidth - metrics.height() * 0.5;
            canvas.textOut(
                {x(left), y(bounds.top() + first.y() + first.ascent() - metrics.ascent())}, marker);
        }
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const double baseline = bounds.top() + line.y() + line.ascent();
            // Fragments hold document positions, so the block's position is subtracted before each
            // fragment is clipped to the line's range; a fragment that lies wholly outside the
            // line is skipped.
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int start = std::max(lineStart, fragment.position() - block.position());
                const int end =
                    std::min(lineEnd, fragment.position() - block.position() + fragment.length());
                if (start >= end) continue;
                const QTextCharFormat format = fragment.charFormat();
                QString text = block.text().mid(start, end - start);
                // Line and paragraph separators and tabs draw nothing of their own.
                for (QChar& c : text)
                    if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\t' ||
                        c == QChar::Nbsp)
                        c = u' ';
                const QFontMetricsF metrics(format.font(), layoutDevice());
                // The run's edges come from the laid-out line itself, so alignment and line breaks
                // match what Qt measured.
                const double left = bounds.left() + line.cursorToX(start);
                const double right = bounds.left() + line.cursorToX(end);
                // Each run's top is the shared baseline minus its own ascent, so runs of different
                // sizes stand on one baseline.
                const double top = baseline - metrics.ascent();
                // A run's background fills the full line height, not only the run font's height.
                if (format.background().style() != Qt::NoBrush) {
                    canvas.setBrush(canvas::Brush{colorOf(format.background().color()),
                                                  canvas::BrushStyle::Solid});
                    canvas.fillRect(canvas::Rect{x(left), y(bounds.top() + line.y()), x(right),
                                                 y(bounds.top() + line.y() + line.height())});
                }
                // One advance per code point, from the layout's own positions.
                std::vector<std::int32_t> advances;
                double previous = left;
                // Each edge is rounded on its own and advances are taken as differences, so
                // rounding never builds up along the line. For example, edges at 10.4 and 20.6 at
                // scale 1 become 10 and 21, an advance of 11. A surrogate pair gets one advance
                // that spans both halves, and its low half is skipped.
                for (int k = start; k < end; ++k) {
                    if (text[k - start].isLowSurrogate()) continue;
                    const int next =
                        k + 1 < end && text[k + 1 - start].isLowSurrogate() ? k + 2 : k + 1;
                    const double edge = bounds.left() + line.cursorToX(next);
                    advances.push_back(x(edge) - x(previous));
                    previous = edge;
                }
                canvas.setFont(canvasFontOf(format, scaleY));
                canvas.textOutWithAdvances({x(left), y(top)}, text.toStdString(), advances);
            }
        }
    }
    canvas.restore();
}

}  // namespace orvane
