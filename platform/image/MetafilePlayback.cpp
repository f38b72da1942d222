// MetafilePlayback.cpp: the device context of the metafile players: mapping, objects, state,
// and drawing through the Canvas.
#include "platform/image/MetafilePlayback_p.h"

#include "platform/image/ImageLimits.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace orvane::image::detail {
namespace {

using canvas::Point;
using canvas::Rect;

// Device coordinates are kept within ±2^24 pixels, far beyond any device, so that canvases can
// take differences and sums of them without overflow.
constexpr double kCoordinateLimit = 1 << 24;
// Holds the graphics state of a metafile being played and turns each drawing call into Canvas
// calls. Logical coordinates pass through updateMapping, which folds the world transform, the
// window and viewport, and the frame-to-target scale into one scale and offset per axis for
// toDevice; every setter of mapping state ends by calling it. Pens, brushes and fonts sit in a
// table of slots that may be empty and are copied into dc_ when selected. saveState pushes dc_
// together with a canvas save, so the destructor or restoreState can match each canvas save.
// Drawing methods set the canvas tools first and call drawn() afterwards.
constexpr std::size_t kMaxSavedStates = 256;
constexpr std::uint32_t kPenStyleNull = 5;
constexpr std::uint32_t kBrushStyleSolid = 0;
constexpr std::uint32_t kBackgroundOpaque = 2;
constexpr std::uint32_t kFillWinding = 2;
constexpr std::uint32_t kMapText = 1;
constexpr std::uint32_t kMapIsotropic = 7;
constexpr std::uint32_t kMapAnisotropic = 8;
constexpr std::uint32_t kPlaceholderColor = 0x808080;

// Rounds a device coordinate to whole pixels after clamping it to ±2^24. NaN and infinity give 0,
// so runaway mapping arithmetic never reaches the integer cast out of range.
std::int32_t toPixel(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int32_t>(
        std::lround(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)));
}

// The test the mapping setters apply: finite and below 10^12 in magnitude, so the products in
// updateMapping stay finite.
bool usable(double value) { return std::isfinite(value) && std::fabs(value) < 1e12; }

// Only the low four bits choose the dash pattern; higher style bits are ignored.
canvas::PenStyle penStyleOf(std::uint32_t style) {
    switch (style & 0x0F) {
    case 1: return canvas::PenStyle::Dash;
    case 2: return canvas::PenStyle::Dot;
    case 3: return canvas::PenStyle::DashDot;
    case 4: return canvas::PenStyle::DashDotDot;
    case kPenStyleNull: return canvas::PenStyle::Clear;
    default: return canvas::PenStyle::Solid;  // solid, inside frame, user and alternate styles
    }
}

// Hundredths of a millimetre in one unit of the fixed mapping modes 2 to 6.
double himetricPerUnit(std::uint32_t mapMode) {
    // Any other mode gives 0. updateMapping asks only for modes 2 to 6, since text, isotropic and
    // anisotropic modes are handled before it gets here.
    switch (mapMode) {
    case 2: return 10.0;           // MM_LOMETRIC
    case 3: return 1.0;            // MM_HIMETRIC
    case 4: return 25.4;           // MM_LOENGLISH
    case 5: return 2.54;           // MM_HIENGLISH
    case 6: return 2540.0 / 1440;  // MM_TWIPS
    default: return 0;
    }
}

}  // namespace

// Pure ASCII is returned unchanged. Other bytes are decoded with the code page of the given
// charset; if that throws, the raw bytes are kept with invalid UTF-8 sequences replaced.
std::string textFromCharset(std::span<const std::uint8_t> bytes, std::uint8_t charset) {
    const std::string raw(bytes.begin(), bytes.end());
    if (std::all_of(raw.begin(), raw.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return raw;
    try {
        return text::decodeFromCodePage(raw, text::codePageOfCharset(charset));
    } catch (const text::CodePageError&) {
        return text::replaceInvalidUtf8(raw);
    }
}

// Pairs bytes into little-endian UTF-16 units; an odd last byte is dropped.
std::string textFromUtf16(std::span<const std::uint8_t> littleEndianUnits) {
    std::u16string units;
    units.reserve(littleEndianUnits.size() / 2);
    for (std::size_t i = 0; i + 1 < littleEndianUnits.size(); i += 2)
        units.push_back(
            static_cast<char16_t>(littleEndianUnits[i] | (littleEndianUnits[i + 1] << 8)));
    return text::utf16ToUtf8(units);
}

// objects_ starts at the requested size but never above kMaxMetafileObjects. Only 16-bit metafiles
// may grow it later, in addObject.
MetafilePlayback::MetafilePlayback(canvas::Canvas& canvas, const Rect& target, LogicalRect frame,
                                   bool enhanced, double devicePerHimetricX,
                                   double devicePerHimetricY, std::size_t objectTableSize)
    : canvas_(canvas),
      target_(target),
      frame_(frame),
      enhanced_(enhanced),
      devicePerHimetricX_(devicePerHimetricX),
      devicePerHimetricY_(devicePerHimetricY),
      objects_(std::min(objectTableSize, kMaxMetafileObjects)),
      growableTable_(!enhanced) {
    // Enhanced metafiles keep the defaults of dc_ instead.
    if (!enhanced_) {
        // 16-bit metafiles: the window is mapped onto the frame; it starts as the frame itself.
        dc_.windowOrigin = dc_.viewportOrigin = {frame.left, frame.top};
        dc_.windowExtent =
            dc_.viewportExtent = {frame.right - frame.left, frame.bottom - frame.top};
    }
    // This save is matched by the last restore in the destructor, or by the restore-and-save pair
    // in finish. Everything set below stays inside it.
    canvas_.save();
    canvas_.intersectClipRect(target.normalized());
    canvas_.setBackgroundMode(canvas::BackgroundMode::Opaque);
    canvas_.setPolygonFillMode(canvas::PolygonFillMode::Alternate);
    canvas_.setCharacterExtra(0);
    canvas_.setTextJustification(0, 0);
    updateMapping();
}

MetafilePlayback::~MetafilePlayback() {
    // One restore for each state still saved, then one for the constructor's own save. saveState
    // makes a canvas save only when it keeps the state, so the two counts agree.
    for (std::size_t i = 0; i < savedStates_.size(); ++i) canvas_.restore();
    canvas_.restore();
}

// --- Mapping -------------------------------------------------------------------------------

void MetafilePlayback::updateMapping() {
    // Combines the mappings into one scale and offset per axis: device = ((logical * worldScale +
    // worldOffset - windowOrigin) * s + viewportOrigin - frame.left) * t + target.left. Here t is
    // the target size over the frame size, and s is the viewport extent over the window extent
    // (fixed modes use their unit instead). Example: a frame 0..1000 on a target 0..100 gives t =
    // 0.1; with equal extents s = 1, so logical 500 lands at 50.
    double sx = 1, sy = 1;
    if (!enhanced_ || dc_.mapMode == kMapAnisotropic || dc_.mapMode == kMapIsotropic) {
        sx = dc_.viewportExtent.x / dc_.windowExtent.x;
        sy = dc_.viewportExtent.y / dc_.windowExtent.y;
        // Isotropic mode uses the smaller scale magnitude on both axes, keeping each axis's sign,
        // so logical units stay square.
        if (enhanced_ && dc_.mapMode == kMapIsotropic) {
            const double common = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(common, sx);
            sy = std::copysign(common, sy);
        }
    } else if (dc_.mapMode != kMapText) {
        const double unit = himetricPerUnit(dc_.mapMode);
        sx = unit * devicePerHimetricX_;
        sy = -unit * devicePerHimetricY_;
    }
    const double tx = (target_.right - target_.left) / (frame_.right - frame_.left);
    const double ty = (target_.bottom - target_.top) / (frame_.bottom - frame_.top);
    scaleX_ = dc_.worldScaleX * sx * tx;
    scaleY_ = dc_.worldScaleY * sy * ty;
    offsetX_ =
        ((dc_.worldOffsetX - dc_.windowOrigin.x) * sx + dc_.viewportOrigin.x - frame_.left) * tx +
        target_.left;
    offsetY_ =
        ((dc_.worldOffsetY - dc_.windowOrigin.y) * sy + dc_.viewportOrigin.y - frame_.top) * ty +
        target_.top;
}

void MetafilePlayback::setMapMode(std::uint32_t mode) {
    // Modes outside 1..8 are ignored, but the mapping is recomputed either way.
    if (mode >= 1 && mode <= 8) dc_.mapMode = mode;
    updateMapping();
}

void MetafilePlayback::setWindowOrigin(double x, double y) {
    if (usable(x) && usable(y)) dc_.windowOrigin = {x, y};
    updateMapping();
}

void MetafilePlayback::setWindowExtent(double width, double height) {
    // Zero or unusable extents are refused, so updateMapping never divides by a zero window extent
    // or gets a zero scale.
    if (usable(width) && usable(height) && width != 0 && height != 0)
        dc_.windowExtent = {width, height};
    updateMapping();
}

void MetafilePlayback::setViewportOrigin(double x, double y) {
    if (usable(x) && usable(y)) dc_.viewportOrigin = {x, y};
    updateMapping();
}

void MetafilePlayback::setViewportExtent(double width, double height) {
    if (usable(width) && usable(height) && width != 0 && height != 0)
        dc_.viewportExtent = {width, height};
    updateMapping();
}

void MetafilePlayback::offsetWindowOrigin(double dx, double dy) {
    setWindowOrigin(dc_.windowOrigin.x + dx, dc_.windowOrigin.y + dy);
}

void MetafilePlayback::offsetViewportOrigin(double dx, double dy) {
    setViewportOrigin(dc_.viewportOrigin.x + dx, dc_.viewportOrigin.y + dy);
}

void MetafilePlayback::scaleWindowExtent(double xNum, double xDenom, double yNum, double yDenom) {
    // A zero denominator leaves the extent unchanged; setWindowExtent then refuses a product that
    // is zero or unusable.
    if (xDenom == 0 || yDenom == 0) return;
    setWindowExtent(dc_.windowExtent.x * xNum / xDenom, dc_.windowExtent.y * yNum / yDenom);
}

void MetafilePlayback::scaleViewportExtent(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom == 0 || yDenom == 0) return;
    setViewportExtent(dc_.viewportExtent.x * xNum / xDenom, dc_.viewportExtent.y * yNum / yDenom);
}

void MetafilePlayback::setWorldTransform(double m11, double, double, double m22, double dx,
                                         double dy) {
    // Only scale and translation are kept; the shear terms are not used. A zero or unusable scale,
    // or an unusable offset, leaves the transform unchanged.
    if (!usable(m11) || !usable(m22) || !usable(dx) || !usable(dy) || m11 == 0 || m22 == 0) return;
    dc_.worldScaleX = m11;
    dc_.worldScaleY = m22;
    dc_.worldOffsetX = dx;
    dc_.worldOffsetY = dy;
    updateMapping();
}

void MetafilePlayback::modifyWorldTransform(double m11, double m12, double m21, double m22,
                                            double dx, double dy, std::uint32_t mode) {
    // Composes each axis with the current scale-and-offset transform. Example, mode 2 on x: the
    // given transform and then the current one give (x * m11 + dx) * cx + ox, so scale m11 * cx
    // and offset dx * cx + ox. Modes other than 1 to 4 are ignored.
    const double cx = dc_.worldScaleX, cy = dc_.worldScaleY;
    const double ox = dc_.worldOffsetX, oy = dc_.worldOffsetY;
    switch (mode) {
    case 1:  // identity
        setWorldTransform(1, 0, 0, 1, 0, 0);
        break;
    case 2:  // the given transform first, then the current one
        setWorldTransform(m11 * cx, 0, 0, m22 * cy, dx * cx + ox, dy * cy + oy);
        break;
    case 3:  // the current transform first, then the given one
        setWorldTransform(cx * m11, 0, 0, cy * m22, ox * m11 + dx, oy * m22 + dy);
        break;
    case 4: setWorldTransform(m11, m12, m21, m22, dx, dy); break;
    default: break;
    }
}

Point MetafilePlayback::toDevice(LogicalPoint p) const {
    return {toPixel(p.x * scaleX_ + offsetX_), toPixel(p.y * scaleY_ + offsetY_)};
}

Rect MetafilePlayback::toDeviceRect(const LogicalRect& rect) const {
    const Point a = toDevice({rect.left, rect.top});
    const Point b = toDevice({rect.right, rect.bottom});
    // Normalized so that flipped axes still give an ordinary rectangle for the canvas.
    return Rect{a.x, a.y, b.x, b.y}.normalized();
}

std::int32_t MetafilePlayback::toDeviceLength(double length, bool vertical) const {
    // A length is scaled along one axis only and made positive, so mirroring never gives a
    // negative width or height.
    return toPixel(std::fabs(length * (vertical ? scaleY_ : scaleX_)));
}

std::vector<Point> MetafilePlayback::toDevicePoints(std::span<const LogicalPoint> points) const {
    std::vector<Point> result;
    result.reserve(points.size());
    for (const LogicalPoint& p : points) result.push_back(toDevice(p));
    return result;
}

// --- Objects -------------------------------------------------------------------------------

bool MetafilePlayback::addObject(GdiObject object) {
    // The lowest free slot is taken first, so deleted indices are reused. A full table grows only
    // for 16-bit metafiles and only up to kMaxMetafileObjects; otherwise the object is refused.
    for (auto& slot : objects_) {
        if (!slot) {
            slot = std::move(object);
            return true;
        }
    }
    if (!growableTable_ || objects_.size() >= kMaxMetafileObjects) return false;
    objects_.emplace_back(std::move(object));
    return true;
}

bool MetafilePlayback::putObject(std::uint32_t index, GdiObject object) {
    // Replaces whatever is at the index. An index out of range is refused; the table never grows
    // here.
    if (index >= objects_.size()) return false;
    objects_[index] = std::move(object);
    return true;
}

bool MetafilePlayback::selectObject(std::uint32_t index) {
    // An empty or out-of-range slot fails. An object that is not a pen, brush or font changes no
    // tool but still counts as selected.
    if (index >= objects_.size() || !objects_[index]) return false;
    const GdiObject& object = *objects_[index];
    if (const auto* pen = std::get_if<LogicalPen>(&object)) dc_.pen = *pen;
    else if (const auto* brush = std::get_if<LogicalBrush>(&object)) dc_.brush = *brush;
    else if (const auto* font = std::get_if<LogicalFont>(&object)) dc_.font = *font;
    return true;
}

bool MetafilePlayback::selectStockObject(std::uint32_t stockIndex) {
    // Stock objects are fixed tools and are never stored in objects_. Index 9, index 15 and
    // anything above 17 are refused.
    switch (stockIndex) {
    case 0: dc_.brush = {kBrushStyleSolid, 0xFFFFFF}; return true;  // WHITE_BRUSH
    case 1: dc_.brush = {kBrushStyleSolid, 0xC0C0C0}; return true;  // LTGRAY_BRUSH
    case 2: dc_.brush = {kBrushStyleSolid, 0x808080}; return true;  // GRAY_BRUSH
    case 3: dc_.brush = {kBrushStyleSolid, 0x404040}; return true;  // DKGRAY_BRUSH
    case 4: dc_.brush = {kBrushStyleSolid, 0x000000}; return true;  // BLACK_BRUSH
    case 5: dc_.brush = {1, 0}; return true;                        // NULL_BRUSH
    case 6: dc_.pen = {0, 0, 0xFFFFFF, true}; return true;          // WHITE_PEN
    case 7: dc_.pen = {0, 0, 0x000000, true}; return true;          // BLACK_PEN
    case 8: dc_.pen = {kPenStyleNull, 0, 0, true}; return true;     // NULL_PEN
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:  // the stock fonts
        dc_.font = LogicalFont();
        // Indices 10, 11 and 16 get Courier New. The other stock fonts keep the default empty
        // face, which applyFont turns into Arial.
        if (stockIndex == 10 || stockIndex == 11 || stockIndex == 16) dc_.font.face = "Courier New";
        return true;
    default: return false;
    }
}

void MetafilePlayback::deleteObject(std::uint32_t index) {
    // Empties the slot so addObject can reuse it. Tools already selected from it stay in dc_,
    // since selection copied them.
    if (index < objects_.size()) objects_[index].reset();
}

// --- Settings ------------------------------------------------------------------------------

void MetafilePlayback::saveState() {
    // Past kMaxSavedStates the save is dropped without a canvas save, so the canvas stack still
    // matches savedStates_ for the destructor.
    if (savedStates_.size() >= kMaxSavedStates) return;
    savedStates_.push_back(dc_);
    canvas_.save();
}

void MetafilePlayback::restoreState(std::int32_t which) {
    // A negative which counts back from the top; a positive one names an absolute level counted
    // from 1. Example with 3 saved states: -1 pops one, 1 pops three and 3 pops one. Zero, or a
    // count beyond the stack, changes nothing.
    std::size_t pops = 0;
    if (which < 0) pops = static_cast<std::size_t>(-static_cast<std::int64_t>(which));
    else if (which > 0 && static_cast<std::size_t>(which) <= savedStates_.size())
        pops = savedStates_.size() - static_cast<std::size_t>(which) + 1;
    if (pops == 0 || pops > savedStates_.size()) return;
    for (std::size_t i = 0; i < pops; ++i) {
        // Each pop restores dc_ and the canvas together, so clipping set since that save is undone
        // as well.
        dc_ = savedStates_.back();
        savedStates_.pop_back();
        canvas_.restore();
    }
    updateMapping();
}

void MetafilePlayback::intersectClip(const LogicalRect& rect) {
    // Clipping goes straight to the canvas and is undone only by restoring a saved state.
    canvas_.intersectClipRect(toDeviceRect(rect));
}

void MetafilePlayback::excludeClip(const LogicalRect& rect) {
    canvas_.excludeClipRect(toDeviceRect(rect));
}

// --- Drawing -------------------------------------------------------------------------------

void MetafilePlayback::applyTools() {
    // Pushes the pen, brush and fill mode of dc_ to the canvas before each drawing, because text
    // and raster fills change the canvas brush. Colours keep only their low 24 bits.
    canvas::Pen pen;
    pen.color = dc_.pen.color & 0xFFFFFF;
    pen.style = penStyleOf(dc_.pen.style);
    // A cosmetic pen is always one pixel wide. Otherwise the logical width is scaled along x and
    // kept at one pixel or more.
    pen.width = dc_.pen.cosmetic ? 1 : std::max(1, toDeviceLength(dc_.pen.width, false));
    canvas_.setPen(pen);
    canvas::Brush brush;
    // Hatched and pattern brushes cannot be drawn by the canvas: their insides stay unfilled.
    brush.style =
        dc_.brush.style == kBrushStyleSolid ? canvas::BrushStyle::Solid : canvas::BrushStyle::Clear;
    brush.color = dc_.brush.color & 0xFFFFFF;
    canvas_.setBrush(brush);
    canvas_.setPolygonFillMode(dc_.polygonFillMode == kFillWinding
                                   ? canvas::PolygonFillMode::Winding
                                   : canvas::PolygonFillMode::Alternate);
}

void MetafilePlayback::applyFont() {
    canvas::Font font;
    font.name = dc_.font.face.empty() ? std::string("Arial") : dc_.font.face;
    const std::int32_t height = toDeviceLength(dc_.font.height, true);
    // A height of 0 stays 0. Any other height keeps its logical sign and is at least one pixel.
    font.height = dc_.font.height == 0
                      ? 0
                      : (dc_.font.height < 0 ? -std::max(1, height) : std::max(1, height));
    // Weights of 600 and above draw as bold.
    font.style = static_cast<std::uint16_t>((dc_.font.italic ? canvas::kFontItalic : 0) |
                                            (dc_.font.weight >= 600 ? canvas::kFontBold : 0) |
                                            (dc_.font.underline ? canvas::kFontUnderline : 0) |
                                            (dc_.font.strikeOut ? canvas::kFontStrikeOut : 0));
    font.color = dc_.textColor;
    font.charset = dc_.font.charset;
    // A mirrored mapping turns angles the other way.
    font.angle = (scaleX_ < 0) != (scaleY_ < 0) ? -dc_.font.escapement : dc_.font.escapement;
    canvas_.setFont(font);
}

void MetafilePlayback::lineTo(LogicalPoint p) {
    // Draws from the current position to p, then makes p the current position.
    applyTools();
    canvas_.drawLine(toDevice(dc_.position), toDevice(p));
    dc_.position = p;
    drawn();
}

void MetafilePlayback::rectangle(const LogicalRect& rect) {
    applyTools();
    canvas_.drawRectangle(toDeviceRect(rect));
    drawn();
}

void MetafilePlayback::roundRect(const LogicalRect& rect, double cornerWidth, double cornerHeight) {
    applyTools();
    canvas_.drawRoundRect(toDeviceRect(rect), toDeviceLength(cornerWidth, false),
                          toDeviceLength(cornerHeight, true));
    drawn();
}

void MetafilePlayback::ellipse(const LogicalRect& rect) {
    applyTools();
    canvas_.drawEllipse(toDeviceRect(rect));
    drawn();
}

void MetafilePlayback::arc(const LogicalRect& rect, LogicalPoint start, LogicalPoint end,
                           bool pie) {
    applyTools();
    Point from = toDevice(start), to = toDevice(end);
    // Mirrored mappings run the other way round; swapping the ends keeps the same arc.
    if ((scaleX_ < 0) != (scaleY_ < 0)) std::swap(from, to);
    if (pie) canvas_.drawPie(toDeviceRect(rect), from, to);
    else canvas_.drawArc(toDeviceRect(rect), from, to);
    drawn();
}

void MetafilePlayback::polygon(std::span<const LogicalPoint> points) {
    applyTools();
    const auto device = toDevicePoints(points);
    canvas_.drawPolygon(device);
    drawn();
}

void MetafilePlayback::polyline(std::span<const LogicalPoint> points) {
    applyTools();
    const auto device = toDevicePoints(points);
    canvas_.drawPolyline(device);
    drawn();
}

void MetafilePlayback::text(LogicalPoint origin, const std::string& utf8,
                            std::span<const double> advances, std::uint32_t options,
                            const LogicalRect* rect) {
    applyTools();
    // With the opaque option the rectangle is filled with the background colour before the text,
    // whatever the background mode.
    if (rect && (options & kTextOptionOpaque)) {
        canvas_.setBrush({dc_.backgroundColor, canvas::BrushStyle::Solid});
        canvas_.fillRect(toDeviceRect(*rect));
    }
    applyFont();
    const bool useCurrentPosition = (dc_.textAlign & kTextAlignUpdateCurrentPosition) != 0;
    const LogicalPoint at = useCurrentPosition ? dc_.position : origin;
    Point p = toDevice(at);

    std::vector<std::int32_t> deviceAdvances;
    // Given advances are used only when there is one per code point. They are summed before
    // scaling so that rounding errors do not add up. Example: three advances of 1.4 at scale 1 sum
    // to 1.4, 2.8 and 4.2, rounded to 1, 3 and 4, giving steps 1, 2 and 1 for a total of 4 instead
    // of 3. Otherwise the canvas measures the text.
    if (!advances.empty() && advances.size() == text::codePointCount(utf8)) {
        double cumulative = 0;
        std::int32_t placed = 0;
        for (double advance : advances) {
            cumulative += advance;
            const std::int32_t next = toDeviceLength(cumulative, false);
            deviceAdvances.push_back(next - placed);
            placed = next;
        }
    } else {
        deviceAdvances = canvas_.characterAdvances(utf8);
    }
    // The total device width drives both the alignment and the update of the current position.
    std::int64_t width = 0;
    for (std::int32_t advance : deviceAdvances) width += advance;

    // Alignment moves the start point: centred text by half the width, right-aligned text by all
    // of it; baseline by the font's ascent and bottom by its full height.
    const std::uint32_t horizontal = dc_.textAlign & kTextAlignCenter;
    if (horizontal == kTextAlignCenter) p.x -= static_cast<std::int32_t>(width / 2);
    else if (horizontal == kTextAlignRight) p.x -= static_cast<std::int32_t>(width);
    if ((dc_.textAlign & kTextAlignBaseline) == kTextAlignBaseline)
        p.y -= canvas_.fontMetrics().ascent;
    else if (dc_.textAlign & kTextAlignBottom) p.y -= canvas_.fontMetrics().height;

    // In opaque mode the canvas paints behind the glyphs with the brush set here in the background
    // colour.
    if (dc_.backgroundMode == kBackgroundOpaque) {
        canvas_.setBackgroundMode(canvas::BackgroundMode::Opaque);
        canvas_.setBrush({dc_.backgroundColor, canvas::BrushStyle::Solid});
    } else {
        canvas_.setBackgroundMode(canvas::BackgroundMode::Transparent);
    }
    std::optional<Rect> clip;
    if (rect && (options & kTextOptionClipped)) clip = toDeviceRect(*rect);
    canvas_.textOutWithAdvances(p, utf8, deviceAdvances, clip);
    // Only x advances, by the device width turned back into logical units; a zero scale leaves the
    // position alone.
    if (useCurrentPosition && scaleX_ != 0)
        dc_.position.x += static_cast<double>(width) / std::fabs(scaleX_);
    drawn();
}

void MetafilePlayback::image(const LogicalRect& destination, const canvas::RasterImage& bitmap,
                             const Rect& source) {
    // The source rectangle is clipped to the bitmap. If nothing remains, the record counts as
    // skipped and nothing is drawn.
    const Rect within = source.normalized().intersected(Rect{0, 0, bitmap.width, bitmap.height});
    if (within.isEmpty()) {
        countSkipped();
        return;
    }
    const Point a = toDevice({destination.left, destination.top});
    const Point b = toDevice({destination.right, destination.bottom});
    // Negative source extents mirror the picture, as crossed target edges do.
    Rect target{a.x, a.y, b.x, b.y};
    // target is left unnormalized, so crossed destination edges already mirror the picture; each
    // negative source extent swaps the edges once more.
    if (source.right < source.left) std::swap(target.left, target.right);
    if (source.bottom < source.top) std::swap(target.top, target.bottom);
    canvas_.drawImage(target, bitmap, within);
    drawn();
}

bool MetafilePlayback::fillByRasterOperation(const LogicalRect& destination,
                                             std::uint32_t operation) {
    canvas::Brush brush;
    switch (operation) {
    // Pattern copy fills with the current logical brush: the tools are applied first and the
    // canvas brush is read back. Blackness and whiteness use fixed colours. Any other operation
    // returns false and draws nothing.
    case kRopPatternCopy:
        applyTools();
        brush = canvas_.brush();
        break;
    case kRopBlackness: brush = {0x000000, canvas::BrushStyle::Solid}; break;
    case kRopWhiteness: brush = {0xFFFFFF, canvas::BrushStyle::Solid}; break;
    default: return false;
    }
    canvas_.setBrush(brush);
    canvas_.fillRect(toDeviceRect(destination));
    drawn();
    return true;
}

MetafilePlayResult MetafilePlayback::finish() {
    if (result_.drawnRecords == 0) {
        // Nothing could be drawn: a framed box with its diagonals says "a picture is here".
        // Back to the canvas's state before the play, clipped to the target only.
        while (!savedStates_.empty()) restoreState(-1);
        // Drops the constructor's save and takes a fresh one, so nothing set during play stays in
        // effect and the destructor's single restore still balances.
        canvas_.restore();
        canvas_.save();
        const Rect box = target_.normalized();
        canvas_.intersectClipRect(box);
        if (!box.isEmpty()) {
            canvas_.setPen({kPlaceholderColor, 1, canvas::PenStyle::Solid});
            canvas_.setBrush({0, canvas::BrushStyle::Clear});
            canvas_.drawRectangle(box);
            canvas_.drawLine({box.left, box.top}, {box.right - 1, box.bottom - 1});
            canvas_.drawLine({box.left, box.bottom - 1}, {box.right - 1, box.top});
        }
        result_.placeholderDrawn = true;
    }
    return result_;
}

}  // namespace orvane::image::detail
