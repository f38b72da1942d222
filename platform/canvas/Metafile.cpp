// Metafile.cpp: replaying a recording onto a canvas, and listing its texts.
#include "platform/canvas/Metafile.h"

#include "platform/canvas/Metafile_p.h"
#include "platform/canvas/Rounding_p.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::canvas {
namespace {

// Merges the lambdas below into one visitor for std::visit; the deduction guide lets it be built
// from lambdas without naming their types.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The sum is taken in 64 bits and clamped to plus or minus kCoordinateLimit, so large offsets
// saturate instead of wrapping.
std::int32_t addOffset(std::int32_t value, std::int32_t offset) {
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(value) + offset,
                                                 -std::int64_t(kCoordinateLimit),
                                                 std::int64_t(kCoordinateLimit)));
}

// The absolute factor keeps corner sizes positive under mirroring transforms.
std::int32_t scaleLength(std::int32_t length, double factor) {
    return roundToPixel(length * std::abs(factor));
}

// How a transform stretches text written along `angle` (tenths of a degree): `along` scales
// its advances, `across` its glyph height. Horizontal text takes scaleX along (its sign
// mirrors the run) and |scaleY| across; upright text (90 and 270 degrees) the other way round;
// slanted text the length of its direction vector under each scale.
struct TextScale {
    double along;
    double across;
};

// Any multiple of 180 degrees, including negative angles, is horizontal and keeps scaleX's sign.
// Equal magnitudes stretch every direction alike. For 30 degrees with sx 2 and sy 1, along is
// hypot(1.732, 0.5) = 1.803 and across is hypot(1.0, 0.866) = 1.323.
TextScale textScale(const PlayTransform& transform, std::int32_t angle) {
    double sx = transform.scaleX;
    double sy = transform.scaleY;
    if (angle % 1800 == 0) return {sx, std::abs(sy)};
    if (std::abs(sx) == std::abs(sy)) return {std::abs(sx), std::abs(sy)};
    if (angle % 900 == 0) return {std::abs(sy), std::abs(sx)};
    double radians = (angle % 3600) / 10.0 * std::numbers::pi / 180.0;
    double c = std::cos(radians);
    double s = std::sin(radians);
    return {std::hypot(sx * c, sy * s), std::hypot(sx * s, sy * c)};
}

// Replays the records of one recording onto a target canvas.
class Player {
public:
    // baseClip_ is the target's clip when playing starts; Metafile::play builds the Player after
    // save(), so it sees the caller's clip.
    Player(Canvas& target, const PlayTransform& transform)
        : target_(target), transform_(transform), baseClip_(target.clipRegion()) {}

    void play(const MetafileRecord& record) {
        std::visit(Overloaded{
                       [&](const PenRecord& r) { target_.setPen(scaledPen(r.pen)); },
                       [&](const BrushRecord& r) { target_.setBrush(r.brush); },
                       [&](const FontRecord& r) { target_.setFont(scaledFont(r.font)); },
                       [&](const BackgroundModeRecord& r) { target_.setBackgroundMode(r.mode); },
                       [&](const PolygonFillModeRecord& r) { target_.setPolygonFillMode(r.mode); },
                       [&](const ClipRecord& r) { setClip(r.clip); },
                       [&](const LineRecord& r) {
                           target_.drawLine(transform_.map(r.from), transform_.map(r.to));
                       },
                       [&](const PointsRecord& r) { drawPoints(r); },
                       [&](const RectRecord& r) { drawRect(r); },
                       [&](const RoundRectRecord& r) {
                           target_.drawRoundRect(transform_.map(r.rect),
                                                 scaleLength(r.cornerWidth, transform_.scaleX),
                                                 scaleLength(r.cornerHeight, transform_.scaleY));
                       },
                       [&](const ArcRecord& r) {
                           Rect bounds = transform_.map(r.bounds);
                           Point start = transform_.map(r.start);
                           Point end = transform_.map(r.end);
                           if (r.kind == RecordKind::Pie) target_.drawPie(bounds, start, end);
                           else target_.drawArc(bounds, start, end);
                       },
                       [&](const ImageRecord& r) {
                           // Only the destination is mapped; the source rectangle stays in the
                           // image's own pixels.
                           target_.drawImage(transform_.map(r.target), *r.image, r.source);
                       },
                       [&](const TextRecord& r) { drawText(r.run); },
                   },
                   record);
    }

private:
    // A zero width is left as it is. Positive widths scale by the mean factor but never drop below
    // 1: width 3 at scales 0.5 and 0.25 gives 3 × 0.375 = 1.125, which rounds to 1.
    Pen scaledPen(Pen pen) const {
        double mean = (std::abs(transform_.scaleX) + std::abs(transform_.scaleY)) / 2;
        if (pen.width > 0) pen.width = std::max(1, roundToPixel(pen.width * mean));
        return pen;
    }

    // Fonts are replayed at an explicit pixel height: the one they had when recorded (on the
    // 96-dpi recording canvas), scaled across the direction of their text.
    Font scaledFont(Font font) const {
        // A point-size font (height 0) becomes an em height at 96 dpi: size 12 gives 16, and at
        // factor 1.5 gives -24. A nonzero height keeps its sign, so cell heights stay cell
        // heights, and only its magnitude scales.
        double factor = textScale(transform_, font.angle).across;
        if (font.height == 0) {
            std::int32_t em = std::max(1, roundToPixel(font.size * 96.0 / 72.0));
            font.height = -std::max(1, roundToPixel(em * factor));
        } else {
            std::int32_t scaled = std::max(1, roundToPixel(std::abs(font.height) * factor));
            font.height = font.height < 0 ? -scaled : scaled;
        }
        return font;
    }

    // A missing recorded clip means the recording reset its clip: the caller's clip comes back, or
    // the clip is reset if there was none. Mapped rectangles are normalized because a negative
    // scale crosses edges; (0,0,10,10) under scaleX -1 maps to (0,0,-10,10), which becomes
    // (-10,0,0,10).
    void setClip(const std::optional<Region>& clip) {
        if (!clip) {
            if (baseClip_) target_.setClipRegion(*baseClip_);
            else target_.resetClip();
            return;
        }
        std::vector<Rect> mapped;
        mapped.reserve(clip->rects().size());
        for (const Rect& r : clip->rects()) mapped.push_back(transform_.map(r).normalized());
        Region region = Region::fromRects(mapped);
        target_.setClipRegion(baseClip_ ? region.intersected(*baseClip_) : region);
    }

    void drawPoints(const PointsRecord& r) {
        std::vector<Point> points;
        points.reserve(r.points.size());
        for (Point p : r.points) points.push_back(transform_.map(p));
        if (r.kind == RecordKind::Polygon) target_.drawPolygon(points);
        else target_.drawPolyline(points);
    }

    void drawRect(const RectRecord& r) {
        Rect rect = transform_.map(r.rect);
        switch (r.kind) {
        case RecordKind::Ellipse: target_.drawEllipse(rect); break;
        case RecordKind::FillRect: target_.fillRect(rect); break;
        case RecordKind::InvertRect: target_.invertRect(rect); break;
        default: target_.drawRectangle(rect); break;
        }
    }

    // Advances are scaled as positions along the text's direction, so the text keeps its
    // recorded layout.
    void drawText(const TextRun& run) {
        // The angle comes from the target's current font, which is the last replayed FontRecord.
        // Cumulative positions are rounded rather than each advance, so errors do not add up:
        // advances 3, 3, 3 at 1.4 give positions 4, 8, 13 and advances 4, 4, 5. Rounding each
        // advance alone would give 4, 4, 4 and lose a pixel.
        double along = textScale(transform_, target_.font().angle).along;
        std::vector<std::int32_t> advances;
        advances.reserve(run.advances.size());
        std::int64_t position = 0;
        std::int32_t scaled = 0;
        for (std::int32_t advance : run.advances) {
            position += advance;
            std::int32_t next = roundToPixel(double(position) * along);
            advances.push_back(next - scaled);
            scaled = next;
        }
        std::optional<Rect> clip;
        if (run.clip) clip = transform_.map(*run.clip).normalized();
        target_.textOutWithAdvances(transform_.map(run.origin), run.text, advances, clip,
                                    run.options);
    }

    Canvas& target_;
    PlayTransform transform_;
    std::optional<Region> baseClip_;
};

// The cell rectangle, the sum of the advances by cellHeight, is rotated about the origin, and its
// corners are boxed. At 90 degrees with w = 40 and h = 12 the box is (x, y-40, x+12, y). The 1e-9
// stops sine and cosine noise from widening the box by a pixel.
Rect textBounds(const TextRecord& record, const Font& font) {
    const TextRun& run = record.run;
    std::int64_t width = 0;
    for (std::int32_t advance : run.advances) width += advance;
    double w = double(width);
    double h = record.cellHeight;
    double angle = (font.angle % 3600) / 10.0 * std::numbers::pi / 180.0;
    double c = std::cos(angle);
    double s = std::sin(angle);
    double xs[4], ys[4];
    const double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (int i = 0; i < 4; ++i) {
        xs[i] = corners[i][0] * c + corners[i][1] * s;
        ys[i] = -corners[i][0] * s + corners[i][1] * c;
    }
    auto low = [](const double* v) { return std::floor(*std::min_element(v, v + 4) + 1e-9); };
    auto high = [](const double* v) { return std::ceil(*std::max_element(v, v + 4) - 1e-9); };
    Rect bounds{addOffset(roundToPixel(low(xs)), run.origin.x),
                addOffset(roundToPixel(low(ys)), run.origin.y),
                addOffset(roundToPixel(high(xs)), run.origin.x),
                addOffset(roundToPixel(high(ys)), run.origin.y)};
    return run.clip ? bounds.intersected(*run.clip) : bounds;
}

}  // namespace

Point PlayTransform::map(Point p) const {
    return Point{addOffset(roundToPixel(p.x * scaleX), offsetX),
                 addOffset(roundToPixel(p.y * scaleY), offsetY)};
}

// The corners are mapped separately, so negative scales give crossed edges. setClip and drawText
// normalize their clips for this reason.
Rect PlayTransform::map(const Rect& r) const {
    Point topLeft = map(Point{r.left, r.top});
    Point bottomRight = map(Point{r.right, r.bottom});
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// records_ is never null, so the accessors below do not check it.
Metafile::Metafile() : records_(std::make_shared<const MetafileRecordList>()) {}

Metafile::Metafile(std::shared_ptr<const MetafileRecordList> records)
    : records_(records ? std::move(records) : std::make_shared<const MetafileRecordList>()) {}

Size Metafile::frameSize() const { return records_->frame; }

std::size_t Metafile::recordCount() const { return records_->records.size(); }

// Character spacing and justification are zeroed so that target settings made before playing do
// not change the replayed text; restore() gives them back. The catch restores the state before
// rethrowing, which keeps save and restore balanced.
void Metafile::play(Canvas& target, const PlayTransform& transform) const {
    target.save();
    target.setCharacterExtra(0);
    target.setTextJustification(0, 0);
    try {
        Player player(target, transform);
        for (const MetafileRecord& record : records_->records) player.play(record);
    } catch (...) {
        target.restore();
        throw;
    }
    target.restore();
}

// An empty frame leaves the scale at 1. A 100 × 50 frame into a 200 × 25 rectangle gives scales
// 2.0 and 0.5.
void Metafile::playInto(Canvas& target, const Rect& targetRect) const {
    PlayTransform transform;
    Size frame = frameSize();
    if (frame.width > 0 && frame.height > 0) {
        transform.scaleX = double(targetRect.width()) / frame.width;
        transform.scaleY = double(targetRect.height()) / frame.height;
    }
    transform.offsetX = targetRect.left;
    transform.offsetY = targetRect.top;
    play(target, transform);
}

// The last FontRecord seen supplies the angle for the text's bounds; texts before any FontRecord
// use a default Font.
std::vector<MetafileText> Metafile::texts() const {
    std::vector<MetafileText> texts;
    Font font;
    const auto& records = records_->records;
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (const auto* fontRecord = std::get_if<FontRecord>(&records[index]))
            font = fontRecord->font;
        else if (const auto* text = std::get_if<TextRecord>(&records[index]))
            texts.push_back(MetafileText{index, text->run.text, textBounds(*text, font)});
    }
    return texts;
}

std::vector<std::uint8_t> Metafile::toBytes() const { return writeMetafileBytes(*records_); }

Metafile Metafile::fromBytes(std::span<const std::uint8_t> bytes) {
    return Metafile(readMetafileBytes(bytes));
}

// Copies sharing one record list compare equal at once; otherwise the stored forms are compared
// byte by byte.
bool operator==(const Metafile& a, const Metafile& b) {
    return a.records_ == b.records_ || a.toBytes() == b.toBytes();
}

}  // namespace orvane::canvas
