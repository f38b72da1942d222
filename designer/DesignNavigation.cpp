// DesignNavigation.cpp: ratings of the neighbours in a direction.
#include "designer/DesignNavigation.h"

#include "designer/DesignEditing.h"
#include "designer/DesignGeometry.h"
#include "designer/DesignSelection.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <cstdint>
#include <optional>

namespace orvane {
namespace {

constexpr std::int64_t kNoRating = 10000;

// The edges of one axis: `low` and `high` along the direction, taken from a rectangle.
struct Span {
    std::int64_t low, high;
};

// The offset of `c` across the direction from `s`: how far it lies beside S, 0 when it spans S.
std::int64_t crossOffset(Span s, Span c) {
    if (c.high <= s.low) return s.low - c.high;
    if (c.low >= s.high) return c.low - s.high;
    if (c.low <= s.low && c.high >= s.high) return 0;
    return c.low - s.low;
}

// The rating of `c` ahead of `s` in the growing direction of the axis, or none when it is no
// candidate.
std::optional<std::int64_t> ratingAhead(Span s, Span c, std::int64_t cross) {
    if (c.low <= s.low) return std::nullopt;
    return cross + (c.low >= s.high ? c.low - s.high : c.low - s.low);
}

// The same toward the shrinking direction of the axis.
std::optional<std::int64_t> ratingBehind(Span s, Span c, std::int64_t cross) {
    if (c.high >= s.high) return std::nullopt;
    return cross + (c.high <= s.low ? s.low - c.high : s.high - c.high);
}

std::optional<std::int64_t> ratingOf(const TrgView& s, const TrgView& c,
                                     DesignDirection direction) {
    const canvas::Rect a = BoundsOf(s);
    const canvas::Rect b = BoundsOf(c);
    const Span sx{a.left, a.right}, sy{a.top, a.bottom};
    const Span cx{b.left, b.right}, cy{b.top, b.bottom};
    switch (direction) {
    case DesignDirection::Right: return ratingAhead(sx, cx, crossOffset(sy, cy));
    case DesignDirection::Left: return ratingBehind(sx, cx, crossOffset(sy, cy));
    case DesignDirection::Down: return ratingAhead(sy, cy, crossOffset(sx, cx));
    case DesignDirection::Up: return ratingBehind(sy, cy, crossOffset(sx, cx));
    }
    return std::nullopt;
}

}  // namespace

TrgView* NearestObject(const TrgDesignSelection& selection, const TrgView& from,
                       DesignDirection direction) {
    TrgPage& page = selection.Page();
    TrgView* best = nullptr;
    std::int64_t bestRating = kNoRating;
    for (int i = 0; i < page.Objects.Count(); ++i) {
        TrgView& candidate = page.Objects[i];
        if (selection.IsSelected(candidate) || candidate.ObjectKind == kObjectKindBand) continue;
        const std::optional<std::int64_t> rating = ratingOf(from, candidate, direction);
        if (rating && *rating < bestRating) {
            bestRating = *rating;
            best = &candidate;
        }
    }
    return best;
}

void MoveAgainst(TrgView& view, const TrgView& neighbour, DesignDirection direction) {
    if (!MayMove(view)) return;
    const canvas::Rect s = BoundsOf(view);
    const canvas::Rect w = BoundsOf(neighbour);
    switch (direction) {
    case DesignDirection::Right:
        if (w.left >= s.right) view.Left = AddSaturated(w.left, -std::int64_t{view.Width});
        break;
    case DesignDirection::Down:
        if (s.bottom < w.top) view.Top = AddSaturated(w.top, -std::int64_t{view.Height});
        break;
    case DesignDirection::Left:
        if (s.left >= w.right) view.Left = w.right;
        break;
    case DesignDirection::Up:
        if (s.top >= w.bottom) view.Top = w.bottom;
        break;
    }
}

}  // namespace orvane
