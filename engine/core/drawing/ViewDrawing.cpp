// ViewDrawing.cpp: what every object on a page does when it is drawn: the coordinate step that
// turns design coordinates into drawing coordinates, the background, the frame, the placement
// by band alignment and the designer's hit region.
//
// Not here: the kinds' own drawing (PictureDrawing.cpp, LineDrawing.cpp, SubReportDrawing.cpp,
// the text object's layout), writing an object into a finished page (PagePrinting.cpp).
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvane {

using canvas::Point;
using canvas::Rect;

namespace {

// Both mode tests read the engine's shared flags at the moment of the call, so the same view can
// paint differently between passes.
bool inFirstPass() { return Engine().FirstPass; }

bool inPrintMode() { return Engine().PrintMode; }

// Frame styles other than the four dashed and dotted ones, including psDouble and any unknown
// value, fall back to a solid pen; PaintFrame passes Solid for psDouble itself.
canvas::PenStyle penStyleOf(std::uint16_t frameStyle) {
    switch (frameStyle) {
    case psDash: return canvas::PenStyle::Dash;
    case psDot: return canvas::PenStyle::Dot;
    case psDashDot: return canvas::PenStyle::DashDot;
    case psDashDotDot: return canvas::PenStyle::DashDotDot;
    default: return canvas::PenStyle::Solid;
    }
}

// One frame edge from `from` to `to`, drawn in the frame's style: dashed and dotted styles as
// parallel 1-pixel lines across the edge (the device draws those styles 1 pixel wide only),
// the double style as three strokes, any other as one line.
void drawFrameEdge(canvas::Canvas& canvas, const TrgView& view, Point from, Point to) {
    // An edge whose two ends share x counts as vertical, so `shifted` moves points sideways across
    // it; otherwise it moves them up or down.
    const bool vertical = from.x == to.x;
    auto shifted = [vertical](Point p, std::int32_t by) {
        return vertical ? Point{AddSaturated(p.x, by), p.y} : Point{p.x, AddSaturated(p.y, by)};
    };
    // The caller's pen is kept so that each branch that changes colour or width can put it back
    // for the next edge.
    canvas::Pen pen = canvas.pen();
    if (view.FrameStyle == psDouble) {
        // The double style uses the rounded frame width as the gap: the outer strokes sit that far
        // to each side in the frame pen, and the middle stroke is drawn in the fill colour.
        const std::int32_t gap = RoundToInt(view.FrameWidth);
        canvas.drawLine(shifted(from, -gap), shifted(to, -gap));
        canvas::Pen middle = pen;
        middle.color = view.FillColor;
        canvas.setPen(middle);
        canvas.drawLine(from, to);
        canvas.setPen(pen);
        canvas.drawLine(shifted(from, gap), shifted(to, gap));
        return;
    }
    if (pen.style != canvas::PenStyle::Solid) {
        canvas::Brush brush = canvas.brush();
        brush.color = view.FillColor;
        canvas.setBrush(brush);
        // A pen of width w becomes w one-pixel lines at offsets from -w/2. Width 3 gives -1, 0, 1
        // and width 4 gives -2..1. Width 0 still draws one line.
        const std::int32_t lines = std::max(pen.width, 1);
        canvas::Pen thin = pen;
        thin.width = 1;
        canvas.setPen(thin);
        for (std::int32_t i = 0; i < lines; ++i) {
            const std::int32_t by = i - lines / 2;
            canvas.drawLine(shifted(from, by), shifted(to, by));
        }
        // Restoring the full-width pen matters because PaintFrame sets the pen once and then calls
        // this for up to four edges.
        canvas.setPen(pen);
        return;
    }
    canvas.drawLine(from, to);
}

// Design-mode corner marks: two short black strokes at each corner of the object.
void drawCornerMarks(canvas::Canvas& canvas, const TrgView& view) {
    // The sums are done in 64 bits and clamped by Saturate, so an object near the int32 limit
    // cannot wrap its marks around.
    const std::int64_t x = view.Left;
    const std::int64_t y = view.Top;
    const std::int64_t w = view.Width;
    const std::int64_t h = view.Height;
    auto at = [](std::int64_t px, std::int64_t py) { return Point{Saturate(px), Saturate(py)}; };
    canvas.setPen(canvas::Pen{canvas::kColorBlack, 1, canvas::PenStyle::Solid});
    // At each corner there is one stroke along each side, 3 or 4 pixels long, meeting at the
    // corner point.
    canvas.drawLine(at(x, y + 3), at(x, y));
    canvas.drawLine(at(x, y), at(x + 4, y));
    canvas.drawLine(at(x, y + h - 3), at(x, y + h));
    canvas.drawLine(at(x, y + h), at(x + 4, y + h));
    canvas.drawLine(at(x + w - 3, y), at(x + w, y));
    canvas.drawLine(at(x + w, y), at(x + w, y + 4));
    canvas.drawLine(at(x + w - 3, y + h), at(x + w, y + h));
    canvas.drawLine(at(x + w, y + h), at(x + w, y + h - 4));
}

// The objects of the same row that band alignment takes as neighbours: the nearest object to
// the left aligned baLeft, and the nearest to the right aligned baRight. Bands are no
// neighbours.
struct Neighbours {
    const TrgView* left = nullptr;
    const TrgView* right = nullptr;
};

// Only objects with exactly the same Top count as the same row. An object at the same Left is
// never a neighbour, and on equal Left values the first one in list order wins.
Neighbours neighboursOf(const TrgView& view, const TrgPage& page) {
    Neighbours found;
    for (int i = 0; i < page.Objects.Count(); ++i) {
        const TrgView& other = page.Objects[i];
        if (&other == &view || other.ObjectKind == kObjectKindBand || other.Top != view.Top)
            continue;
        if (other.BandAlign == baLeft && other.Left < view.Left &&
            (found.left == nullptr || other.Left > found.left->Left))
            found.left = &other;
        if (other.BandAlign == baRight && other.Left > view.Left &&
            (found.right == nullptr || other.Left < found.right->Left))
            found.right = &other;
    }
    return found;
}

// In design mode, the band whose rectangle (edges included) holds the object's top-left
// corner; the last such band in page order.
const TrgBandView* bandUnder(const TrgView& view, const TrgPage& page) {
    // Bands are found by their class, not by ObjectKind. Each match overwrites the last one, so
    // the last band in page order wins, and the right and bottom edges are sums in 64 bits.
    const TrgBandView* band = nullptr;
    for (int i = 0; i < page.Objects.Count(); ++i) {
        const auto* candidate = dynamic_cast<const TrgBandView*>(&page.Objects[i]);
        if (candidate == nullptr || candidate == &view) continue;
        if (view.Left >= candidate->Left &&
            view.Left <= std::int64_t{candidate->Left} + candidate->Width &&
            view.Top >= candidate->Top &&
            view.Top <= std::int64_t{candidate->Top} + candidate->Height)
            band = candidate;
    }
    return band;
}

}  // namespace

void TrgView::ApplyDrawScale() {
    // The design values are saved before anything is scaled; RestoreDesignCoords brings them back,
    // so every call must be followed by that one.
    design_ = {Left, Top, Width, Height, FrameWidth, GapX, GapY};
    // Outside print mode the scale is forced to 1 and the offset to 0, so only TextRect and the
    // scaled edges differ from the design values.
    if (!inPrintMode()) {
        DrawScaleX = 1.0;
        DrawScaleY = 1.0;
        DrawOffsetX = 0;
        DrawOffsetY = 0;
    }
    const double sx = DrawScaleX;
    const double sy = DrawScaleY;
    // For example, Left 100 at scale 1.5 with offset 20 becomes 170.
    Left = AddSaturated(RoundToInt(design_.Left * sx), DrawOffsetX);
    Top = AddSaturated(RoundToInt(design_.Top * sy), DrawOffsetY);
    Width = RoundToInt(design_.Width * sx);
    Height = RoundToInt(design_.Height * sy);

    const double fw = design_.FrameWidth;
    // hx and hy are half the scaled frame width, and ex and ey half of one pixel less. A 2.2-wide
    // frame at scale 2 is 4.4 wide, giving hx 2 and ex 2.
    const std::int32_t hx = RoundToInt(fw * sx / 2.0);
    const std::int32_t hy = RoundToInt(fw * sy / 2.0);
    const std::int32_t ex = RoundToInt((fw * sx - 1.0) / 2.0);
    const std::int32_t ey = RoundToInt((fw * sy - 1.0) / 2.0);
    // FrameWidth follows the horizontal scale only.
    FrameWidth = static_cast<float>(fw * sx);
    GapX = AddSaturated(RoundToInt(design_.GapX * sx), hx);
    GapY = AddSaturated(RoundToInt(design_.GapY * sy), hy / 2);

    // From the unscaled values, so that rounding does not add up along a row of objects.
    scaledRight_ =
        RoundToInt((static_cast<double>(design_.Left) + design_.Width) * sx + DrawOffsetX);
    scaledBottom_ =
        RoundToInt((static_cast<double>(design_.Top) + design_.Height) * sy + DrawOffsetY);
    // TextRect is pulled inside the frame only on the sides that draw an edge: left and top by ex
    // and ey, right and bottom by hx and hy. The +1 puts the right and bottom edge pixels inside
    // the rectangle.
    const std::int64_t r = std::int64_t{scaledRight_} - ((FrameTyp & kFrameRight) ? hx : 0);
    const std::int64_t b = std::int64_t{scaledBottom_} - ((FrameTyp & kFrameBottom) ? hy : 0);
    const std::int32_t l = (FrameTyp & kFrameLeft) ? AddSaturated(Left, ex) : Left;
    const std::int32_t t = (FrameTyp & kFrameTop) ? AddSaturated(Top, ey) : Top;
    TextRect = Rect{l, t, Saturate(r + 1), Saturate(b + 1)};
}

// Only the values saved by ApplyDrawScale come back; TextRect, scaledRight_ and scaledBottom_ keep
// their drawing values until the next ApplyDrawScale.
void TrgView::RestoreDesignCoords() {
    Left = design_.Left;
    Top = design_.Top;
    Width = design_.Width;
    Height = design_.Height;
    FrameWidth = design_.FrameWidth;
    GapX = design_.GapX;
    GapY = design_.GapY;
}

void TrgView::PaintFill() {
    // Canvas is set by PlaceByBandAlign, so a view that was never placed paints nothing.
    if (Canvas == nullptr || inFirstPass()) return;
    const bool printing = inPrintMode();
    // A view with no fill prints nothing, while the designer shows it as white.
    if (printing && FillColor == kNoColor) return;
    const canvas::Color color = FillColor == kNoColor ? canvas::kColorWhite : FillColor;
    Canvas->setBackgroundMode(canvas::BackgroundMode::Opaque);
    Canvas->setBrush(canvas::Brush{color, canvas::BrushStyle::Solid});
    // Printing fills the whole scaled box up to scaledRight_ and scaledBottom_, ignoring the
    // frame; the designer fills TextRect.
    Canvas->fillRect(printing ? Rect{Left, Top, scaledRight_, scaledBottom_} : TextRect);
}

void TrgView::PaintFrame() {
    if (Canvas == nullptr || inFirstPass()) return;
    const bool printing = inPrintMode();
    // Only the four edge bits count. The designer goes on even when none is set, so the corner
    // marks still show.
    const std::uint16_t lines = FrameTyp & (kFrameRight | kFrameBottom | kFrameLeft | kFrameTop);
    if (printing && lines == 0) return;
    canvas::Canvas& canvas = *Canvas;
    canvas.setBrush(canvas::Brush{canvas.brush().color, canvas::BrushStyle::Solid});
    // The marks need a positive width and height; a zero-sized object gets none.
    if (!printing && Width > 0 && Height > 0) drawCornerMarks(canvas, *this);
    // Wider frames than any device shows are drawn at the widest that means anything.
    constexpr std::int32_t kMaxFramePenWidth = 4096;
    canvas.setPen(
        canvas::Pen{FrameColor, std::clamp(RoundToInt(FrameWidth), 0, kMaxFramePenWidth),
                    FrameStyle == psDouble ? canvas::PenStyle::Solid : penStyleOf(FrameStyle)});
    const std::int32_t r = scaledRight_;
    const std::int32_t b = scaledBottom_;
    // The edges are drawn right, left, bottom, top, so where they meet at a corner the later edge
    // is painted over the earlier one.
    if (lines & kFrameRight) drawFrameEdge(canvas, *this, {r, Top}, {r, b});
    if (lines & kFrameLeft) drawFrameEdge(canvas, *this, {Left, Top}, {Left, b});
    if (lines & kFrameBottom) drawFrameEdge(canvas, *this, {Left, b}, {r, b});
    if (lines & kFrameTop) drawFrameEdge(canvas, *this, {Left, Top}, {r, Top});
}

void TrgView::PlaceByBandAlign(canvas::Canvas& canvas) {
    // Canvas and CurrentView are set before the early return, so PaintFill and PaintFrame have a
    // canvas even when BandAlign is baNone.
    Canvas = &canvas;
    EngineContext& engine = Engine();
    engine.CurrentView = this;
    const bool printing = engine.PrintMode;
    // Printing aligns against the page being formed; the designer aligns against the view's own
    // page. These changes land before ApplyDrawScale saves the design values, so the aligned
    // position stays after RestoreDesignCoords.
    const TrgPage* page = printing ? engine.CurrentPage : Page();
    if (page == nullptr || BandAlign == baNone) return;
    const std::int32_t lp = page->UsableLeft();
    const std::int32_t rp = page->UsableRight();
    const Neighbours near = neighboursOf(*this, *page);
    switch (BandAlign) {
    case baLeft:
        // The view starts where its left neighbour ends (Left 10, Width 50 gives 60); with no
        // neighbour it starts at the usable left.
        Left = near.left != nullptr ? AddSaturated(near.left->Left, near.left->Width) : lp;
        break;
    case baRight:
        // The view ends one pixel before its right neighbour: a neighbour at 300 and Width 100
        // give 199. With no neighbour it ends flush at the usable right: 500 gives 400.
        Left = near.right != nullptr ? Saturate(std::int64_t{near.right->Left} - Width - 1)
                                     : Saturate(std::int64_t{rp} - Width);
        break;
    // For example, usable 20..520 and Width 100 give Left 220.
    case baCenter: Left = Saturate(lp + (std::int64_t{rp} - lp - Width) / 2); break;
    case baWidth:
        if (printing) {
            // While a band is being printed, baWidth leaves the view unchanged. Otherwise the
            // printed view spans the usable width less one pixel, and the designer's view spans
            // the full width unless it lies on a cross band.
            if (engine.CurrentBand != nullptr) break;
            Left = lp;
            Width = Saturate(std::int64_t{rp} - lp - 1);
        } else if (const TrgBandView* band = bandUnder(*this, *page);
                   band != nullptr && band->IsCrossBand()) {
            Left = band->Left;
            Width = band->Width;
        } else {
            Left = lp;
            Width = Saturate(std::int64_t{rp} - lp);
        }
        break;
    case baBottom:
        // Top and bottom alignment act only in the designer: the view moves to the top or bottom
        // edge of the band under it.
        if (!printing) {
            if (const TrgBandView* band = bandUnder(*this, *page))
                Top = Saturate(std::int64_t{band->Top} + band->Height - Height);
        }
        break;
    case baTop:
        if (!printing) {
            if (const TrgBandView* band = bandUnder(*this, *page)) Top = band->Top;
        }
        break;
    case baRest: {
        // The view fills the space between its neighbours: a left neighbour ending at 60 and a
        // right one at 300 give Left 60 and Width 240.
        Left = near.left != nullptr ? AddSaturated(near.left->Left, near.left->Width) : lp;
        Width = Saturate(std::int64_t{near.right != nullptr ? near.right->Left : rp} - Left);
        break;
    }
    default: break;
    }
}

void TrgView::Draw(canvas::Canvas& canvas) {
    // Fill comes before frame so the frame is painted on top, and restore comes last so the view
    // ends in design coordinates.
    PlaceByBandAlign(canvas);
    ApplyDrawScale();
    PaintFill();
    PaintFrame();
    RestoreDesignCoords();
}

// The base view takes nothing from a field; kinds that hold data, such as pictures, override this.
void TrgView::LoadFromField(const std::vector<std::uint8_t>&, bool) {}

canvas::Region TrgView::HitRegion(bool enlarged) {
    const bool isDouble = FrameStyle == psDouble;
    const double fw = FrameWidth;
    // The region reaches outward by a on the left and top and by b on the right and bottom, each
    // about three times as far for a double frame. It uses the current coordinates, which are the
    // design ones between draws.
    const std::int32_t a = isDouble ? RoundToInt(1.5 * fw) : RoundToInt(fw / 2.0);
    const std::int32_t b =
        isDouble ? RoundToInt(fw + (fw - 1.0) / 2.0) : RoundToInt((fw - 1.0) / 2.0);
    // The enlarged region grows 10 pixels on each side: with no frame, Left 10 and Width 50 give
    // 10..61, and enlarged 0..71.
    const std::int32_t grow = enlarged ? 10 : 0;
    const std::int64_t left = std::int64_t{Left} - ((FrameTyp & kFrameLeft) ? a : 0) - grow;
    const std::int64_t top = std::int64_t{Top} - ((FrameTyp & kFrameTop) ? a : 0) - grow;
    const std::int64_t right =
        std::int64_t{Left} + Width + ((FrameTyp & kFrameRight) ? b : 0) + 1 + grow;
    const std::int64_t bottom =
        std::int64_t{Top} + Height + ((FrameTyp & kFrameBottom) ? b : 0) + 1 + grow;
    return canvas::Region(Rect{Saturate(left), Saturate(top), Saturate(right), Saturate(bottom)});
}

}  // namespace orvane
