// Canvas.cpp: what every canvas shares: the drawing state and its stack, clipping, the checks
// that drop calls which can draw nothing, and turning font advances into whole-pixel advances
// with character extra and justification.
#include "platform/canvas/Canvas.h"

#include "platform/canvas/Rounding_p.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace orvane::canvas {
namespace {

std::u32string decodeText(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        text::DecodedCodePoint cp = text::decodeCodePoint(text, offset);
        codePoints.push_back(cp.codePoint);
        offset += cp.length;
    }
    return codePoints;
}

// Every coordinate reaching a backend lies within +/-kCoordinateLimit, so that backends can add
// and subtract them freely.
std::int32_t limited(std::int32_t v) {
    constexpr auto limit = std::int32_t(kCoordinateLimit);
    return std::clamp(v, -limit, limit);
}

Point limited(Point p) { return Point{limited(p.x), limited(p.y)}; }

Rect limited(const Rect& r) {
    return Rect{limited(r.left), limited(r.top), limited(r.right), limited(r.bottom)};
}

// A line far longer than any device is cut to the part near the device before the backend
// strokes it: a dashed line of 2^30 pixels would otherwise be dashed dash by dash. Lines that
// stay within this reach of the device are drawn exactly as given, so that their dash pattern
// starts where they start.
constexpr std::int64_t kLineReach = 1 << 16;

// Cuts the segment from..to to the rectangle `area` (Liang-Barsky); false when no part of it
// lies inside.
bool clipSegment(Point& from, Point& to, const Rect& area) {
    // Liang-Barsky clipping in doubles, so differences of far-apart int32 coordinates cannot
    // overflow. Each of the four edges gives p (direction) and q (distance inside); t0 is the
    // latest entry and t1 the earliest exit along the segment. Example: (-10,5) to (10,5) against
    // {0,0,100,100}: the left edge gives t = -10 / -20 = 0.5, so t0 = 0.5; the right edge gives
    // 5.5, so t1 stays 1. The result is (0,5) to (10,5).
    const double x0 = from.x;
    const double y0 = from.y;
    const double dx = double(to.x) - from.x;
    const double dy = double(to.y) - from.y;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - area.left, area.right - x0, y0 - area.top, area.bottom - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge. It lies wholly outside when q is negative;
        // otherwise this edge sets no limit.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this edge, so t can only raise the entry; a
        // positive p can only lower the exit.
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both ends are computed from the saved x0, y0, dx and dy and rounded to the nearest pixel.
    // Overwriting `to` first therefore cannot change `start`.
    const Point start{std::int32_t(std::lround(x0 + t0 * dx)),
                      std::int32_t(std::lround(y0 + t0 * dy))};
    to = Point{std::int32_t(std::lround(x0 + t1 * dx)), std::int32_t(std::lround(y0 + t1 * dy))};
    from = start;
    return true;
}

// Copies the points, because the caller's span is const and each point is clamped in place.
std::vector<Point> limited(std::span<const Point> points) {
    std::vector<Point> result(points.begin(), points.end());
    for (Point& p : result) p = limited(p);
    return result;
}

// Advances stay within +/-kAdvanceLimit, so that a whole text's width cannot overflow.
constexpr std::int64_t kAdvanceLimit = 1 << 20;

// Clamping happens in 64 bits before narrowing, so a rounded advance plus character extra and
// justification cannot wrap around.
std::int32_t limitedAdvance(std::int64_t advance) {
    return std::int32_t(std::clamp(advance, -kAdvanceLimit, kAdvanceLimit));
}

// Only the space and the no-break space count as blanks that receive justification pixels.
bool isBlank(char32_t c) { return c == U' ' || c == U'\u00A0'; }

}  // namespace

Canvas::~Canvas() = default;

void Canvas::setTextJustification(std::int32_t extraPixels, std::int32_t breakCount) {
    // Clearing both fields here means characterAdvances can treat justificationBreaks > 0 as
    // active spreading with a nonzero amount. A negative extraPixels with a positive breakCount is
    // kept.
    if (breakCount < 1 || extraPixels == 0) {
        state_.justificationExtra = 0;
        state_.justificationBreaks = 0;
        return;
    }
    state_.justificationExtra = extraPixels;
    state_.justificationBreaks = breakCount;
}

void Canvas::save() { savedStates_.push_back(state_); }

// A restore with nothing saved leaves the state untouched.
void Canvas::restore() {
    if (savedStates_.empty()) return;
    state_ = std::move(savedStates_.back());
    savedStates_.pop_back();
}

void Canvas::setClipRegion(const Region& region) { state_.clip = region; }

void Canvas::intersectClipRect(const Rect& rect) {
    // With no clip, the result is `rect` itself and is not cut to the device. visibleRegion does
    // that cut.
    state_.clip = state_.clip ? state_.clip->intersected(rect) : Region(rect);
}

void Canvas::excludeClipRect(const Rect& rect) {
    // Excluding from "no clip" starts from the device rectangle, because there is no finite region
    // to subtract from otherwise.
    Region current = state_.clip ? *state_.clip : Region(Rect{0, 0, size().width, size().height});
    state_.clip = current.subtracted(rect);
}

void Canvas::resetClip() { state_.clip.reset(); }

Region Canvas::visibleRegion() const {
    Region device(Rect{0, 0, size().width, size().height});
    return state_.clip ? state_.clip->intersected(device) : device;
}

void Canvas::lineTo(Point p) {
    Point from = state_.penPosition;
    // The pen position takes p as given, before drawLine clamps it.
    state_.penPosition = p;
    drawLine(from, p);
}

void Canvas::drawLine(Point from, Point to) {
    from = limited(from);
    to = limited(to);
    // Metafile lines are recorded uncut, so replaying them on any device sees the original ends.
    if (kind() != CanvasKind::Metafile) {
        // The reach grows with the pen width, and a width of 0 counts as 1, so the edge of a wide
        // pen near the device is kept. Example: on an 800x600 device with a 1-pixel pen, ends
        // between -65537 and 800+65537 pass unchanged.
        const std::int64_t reach = kLineReach + std::max(state_.pen.width, 1);
        const Size device = size();
        const Rect area{std::int32_t(-reach), std::int32_t(-reach),
                        std::int32_t(std::min<std::int64_t>(device.width + reach, INT32_MAX)),
                        std::int32_t(std::min<std::int64_t>(device.height + reach, INT32_MAX))};
        const bool inside = area.contains(from) && area.contains(to);
        // Only a line with an end outside the area is cut; it is dropped when no part of it lies
        // inside.
        if (!inside && !clipSegment(from, to, area)) return;
    }
    paintLine(from, to);
}

void Canvas::drawPolyline(std::span<const Point> points) {
    if (points.size() >= 2) paintPolyline(limited(points));
}

void Canvas::drawPolygon(std::span<const Point> points) {
    if (points.size() >= 2) paintPolygon(limited(points));
}

void Canvas::drawRectangle(const Rect& rect) { paintRectangle(limited(rect).normalized()); }

void Canvas::drawRoundRect(const Rect& rect, std::int32_t cornerWidth, std::int32_t cornerHeight) {
    // Negative corner sizes become 0 before clamping.
    paintRoundRect(limited(rect).normalized(), limited(std::max(0, cornerWidth)),
                   limited(std::max(0, cornerHeight)));
}

void Canvas::drawEllipse(const Rect& bounds) { paintEllipse(limited(bounds).normalized()); }

void Canvas::drawArc(const Rect& bounds, Point start, Point end) {
    paintArc(limited(bounds).normalized(), limited(start), limited(end), false);
}

void Canvas::drawPie(const Rect& bounds, Point start, Point end) {
    paintArc(limited(bounds).normalized(), limited(start), limited(end), true);
}

void Canvas::fillRect(const Rect& rect) {
    Rect r = limited(rect).normalized();
    if (!r.isEmpty()) paintFillRect(r);
}

void Canvas::invertRect(const Rect& rect) {
    Rect r = limited(rect).normalized();
    if (!r.isEmpty()) paintInvertRect(r);
}

void Canvas::drawImage(const Rect& target, const RasterImage& image, std::optional<Rect> source) {
    if (image.isNull()) return;
    // Null pictures are dropped silently; a picture whose pixels disagree with its size throws
    // instead.
    if (!image.isValid()) throw CanvasError("picture's pixels do not match its size");
    Rect whole{0, 0, image.width, image.height};
    // The source is cut to the picture, which gives paintImage its guarantee that `source` lies
    // inside the picture. A source wholly outside it becomes empty and draws nothing.
    Rect part = source ? source->normalized().intersected(whole) : whole;
    Rect into = limited(target);
    // The target is not normalized and is tested only for zero width or height, so a target with
    // crossed edges still reaches the backend and mirrors the picture.
    if (part.isEmpty() || into.width() == 0 || into.height() == 0) return;
    paintImage(into, image, part);
}

void Canvas::textOut(Point origin, std::string_view text, TextOptions options) {
    textOutWithAdvances(origin, text, {}, std::nullopt, options);
}

void Canvas::textOutClipped(const Rect& clip, Point origin, std::string_view text,
                            TextOptions options) {
    textOutWithAdvances(origin, text, {}, clip, options);
}

void Canvas::textOutWithAdvances(Point origin, std::string_view text,
                                 std::span<const std::int32_t> advances, std::optional<Rect> clip,
                                 TextOptions options) {
    if (text.empty()) return;
    TextRun run;
    run.origin = limited(origin);
    run.text = std::string(text);
    run.clip = clip ? std::optional<Rect>(limited(*clip).normalized()) : std::nullopt;
    run.options = options;
    std::size_t count = text::codePointCount(text);
    // Surplus advances are ignored. With too few, every code point is measured and the given
    // advances overwrite the first ones. Example: "abc" with {7} and measured {6,6,6} gives
    // {7,6,6}.
    if (advances.size() >= count) {
        run.advances.assign(advances.begin(), advances.begin() + std::ptrdiff_t(count));
    } else {
        run.advances = characterAdvances(text);
        std::copy(advances.begin(), advances.end(), run.advances.begin());
    }
    // Given advances are clamped like measured ones, so a recording cannot feed extreme values to
    // a backend.
    for (std::int32_t& advance : run.advances) advance = limitedAdvance(advance);
    paintText(run);
}

std::vector<std::int32_t> Canvas::characterAdvances(std::string_view text) {
    std::u32string codePoints = decodeText(text);
    std::vector<double> fontAdvances = measureFontAdvances(codePoints);
    std::vector<std::int32_t> advances(codePoints.size(), 0);

    // Each character's advance is rounded by itself, as the platform the engine was designed
    // on does: a word measures the same wherever it stands in a line.
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        // A code point the font measurement left out advances 0 before character extra is added.
        double advance = i < fontAdvances.size() ? fontAdvances[i] : 0.0;
        advances[i] = limitedAdvance(std::int64_t(roundToPixel(advance)) + state_.characterExtra);
    }

    if (state_.justificationBreaks > 0) {
        // Integer division truncates toward zero, and the remainder takes the sign of the amount.
        // Example: 7 over 3 breaks gives each 2 and remainder 1, so the blanks get 3, 2, 2; -7
        // gives -2 and remainder -1, so the first blank gets -3.
        std::int32_t each = state_.justificationExtra / state_.justificationBreaks;
        std::int32_t remainder = state_.justificationExtra % state_.justificationBreaks;
        std::int32_t step = remainder < 0 ? -1 : 1;
        std::int32_t blanksSeen = 0;
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            // Blanks beyond breakCount get no extra, so a text with more blanks than breaks
            // receives the whole amount on its first ones.
            if (!isBlank(codePoints[i]) || blanksSeen >= state_.justificationBreaks) continue;
            advances[i] = limitedAdvance(std::int64_t(advances[i]) + each +
                                         (blanksSeen < std::abs(remainder) ? step : 0));
            ++blanksSeen;
        }
    }
    return advances;
}

Size Canvas::textExtent(std::string_view text) {
    // The sum runs in 64 bits and is clamped to the int32 range only at the end.
    std::int64_t width = 0;
    for (std::int32_t advance : characterAdvances(text)) width += advance;
    return Size{std::int32_t(std::clamp<std::int64_t>(width, INT32_MIN, INT32_MAX)),
                fontMetrics().height};
}

FontMetrics Canvas::fontMetrics() { return measureFontMetrics(); }

Size Canvas::multiLineTextExtent(std::string_view text) {
    std::int32_t width = 0;
    std::int32_t lines = 1;
    std::size_t start = 0;
    // Running up to text.size() measures the last line too. Example: "a\r\nb\n" counts 3 lines: CR
    // LF is one break, and the trailing LF starts an empty third line of width 0.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        width = std::max(width, textExtent(text.substr(start, i - start)).width);
        if (i < text.size()) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++lines;
        }
        start = i + 1;
    }
    // The height is the line count times the cell height, with no external leading between lines.
    return Size{width, lines * fontMetrics().height};
}

std::string Canvas::resolvedFontFamily() { return fontFamilyInUse(); }

}  // namespace orvane::canvas
