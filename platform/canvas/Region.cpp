// Region.cpp: region arithmetic, done by QRegion (which keeps the banded form Region promises).
#include "platform/canvas/Region.h"

#include <QRegion>

namespace orvane::canvas {
namespace {

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Empty rectangles are skipped, and the union leaves overlapping input as non-overlapping bands.
QRegion toQRegion(const std::vector<Rect>& rects) {
    QRegion region;
    for (const Rect& r : rects)
        if (!r.isEmpty()) region += toQRect(r);
    return region;
}

// Iterating a QRegion gives its banded rectangles in order, and Rect::fromSize turns each width
// and height back into right and bottom edges.
std::vector<Rect> fromQRegion(const QRegion& region) {
    std::vector<Rect> rects;
    for (const QRect& r : region)
        rects.push_back(Rect::fromSize(r.x(), r.y(), r.width(), r.height()));
    return rects;
}

// Declared ahead and defined after RegionAccess, which is the friend allowed to fill rects_
// directly.
Region make(const QRegion& region);

}  // namespace

// A single non-empty rectangle is already in banded form, so it needs no pass through QRegion.
Region::Region(const Rect& rect) {
    if (!rect.isEmpty()) rects_.push_back(rect);
}

Region Region::fromRects(const std::vector<Rect>& rects) { return make(toQRegion(rects)); }

// The bounds start from the first rectangle rather than an empty Rect, so the origin is never
// pulled into the result.
Rect Region::bounds() const {
    if (rects_.empty()) return Rect{};
    Rect b = rects_.front();
    for (const Rect& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(Point p) const {
    for (const Rect& r : rects_)
        if (r.contains(p)) return true;
    return false;
}

bool Region::intersects(const Rect& rect) const {
    for (const Rect& r : rects_)
        if (r.intersects(rect)) return true;
    return false;
}

// Each set operation converts both sides to QRegion and back, so the result is banded again and
// compares equal to any region with the same pixels.
Region Region::intersected(const Region& other) const {
    return make(toQRegion(rects_).intersected(toQRegion(other.rects_)));
}

Region Region::united(const Region& other) const {
    return make(toQRegion(rects_).united(toQRegion(other.rects_)));
}

Region Region::subtracted(const Region& other) const {
    return make(toQRegion(rects_).subtracted(toQRegion(other.rects_)));
}

// Shifting every rectangle by the same amount keeps their band order, so no QRegion round trip is
// needed.
Region Region::translated(std::int32_t dx, std::int32_t dy) const {
    Region result = *this;
    for (Rect& r : result.rects_) r = Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    return result;
}

struct RegionAccess {
    static Region make(const QRegion& region) {
        Region result;
        result.rects_ = fromQRegion(region);
        return result;
    }
};

namespace {

Region make(const QRegion& region) { return RegionAccess::make(region); }

}  // namespace

}  // namespace orvane::canvas
