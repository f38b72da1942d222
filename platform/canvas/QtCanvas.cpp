// QtCanvas.cpp: the canvas over a QPainter. Shapes are drawn without smoothing at whole-pixel
// coordinates; text is drawn character by character at the canvas's measured advances, with
// underline and strike-out ruled across the measured width. Codes of symbol faces are drawn
// and measured as their pictures (Fonts.h). On a screen, a picture shown smaller than it is
// is smoothed, so that a zoomed-out page keeps its pictures legible.
#include "platform/canvas/QtCanvas.h"

#include "platform/canvas/FontEngine_p.h"
#include "platform/canvas/Fonts.h"
#include "platform/canvas/Rounding_p.h"
#include "platform/gui/Application.h"
#include "platform/text/Utf8.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <cmath>
#include <numbers>

namespace orvane::canvas {
namespace {

// resolveColor gives no value for a colour it cannot resolve; 0 then becomes a fully transparent
// QColor, so such a colour draws nothing visible.
QColor toQColor(Color color) { return QColor::fromRgba(resolveColor(color).value_or(0)); }

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// The region is the union of its rectangles; a region with no rectangles yields an empty QRegion.
QRegion toQRegion(const Region& region) {
    QRegion result;
    for (const Rect& r : region.rects()) result += toQRect(r);
    return result;
}

QPolygon toQPolygon(std::span<const Point> points) {
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (Point p : points) polygon << QPoint(p.x, p.y);
    return polygon;
}

// Dash patterns of the 1-pixel styled pens, in pixels: dash, gap, ...
QList<qreal> dashPattern(PenStyle style) {
    // These lengths go to a width-0 (cosmetic) pen, so they count device pixels whatever the
    // resolution; styles without a pattern give an empty list.
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Parametric angle, in degrees counter-clockwise, of the point where the ray from the centre
// of `bounds` towards `p` meets the inscribed ellipse.
double ellipseAngle(const Rect& bounds, Point p) {
    // The offset from the centre is divided by the semi-axes and y is negated because device y
    // grows downward while Qt's angles turn counter-clockwise. Example: bounds from (0,0) 100 wide
    // and 50 high, p = (100,0): centre (50,25), a = 50, b = 25, atan2(1,1) = 45 degrees. The 0.5
    // floor keeps a zero-width or zero-height box from dividing by zero.
    double cx = (bounds.left + bounds.right) / 2.0;
    double cy = (bounds.top + bounds.bottom) / 2.0;
    double a = std::max(bounds.width() / 2.0, 0.5);
    double b = std::max(bounds.height() / 2.0, 0.5);
    return std::atan2(-(p.y - cy) / b, (p.x - cx) / a) * 180.0 / std::numbers::pi;
}

// The characters `font` really draws for `text`: the pictures of a symbol face's codes.
std::u32string drawnCharacters(const Font& font, std::u32string_view text) {
    // Other faces draw the text unchanged.
    std::u32string drawn(text);
    if (isSymbolFace(font.name)) {
        for (char32_t& c : drawn) c = symbolFaceCharacter(font.name, c);
    }
    return drawn;
}

}  // namespace

// Holds what every drawing call needs; painter points either at ownPainter or at a borrowed
// painter, and ownPainter stays null for a borrowed one.
struct QtCanvas::Device {
    std::unique_ptr<QPainter> ownPainter;
    QPainter* painter = nullptr;
    CanvasKind kind = CanvasKind::Image;
    Size size;
    std::int32_t dpiX = 96;
    std::int32_t dpiY = 96;
    // Set in start(): only Qt's raster engine can combine with the pixels already drawn, so
    // paintInvertRect does nothing elsewhere.
    bool pixelsReadable = false;                         // exclusive-or inversion works
    // The outer optional is empty until a clip has been given, so the first call always sets one;
    // an empty inner optional means clipping is off.
    std::optional<std::optional<Region>> clipInPainter;  // clip last given to the painter

    // The save here is undone by the destructor's restore, so a borrowed painter gets back its own
    // state. Shapes are drawn without antialiasing so they land on whole pixels, while text keeps
    // its smoothing.
    void start() {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        QPaintEngine* engine = painter->paintEngine();
        pixelsReadable = engine && engine->type() == QPaintEngine::Raster;
    }
};

// The null check comes before the painter is opened. Resolution is taken from dots per metre: 3780
// x 0.0254 = 96.01, rounded to 96; an image without one gets 96.
QtCanvas::QtCanvas(QImage& image) : device_(std::make_unique<Device>()) {
    gui::ensureApplication();
    if (image.isNull()) throw CanvasError("cannot draw on an empty picture");
    device_->ownPainter = std::make_unique<QPainter>(&image);
    device_->painter = device_->ownPainter.get();
    device_->kind = CanvasKind::Image;
    device_->size = Size{image.width(), image.height()};
    auto dpi = [](int dotsPerMeter) {
        return dotsPerMeter > 0 ? roundToPixel(dotsPerMeter * 0.0254) : 96;
    };
    device_->dpiX = dpi(image.dotsPerMeterX());
    device_->dpiY = dpi(image.dotsPerMeterY());
    device_->start();
}

// A device that refuses the painter throws; a logical resolution of zero or less falls back to 96.
QtCanvas::QtCanvas(QPaintDevice& device, CanvasKind kind) : device_(std::make_unique<Device>()) {
    gui::ensureApplication();
    device_->ownPainter = std::make_unique<QPainter>();
    if (!device_->ownPainter->begin(&device)) throw CanvasError("cannot draw on this device");
    device_->painter = device_->ownPainter.get();
    device_->kind = kind;
    device_->size = Size{device.width(), device.height()};
    device_->dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    device_->dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    device_->start();
}

// The painter is not owned, so ownPainter stays null and the destructor only restores its state,
// never ends it.
QtCanvas::QtCanvas(QPainter& painter, CanvasKind kind, Size size, std::int32_t dpiX,
                   std::int32_t dpiY)
    : device_(std::make_unique<Device>()) {
    gui::ensureApplication();
    if (!painter.isActive()) throw CanvasError("cannot draw through a painter that is not active");
    device_->painter = &painter;
    device_->kind = kind;
    device_->size = size;
    device_->dpiX = dpiX > 0 ? dpiX : 96;
    device_->dpiY = dpiY > 0 ? dpiY : 96;
    device_->start();
}

// restore() pairs with the save() in start(); only a painter this canvas opened is ended.
QtCanvas::~QtCanvas() {
    device_->painter->restore();
    if (device_->ownPainter) device_->ownPainter->end();
}

QPainter& QtCanvas::painter() { return *device_->painter; }

CanvasKind QtCanvas::kind() const { return device_->kind; }

Size QtCanvas::size() const { return device_->size; }

std::int32_t QtCanvas::dpiX() const { return device_->dpiX; }

std::int32_t QtCanvas::dpiY() const { return device_->dpiY; }

namespace {

// Gives the painter the canvas's clip, pen, brush and background.
struct PainterSetup {
    // The clip is handed to Qt only when it differs from the last one given, sparing a region
    // conversion on every call. An empty outer optional means nothing was given yet, so the first
    // call always sets the clip. No clip turns clipping off.
    static void clip(QPainter& painter, std::optional<std::optional<Region>>& applied,
                     const std::optional<Region>& clip) {
        if (applied && *applied == clip) return;
        if (clip) painter.setClipRegion(toQRegion(*clip));
        else painter.setClipping(false);
        applied = clip;
    }

    // Pen order: none for a clear style or no colour; dashed styles as a 1-pixel cosmetic pen with
    // flat caps, so each dash keeps its length; solid width 1 or less as a cosmetic pen with
    // square caps, so the end pixel is drawn; wider solid pens with round caps and joins.
    static void tools(QPainter& painter, const Pen& pen, const Brush& brush,
                      BackgroundMode background) {
        if (pen.style == PenStyle::Clear || pen.color == kColorNone) {
            painter.setPen(Qt::NoPen);
        } else if (pen.style != PenStyle::Solid) {
            QPen styled(toQColor(pen.color), 0);
            styled.setDashPattern(dashPattern(pen.style));
            styled.setCapStyle(Qt::FlatCap);
            painter.setPen(styled);
        } else if (pen.width <= 1) {
            QPen thin(toQColor(pen.color), 0);
            thin.setCapStyle(Qt::SquareCap);
            painter.setPen(thin);
        } else {
            painter.setPen(
                QPen(toQColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        // Only a solid brush with a colour fills; any other brush leaves shapes unfilled.
        bool brushFills = brush.style == BrushStyle::Solid && brush.color != kColorNone;
        painter.setBrush(brushFills ? QBrush(toQColor(brush.color)) : QBrush(Qt::NoBrush));
        // An opaque background takes the brush colour and applies only when the brush fills;
        // otherwise the background stays transparent.
        if (background == BackgroundMode::Opaque && brushFills) {
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(QBrush(toQColor(brush.color)));
        } else {
            painter.setBackgroundMode(Qt::TransparentMode);
        }
    }
};

// The rectangle a figure's outline runs along: its outermost pixels.
QRect outlineRect(const Rect& r) {
    // With a cosmetic pen, Qt's outline of QRect(x, y, w, h) covers w + 1 columns, so one is taken
    // off. Example: left 10, width 10 gives w = 9, outlining columns 10 to 19. The max keeps an
    // empty rectangle from going negative.
    return QRect(r.left, r.top, std::max(0, r.width() - 1), std::max(0, r.height() - 1));
}

}  // namespace

// Every shape call goes through here, so the painter always carries the current clip and tools
// even after paintText or another user has changed them.
QPainter& QtCanvas::preparePainter() {
    QPainter& painter = *device_->painter;
    PainterSetup::clip(painter, device_->clipInPainter, state().clip);
    PainterSetup::tools(painter, state().pen, state().brush, state().backgroundMode);
    return painter;
}

void QtCanvas::paintLine(Point from, Point to) {
    QPainter& p = preparePainter();
    p.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void QtCanvas::paintPolyline(std::span<const Point> points) {
    QPainter& p = preparePainter();
    p.drawPolyline(toQPolygon(points));
}

void QtCanvas::paintPolygon(std::span<const Point> points) {
    QPainter& p = preparePainter();
    // The canvas fill mode picks Qt's winding or odd-even rule.
    p.drawPolygon(toQPolygon(points), state().polygonFillMode == PolygonFillMode::Winding
                                          ? Qt::WindingFill
                                          : Qt::OddEvenFill);
}

void QtCanvas::paintRectangle(const Rect& rect) {
    QPainter& p = preparePainter();
    // Without a pen the rectangle is filled over its full extent, not the outline rectangle, so a
    // borderless fill covers exactly the given rectangle.
    if (p.pen().style() == Qt::NoPen) {
        if (p.brush().style() != Qt::NoBrush && !rect.isEmpty())
            p.fillRect(toQRect(rect), p.brush());
        return;
    }
    p.drawRect(outlineRect(rect));
}

void QtCanvas::paintRoundRect(const Rect& rect, std::int32_t cornerWidth,
                              std::int32_t cornerHeight) {
    QPainter& p = preparePainter();
    // The corner sizes are full ellipse widths and heights; Qt takes radii in pixels, hence the
    // halving.
    p.drawRoundedRect(outlineRect(rect), cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
}

void QtCanvas::paintEllipse(const Rect& bounds) {
    QPainter& p = preparePainter();
    p.drawEllipse(outlineRect(bounds));
}

void QtCanvas::paintArc(const Rect& bounds, Point start, Point end, bool pie) {
    QPainter& p = preparePainter();
    // The arc runs counter-clockwise from start to end. A span of zero or less is wrapped: 90 to 0
    // gives -90, then 270. Equal angles give a full 360. Qt counts in sixteenths of a degree.
    double from = ellipseAngle(bounds, start);
    double span = ellipseAngle(bounds, end) - from;
    while (span <= 0) span += 360.0;
    int from16 = int(std::lround(from * 16));
    int span16 = int(std::lround(span * 16));
    if (pie) p.drawPie(outlineRect(bounds), from16, span16);
    else p.drawArc(outlineRect(bounds), from16, span16);
}

void QtCanvas::paintFillRect(const Rect& rect) {
    QPainter& p = preparePainter();
    // The pen is ignored here; a brush that does not fill draws nothing.
    if (p.brush().style() != Qt::NoBrush) p.fillRect(toQRect(rect), p.brush());
}

void QtCanvas::paintInvertRect(const Rect& rect) {
    // On printers, PDF and other non-raster devices inversion silently does nothing. XOR with
    // white flips every colour channel, so a second call restores the pixels. save/restore keeps
    // the composition mode from leaking into later calls.
    if (!device_->pixelsReadable) return;
    QPainter& p = preparePainter();
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(toQRect(rect), Qt::white);
    p.restore();
}

void QtCanvas::paintImage(const Rect& target, const RasterImage& image, const Rect& source) {
    QPainter& p = preparePainter();
    // QImage wraps the pixel buffer without copying it. Its ARGB32 format is straight ARGB in
    // 0xAARRGGBB words, matching RasterImage, with 4 bytes per pixel in each row.
    QImage picture(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                   qsizetype(image.width) * 4, QImage::Format_ARGB32);
    QRect part = toQRect(source);
    Rect normalized = target.normalized();
    // A reversed target edge means mirroring. The source part is copied, flipped, and then drawn
    // into the normalized rectangle; this path never smooths.
    bool mirrorX = target.right < target.left;
    bool mirrorY = target.bottom < target.top;
    if (mirrorX || mirrorY) {
        QImage flipped = picture.copy(part).mirrored(mirrorX, mirrorY);
        p.drawImage(toQRect(normalized), flipped);
        return;
    }
    // A screen shows a shrunken picture smoothed; anywhere else every pixel stays exact.
    const bool smooth = device_->kind == CanvasKind::Screen &&
                        (normalized.width() < part.width() || normalized.height() < part.height());
    // The hint is set for this one draw and switched off again, so later shapes and pictures are
    // not smoothed.
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.drawImage(toQRect(normalized), picture, part);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void QtCanvas::paintText(const TextRun& run) {
    // Only the clip is applied: text sets its own pen, font and background below and ignores the
    // canvas pen.
    QPainter& p = *device_->painter;
    PainterSetup::clip(p, device_->clipInPainter, state().clip);

    const Font& font = state().font;
    std::int32_t em = fontEmPixels(font, device_->dpiY);
    const QFont qfont = cachedQtFont(font, em);  // a copy: shared, and safe from the cache
    FontMetrics metrics = measureMetrics(font, em);
    // Advances are summed in 64 bits and clamped, so a long run cannot overflow; the width may be
    // negative, hence the min and abs below.
    std::int64_t total = 0;
    for (std::int32_t advance : run.advances) total += advance;
    auto width = std::int32_t(std::clamp<std::int64_t>(total, -kCoordinateLimit, kCoordinateLimit));

    // save/restore undoes the run's clip, translation, rotation, font and pen. Because the run
    // clip sits inside the save, the cached clip in the Device stays accurate.
    p.save();
    if (run.clip) p.setClipRect(toQRect(*run.clip), Qt::IntersectClip);
    p.translate(run.origin.x, run.origin.y);
    // The angle is in tenths of a degree counter-clockwise; Qt rotates clockwise with y down.
    // Example: 900 becomes rotate(-90), so the text runs upward.
    if (font.angle % 3600 != 0) p.rotate(-font.angle / 10.0);

    const Brush& brush = state().brush;
    // The opaque box spans the measured width and the line height from the origin, which is the
    // top of the line, and lies behind the text.
    if (state().backgroundMode == BackgroundMode::Opaque && brush.style == BrushStyle::Solid &&
        brush.color != kColorNone) {
        p.fillRect(QRect(std::min(0, width), 0, std::abs(width), metrics.height),
                   toQColor(brush.color));
    }

    // With no font colour, nothing but the background box is drawn.
    if (font.color != kColorNone) {
        QColor color = toQColor(font.color);
        p.setFont(qfont);
        p.setPen(color);
        p.setBackgroundMode(Qt::TransparentMode);
        bool symbolFace = isSymbolFace(font.name);
        // Right-to-left text goes to Qt whole, right-aligned in a box of the measured width, so
        // the per-character advances are not used here.
        if (run.options.rightToLeft) {
            QString text = QString::fromStdString(run.text);
            if (symbolFace) {
                std::u32string drawn = drawnCharacters(font, text.toStdU32String());
                text = QString::fromUcs4(drawn.data(), qsizetype(drawn.size()));
            }
            p.drawText(QRectF(0, 0, std::abs(width), metrics.height),
                       Qt::AlignRight | Qt::AlignTop | Qt::TextForceRightToLeft | Qt::TextDontClip,
                       text);
        } else {
            // Each character stands at the layout's advance. Characters of the font's own face
            // go out as runs of glyphs, one drawing call a run (no shaping: the advances are
            // the layout's); a character the face lacks is drawn as text, so that Qt finds
            // another face for it.
            std::vector<quint32> glyphs;
            QList<QPointF> positions;
            const auto flush = [&] {
                if (glyphs.empty()) return;
                QGlyphRun glyphRun;
                glyphRun.setRawFont(cachedRawFont(font, em));
                glyphRun.setGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()));
                glyphRun.setPositions(positions);
                p.drawGlyphRun(QPointF(0, 0), glyphRun);
                glyphs.clear();
                positions.clear();
            };
            // x is the pen position in pixels from the origin. The loop stops at the end of the
            // text or of the advances, whichever comes first.
            std::int64_t x = 0;
            std::size_t index = 0;
            for (std::size_t offset = 0; offset < run.text.size() && index < run.advances.size();) {
                text::DecodedCodePoint cp = text::decodeCodePoint(run.text, offset);
                offset += cp.length;
                const char32_t drawn =
                    symbolFace ? symbolFaceCharacter(font.name, cp.codePoint) : cp.codePoint;
                // Spaces and control characters draw nothing but still move x on.
                if (cp.codePoint > U' ') {
                    // Glyph index 0 means the face has no glyph for the character.
                    if (const quint32 glyph = glyphInFace(font, em, drawn); glyph != 0) {
                        glyphs.push_back(glyph);
                        positions.push_back(QPointF(double(x), metrics.ascent));
                    } else {
                        // Glyphs gathered so far are drawn before the fallback, keeping the
                        // drawing order. Positions are at the ascent because the origin is the top
                        // of the line, not the baseline.
                        flush();
                        char32_t single[1] = {drawn};
                        p.drawText(QPointF(double(x), metrics.ascent),
                                   QString::fromUcs4(single, 1));
                    }
                }
                x += run.advances[index++];
            }
            flush();
        }
        // The lines span the measured width with Qt's line thickness, at least 1 pixel. Underline
        // is placed below the baseline and strike-out above it, hence the opposite signs.
        if (font.style & (kFontUnderline | kFontStrikeOut)) {
            QFontMetricsF qmetrics(qfont);
            int thickness = std::max(1, roundToPixel(qmetrics.lineWidth()));
            QRect line(std::min(0, width), 0, std::abs(width), thickness);
            if (font.style & kFontUnderline)
                p.fillRect(
                    line.translated(0, metrics.ascent + roundToPixel(qmetrics.underlinePos())),
                    color);
            if (font.style & kFontStrikeOut)
                p.fillRect(
                    line.translated(0, metrics.ascent - roundToPixel(qmetrics.strikeOutPos())),
                    color);
        }
    }
    p.restore();
}

std::vector<double> QtCanvas::measureFontAdvances(std::u32string_view text) {
    const Font& font = state().font;
    // Characters are measured as they will be drawn (symbol-face pictures), so measured advances
    // match what paintText draws.
    return measureAdvances(font, fontEmPixels(font, device_->dpiY), drawnCharacters(font, text));
}

FontMetrics QtCanvas::measureFontMetrics() {
    const Font& font = state().font;
    std::int32_t em = fontEmPixels(font, device_->dpiY);
    return measureMetrics(font, em);
}

std::string QtCanvas::fontFamilyInUse() {
    const Font& font = state().font;
    // The family comes from a freshly made QFont for this size rather than the cached one.
    return familyInUse(makeQtFont(font, fontEmPixels(font, device_->dpiY)));
}

}  // namespace orvane::canvas
