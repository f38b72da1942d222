// DesignerIcons.cpp: the tool buttons' pictures, drawn on a 16 x 16 grid at two pixel ratios.
#include "designer/DesignerIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace orvane {
namespace {

// Every painter works in a 16 x 16 logical grid; render scales the pixmap by the ratio, so at
// ratio 2 the same drawing fills 32 x 32 device pixels.
constexpr int kSide = 16;
// Shared palette: kInk is the starting pen of every icon, kPaper the fill of sheets and white
// parts, kGrey the dotted or struck-through lines.
const QColor kInk(0x30, 0x30, 0x30);
const QColor kBlue(0x30, 0x60, 0xC0);
const QColor kPaper(Qt::white);
const QColor kGrey(0xA0, 0xA0, 0xA0);
const QColor kYellow(0xF0, 0xC8, 0x30);

using Painter = std::function<void(QPainter&)>;

// The device pixel ratio keeps painter coordinates in the 16-unit grid whatever the pixmap size;
// the transparent fill is needed because a new QPixmap's contents are undefined. Each painter
// starts with a 1-pixel kInk pen and QPainter's default empty brush, and whatever it sets lasts
// only for that pixmap.
QPixmap render(const Painter& paint, qreal ratio) {
    QPixmap picture(int(kSide * ratio), int(kSide * ratio));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1));
    paint(painter);
    return picture;
}

// A 16 and a 32 pixel version are added so QIcon can pick the sharper one on high-density screens;
// the painter therefore runs twice.
QIcon iconOf(const Painter& paint) {
    QIcon icon;
    icon.addPixmap(render(paint, 1));
    icon.addPixmap(render(paint, 2));
    return icon;
}

// With antialiasing on, coordinates ending in .5 put a 1-pixel line on pixel centres so it is
// drawn crisp rather than smeared over two pixels. The kPaper brush stays set for whatever the
// caller draws next.
void sheet(QPainter& p, QRectF r = {3.5, 1.5, 10, 13}) {
    p.setBrush(kPaper);
    p.drawRect(r);
}

// The text takes the colour of the current pen, which is why Help and Dictionary set a kPaper pen
// first; it is centred in the top 14 rows, leaving rows 14 and 15 empty.
void letter(QPainter& p, const QString& text, int weight = QFont::Bold, bool italic = false,
            bool underline = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.drawText(QRectF(0, 0, kSide, 14), Qt::AlignCenter, text);
}

// Text lines aligned left, right, centred or to both edges.
void lines(QPainter& p, int align) {
    const qreal widths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const qreal w = align == 3 ? 12 : widths[i];
        const qreal x = align == 0 || align == 3 ? 2 : align == 1 ? 14 - w : (16 - w) / 2;
        p.drawLine(QPointF(x, 3.5 + 3 * i), QPointF(x + w, 3.5 + 3 * i));
    }
}

// A framed square with the sides in `sides` (top, left, bottom, right bits 8, 4, 2, 1) dark.
void frame(QPainter& p, int sides) {
    // The dotted grey outline is drawn first so the 2-pixel dark sides cover it; the dark lines
    // run from 2 to 14, past the outline's corners, so adjacent sides meet without a gap. frame(p,
    // 15) darkens all four sides, frame(p, 0) none.
    p.setPen(QPen(kGrey, 1, Qt::DotLine));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(kInk, 2));
    if (sides & 8) p.drawLine(QPointF(2, 2.5), QPointF(14, 2.5));
    if (sides & 4) p.drawLine(QPointF(2.5, 2), QPointF(2.5, 14));
    if (sides & 2) p.drawLine(QPointF(2, 13.5), QPointF(14, 13.5));
    if (sides & 1) p.drawLine(QPointF(13.5, 2), QPointF(13.5, 14));
}

// Boxes of an alignment command: `rects` in a 16 x 16 grid, with a guide line.
void boxes(QPainter& p, std::initializer_list<QRectF> rects, QLineF guide) {
    // The guide is drawn after the boxes, in red, so it lies over them where they touch.
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.setPen(QPen(kBlue, 1));
    for (const QRectF& r : rects) p.drawRect(r);
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(guide);
}

// The curve and arrowhead mirror each other about x = 8: for back the stroke starts at (12, 12)
// and ends at the tip (4, 5), whose barbs go to (7.5, 2.5) and (7.5, 7.5); otherwise the tip is
// (12, 5) with barbs towards x = 8.5. The brush is cleared so the open curve is not filled.
void arrow(QPainter& p, bool back) {
    QPainterPath path;
    path.moveTo(back ? 12 : 4, 12);
    path.cubicTo(back ? 12 : 4, 5, back ? 8 : 8, 4, back ? 4 : 12, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 1.6));
    p.drawPath(path);
    const qreal tip = back ? 4 : 12;
    p.drawLine(QPointF(tip, 5), QPointF(back ? tip + 3.5 : tip - 3.5, 2.5));
    p.drawLine(QPointF(tip, 5), QPointF(back ? tip + 3.5 : tip - 3.5, 7.5));
}

// Two overlapping 8 x 8 squares, top-left and bottom-right; whichever is drawn last lies on top.
// For front the blue square is drawn last at bottom-right; otherwise the top-left square is drawn
// blue, then the grey one, then the blue one again so it covers the overlap.
void stacked(QPainter& p, bool front) {
    p.setBrush(front ? QColor(0xD0, 0xD0, 0xD0) : QColor(0xC8, 0xD8, 0xF0));
    p.drawRect(QRectF(1.5, 1.5, 8, 8));
    p.setBrush(front ? QColor(0xC8, 0xD8, 0xF0) : QColor(0xD0, 0xD0, 0xD0));
    if (front) p.drawRect(QRectF(6.5, 6.5, 8, 8));
    else {
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
        p.setBrush(QColor(0xC8, 0xD8, 0xF0));
        p.drawRect(QRectF(1.5, 1.5, 8, 8));
    }
}

// A 4 x 4 pattern of dots at 2, 6, 10 and 14 on both axes, shifted half a unit onto pixel centres.
void grid(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    for (int x = 2; x <= 14; x += 4)
        for (int y = 2; y <= 14; y += 4) p.drawPoint(QPointF(x + 0.5, y + 0.5));
}

// Each case returns a lambda with no captures, so the Painter can be copied and called any number
// of times; a value with no case reaches the empty painter at the end and gives a fully
// transparent icon.
Painter painterOf(TrgDesignerIcon icon) {
    using I = TrgDesignerIcon;
    switch (icon) {
    case I::New: return [](QPainter& p) { sheet(p); };
    case I::Open:
        return [](QPainter& p) {
            // A yellow box whose tab is drawn as two lines rising from its top-left corner.
            p.setBrush(kYellow);
            p.drawRect(QRectF(1.5, 4.5, 13, 9));
            p.drawLine(QPointF(1.5, 4.5), QPointF(4.5, 2.5));
            p.drawLine(QPointF(4.5, 2.5), QPointF(8.5, 2.5));
        };
    case I::Save:
        return [](QPainter& p) {
            // A blue square with two white rectangles drawn over it, one at the top and one at the
            // bottom.
            p.setBrush(kBlue);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.drawRect(QRectF(3.5, 9.5, 9, 5));
        };
    case I::Preview:
        return [](QPainter& p) {
            // The sheet is drawn first so the lens and the round-capped 2-pixel handle lie over
            // its lower right corner.
            sheet(p, {1.5, 1.5, 9, 12});
            p.setBrush(QColor(0xD8, 0xE8, 0xF8));
            p.drawEllipse(QRectF(6.5, 6.5, 6, 6));
            p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 12), QPointF(14.5, 14.5));
        };
    case I::Cut:
        return [](QPainter& p) {
            p.drawEllipse(QRectF(2.5, 10.5, 4, 4));
            p.drawEllipse(QRectF(9.5, 10.5, 4, 4));
            p.drawLine(QPointF(5.5, 10.5), QPointF(11, 1.5));
            p.drawLine(QPointF(10.5, 10.5), QPointF(5, 1.5));
        };
    case I::Copy:
        return [](QPainter& p) {
            // The second sheet is drawn after the first, so its white fill covers the first one's
            // lower right part.
            sheet(p, {1.5, 1.5, 8, 10});
            sheet(p, {6.5, 4.5, 8, 10});
        };
    case I::Paste:
        return [](QPainter& p) {
            p.setBrush(QColor(0xC0, 0x90, 0x50));
            p.drawRect(QRectF(1.5, 2.5, 10, 12));
            sheet(p, {6.5, 6.5, 8, 8});
        };
    case I::Undo: return [](QPainter& p) { arrow(p, true); };
    case I::Redo: return [](QPainter& p) { arrow(p, false); };
    case I::BringToFront: return [](QPainter& p) { stacked(p, true); };
    case I::SendToBack: return [](QPainter& p) { stacked(p, false); };
    case I::SelectAll:
        return [](QPainter& p) {
            // A dashed outer square, then a filled blue inner square drawn with a solid pen.
            p.setPen(QPen(kInk, 1, Qt::DashLine));
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setPen(QPen(kBlue, 1));
            p.setBrush(QColor(0xC8, 0xD8, 0xF0));
            p.drawRect(QRectF(4.5, 4.5, 7, 7));
        };
    case I::AddPage:
        return [](QPainter& p) {
            sheet(p);
            // The plus is drawn in 2-pixel green over the white sheet; RemovePage draws a red
            // cross the same way.
            p.setPen(QPen(QColor(0x20, 0xA0, 0x20), 2));
            p.drawLine(QPointF(8.5, 5), QPointF(8.5, 12));
            p.drawLine(QPointF(5, 8.5), QPointF(12, 8.5));
        };
    case I::RemovePage:
        return [](QPainter& p) {
            sheet(p);
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(QPointF(5.5, 5.5), QPointF(11.5, 11.5));
            p.drawLine(QPointF(11.5, 5.5), QPointF(5.5, 11.5));
        };
    case I::PageOptions:
        return [](QPainter& p) {
            sheet(p);
            p.setPen(QPen(kBlue, 1, Qt::DashLine));
            p.drawRect(QRectF(5.5, 4.5, 6, 8));
        };
    case I::AddDialogForm:
        return [](QPainter& p) {
            p.setBrush(QColor(0xE0, 0xE0, 0xE0));
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.setBrush(kBlue);
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            p.setBrush(kPaper);
            p.drawRect(QRectF(8.5, 9.5, 5, 3));
        };
    case I::Grid: return [](QPainter& p) { grid(p); };
    case I::GridAlign:
        return [](QPainter& p) {
            grid(p);
            p.setPen(QPen(kBlue, 1));
            p.setBrush(QColor(0xC8, 0xD8, 0xF0));
            p.drawRect(QRectF(6.5, 6.5, 8, 4));
        };
    case I::FitToGrid:
        return [](QPainter& p) {
            grid(p);
            p.setPen(QPen(kBlue, 1));
            p.drawRect(QRectF(2.5, 6.5, 12, 4));
        };
    case I::Help:
        return [](QPainter& p) {
            p.setBrush(kBlue);
            // The circle is filled without an outline; the pen is then set to kPaper only so
            // letter draws the "?" in white.
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(1, 1, 14, 14));
            p.setPen(kPaper);
            letter(p, QStringLiteral("?"));
        };
    case I::Exit:
        return [](QPainter& p) {
            p.setBrush(QColor(0xC0, 0x90, 0x50));
            p.drawRect(QRectF(3.5, 1.5, 9, 13));
            // A 2-pixel red line from x 5 to 15, crossing the right edge of the brown rectangle.
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(QPointF(5, 8), QPointF(15, 8));
        };
    case I::AlignLeft: return [](QPainter& p) { lines(p, 0); };
    case I::AlignRight: return [](QPainter& p) { lines(p, 1); };
    case I::AlignCenter: return [](QPainter& p) { lines(p, 2); };
    case I::AlignWidth: return [](QPainter& p) { lines(p, 3); };
    case I::Rotate90:
        return [](QPainter& p) {
            // Rotating about the centre needs the translate, rotate, translate order; -90 degrees
            // turns the text counter-clockwise so it reads from bottom to top.
            p.translate(8, 8);
            p.rotate(-90);
            p.translate(-8, -8);
            letter(p, QStringLiteral("ab"), QFont::Normal);
        };
    case I::VerticalCenter:
        return [](QPainter& p) {
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
        };
    case I::AlignTop:
        return [](QPainter& p) {
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(4, 4.5), QPointF(12, 4.5));
        };
    case I::AlignBottom:
        return [](QPainter& p) {
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(4, 11.5), QPointF(12, 11.5));
        };
    case I::Bold: return [](QPainter& p) { letter(p, QStringLiteral("B")); };
    case I::Italic: return [](QPainter& p) { letter(p, QStringLiteral("I"), QFont::Normal, true); };
    case I::Underline:
        return [](QPainter& p) { letter(p, QStringLiteral("U"), QFont::Normal, false, true); };
    case I::FontColor: return [](QPainter& p) { letter(p, QStringLiteral("A")); };
    case I::Highlight:
        return [](QPainter& p) {
            p.setBrush(kYellow);
            p.drawRect(QRectF(1.5, 3.5, 13, 9));
            letter(p, QStringLiteral("!"));
        };
    case I::FrameTop: return [](QPainter& p) { frame(p, 8); };
    case I::FrameLeft: return [](QPainter& p) { frame(p, 4); };
    case I::FrameBottom: return [](QPainter& p) { frame(p, 2); };
    case I::FrameRight: return [](QPainter& p) { frame(p, 1); };
    case I::FrameAll: return [](QPainter& p) { frame(p, 15); };
    case I::FrameNone: return [](QPainter& p) { frame(p, 0); };
    case I::FillColor:
        return [](QPainter& p) {
            p.setBrush(QColor(0xE0, 0xE0, 0xE0));
            p.drawRect(QRectF(3.5, 1.5, 9, 9));
        };
    case I::FrameColor:
        return [](QPainter& p) {
            // A 2-pixel pen on whole coordinates, so each side covers two full pixel rows or
            // columns.
            p.setPen(QPen(kInk, 2));
            p.drawRect(QRectF(3, 2, 10, 8));
        };
    case I::LineStyle:
        return [](QPainter& p) {
            // Solid, dashed and dotted lines in that order from the top, each set by replacing the
            // pen.
            p.drawLine(QPointF(1, 3.5), QPointF(15, 3.5));
            p.setPen(QPen(kInk, 1, Qt::DashLine));
            p.drawLine(QPointF(1, 8.5), QPointF(15, 8.5));
            p.setPen(QPen(kInk, 1, Qt::DotLine));
            p.drawLine(QPointF(1, 13.5), QPointF(15, 13.5));
        };
    case I::Select:
        return [](QPainter& p) {
            QPainterPath path;
            path.moveTo(4, 1);
            path.lineTo(4, 13);
            path.lineTo(7, 10);
            path.lineTo(9.5, 15);
            path.lineTo(11, 14);
            path.lineTo(8.5, 9.5);
            path.lineTo(12.5, 9.5);
            path.closeSubpath();
            // The closed seven-point outline is filled white so the default ink pen draws only its
            // edge.
            p.setBrush(kPaper);
            p.drawPath(path);
        };
    case I::Text:
        return [](QPainter& p) {
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            letter(p, QStringLiteral("A"), QFont::Normal);
        };
    case I::Band:
        return [](QPainter& p) {
            p.setBrush(QColor(0xE8, 0xE8, 0xE8));
            p.drawRect(QRectF(0.5, 2.5, 15, 5));
            p.drawRect(QRectF(0.5, 9.5, 15, 5));
        };
    case I::Picture:
        return [](QPainter& p) {
            p.setBrush(QColor(0xD8, 0xE8, 0xF8));
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            QPainterPath hills;
            // The hills path is closed back to (2, 13) and filled green over the pale blue
            // rectangle.
            hills.moveTo(2, 13);
            hills.lineTo(6, 7);
            hills.lineTo(9, 11);
            hills.lineTo(11, 9);
            hills.lineTo(14, 13);
            hills.closeSubpath();
            p.setBrush(QColor(0x40, 0x90, 0x40));
            p.drawPath(hills);
        };
    case I::SubReport:
        return [](QPainter& p) {
            sheet(p, {1.5, 1.5, 13, 13});
            p.setBrush(QColor(0xC8, 0xD8, 0xF0));
            p.drawRect(QRectF(5.5, 6.5, 7, 6));
        };
    case I::Line:
        return [](QPainter& p) {
            p.setPen(QPen(kInk, 1.5));
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
        };
    case I::AddIn:
        return [](QPainter& p) {
            p.setBrush(QColor(0xE0, 0xE0, 0xE0));
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            letter(p, QStringLiteral("+"));
        };
    case I::AlignLeftEdges:
        return [](QPainter& p) {
            // Both boxes start at x 3.5, and the guide at x 2.5 runs just left of their edges from
            // top to bottom.
            boxes(p, {{3.5, 2.5, 10, 4}, {3.5, 9.5, 6, 4}}, {2.5, 1, 2.5, 15});
        };
    case I::AlignHorizontalCenters:
        return [](QPainter& p) { boxes(p, {{2.5, 2.5, 11, 4}, {4.5, 9.5, 7, 4}}, {8, 1, 8, 15}); };
    case I::CenterHorizontally:
        return [](QPainter& p) { boxes(p, {{4.5, 5.5, 7, 5}}, {8, 1, 8, 15}); };
    case I::SpaceHorizontally:
        return [](QPainter& p) {
            // Three 3-wide boxes with equal 2-unit gaps (4.5 to 6.5 and 9.5 to 11.5), the guide
            // along the bottom row; SpaceVertically repeats this on the other axis.
            boxes(p, {{1.5, 5.5, 3, 5}, {6.5, 5.5, 3, 5}, {11.5, 5.5, 3, 5}}, {0, 14.5, 16, 14.5});
        };
    case I::AlignRightEdges:
        return [](QPainter& p) {
            boxes(p, {{2.5, 2.5, 10, 4}, {6.5, 9.5, 6, 4}}, {13.5, 1, 13.5, 15});
        };
    case I::AlignTops:
        return [](QPainter& p) {
            boxes(p, {{2.5, 3.5, 4, 10}, {9.5, 3.5, 4, 6}}, {1, 2.5, 15, 2.5});
        };
    case I::AlignVerticalCenters:
        return [](QPainter& p) { boxes(p, {{2.5, 2.5, 4, 11}, {9.5, 4.5, 4, 7}}, {1, 8, 15, 8}); };
    case I::CenterVertically:
        return [](QPainter& p) { boxes(p, {{5.5, 4.5, 5, 7}}, {1, 8, 15, 8}); };
    case I::SpaceVertically:
        return [](QPainter& p) {
            boxes(p, {{5.5, 1.5, 5, 3}, {5.5, 6.5, 5, 3}, {5.5, 11.5, 5, 3}}, {14.5, 0, 14.5, 16});
        };
    case I::AlignBottoms:
        return [](QPainter& p) {
            boxes(p, {{2.5, 2.5, 4, 10}, {9.5, 6.5, 4, 6}}, {1, 13.5, 15, 13.5});
        };
    case I::InsertFields:
        return [](QPainter& p) {
            // The top ellipse is drawn before the rectangle, whose fill covers its lower half; the
            // bottom ellipse, drawn last, shows its whole outline over the rectangle.
            p.setBrush(QColor(0xC8, 0xD8, 0xF0));
            p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
            p.drawRect(QRectF(2.5, 3.5, 11, 10));
            p.drawEllipse(QRectF(2.5, 11.5, 11, 4));
        };
    case I::Dictionary:
        return [](QPainter& p) {
            p.setBrush(QColor(0x90, 0x40, 0x40));
            p.drawRect(QRectF(2.5, 1.5, 11, 13));
            p.setPen(kPaper);
            letter(p, QStringLiteral("D"));
        };
    case I::Inspector:
        return [](QPainter& p) {
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            // Three rows at y 5.5, 8.5 and 11.5 and a divider at x 7.5, drawn over the white
            // square.
            for (int y : {5, 8, 11}) p.drawLine(QPointF(3, y + 0.5), QPointF(13, y + 0.5));
            p.drawLine(QPointF(7.5, 3), QPointF(7.5, 13));
        };
    }
    return [](QPainter&) {};
}

}  // namespace

// Nothing is cached: every call runs the painter again for both pixel ratios.
QIcon DesignerIcon(TrgDesignerIcon icon) { return iconOf(painterOf(icon)); }

QIcon ColorSwatchIcon(std::uint32_t color, TrgDesignerIcon icon) {
    // The lambda below captures base and color by reference; both outlive it, because iconOf runs
    // it for both pixmaps before ColorSwatchIcon returns. The strip is painted over the base
    // picture across the bottom four rows, y 12 to 16.
    const Painter base = painterOf(icon);
    return iconOf([&](QPainter& p) {
        base(p);
        const QRectF strip(1, 12, 14, 4);
        // This one value gets a white strip struck through by a grey diagonal from bottom-left to
        // top-right instead of a colour.
        if (color == 0x1FFFFFFF) {
            p.fillRect(strip, kPaper);
            p.setPen(QPen(kGrey, 1));
            p.drawLine(QPointF(1, 15.5), QPointF(15, 12.5));
        } else {
            // System colours (high byte 0x80) show as grey: the swatch names no fixed colour.
            const QColor shown = (color & 0xFF000000u) != 0
                                     ? QColor(0xC0, 0xC0, 0xC0)
                                     : QColor(int(color & 0xFF), int((color >> 8) & 0xFF),
                                              int((color >> 16) & 0xFF));
            // The low byte is red, the next green and the third blue: 0x00FF8000 shows red 0x00,
            // green 0x80, blue 0xFF.
            p.fillRect(strip, shown);
        }
    });
}

}  // namespace orvane
