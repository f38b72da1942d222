// PageLayout.cpp: the zoom of each mode, pages per row, the pages' rectangles and the scroll
// ranges.
#include "preview/PageLayout.h"

#include "engine/core/model/TrgPage.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

// round(x) as a pixel count, kept within 32 bits.
std::int32_t roundToPixels(double x) {
    // NaN and infinities give 0 rather than an undefined cast.
    if (!std::isfinite(x)) return 0;
    // Clamping to ±2^29 before the cast keeps it inside 32 bits: 1e12 becomes 536870912.
    constexpr double kLimit = 1 << 29;  // as far as the canvas draws
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return static_cast<std::int32_t>(RoundHalfEven(std::clamp(x, -kLimit, kLimit)));
}

// The zoom `mode` gives for the sheet `sheet` on `surface`; `zoom` when it gives none.
double zoomOfMode(TrgZoomMode mode, canvas::Size sheet, canvas::Size surface, double zoom) {
    double chosen = zoom;
    switch (mode) {
    case TrgZoomMode::Numeric: break;
    case TrgZoomMode::PageWidth:
        // Two gaps, one on each side: a surface 800 wide and a sheet 758 wide give 780 / 758.
        if (sheet.width > 0) chosen = double(surface.width - 2 * kPageGap) / sheet.width;
        break;
    case TrgZoomMode::WholePage:
        if (sheet.height > 0) chosen = double(surface.height - 2 * kPageGap) / sheet.height;
        break;
    case TrgZoomMode::TwoPages:
        // Three gaps (left, between, right) over two sheets: 800 and 758 give 770 / 1516.
        if (sheet.width > 0) chosen = double(surface.width - 3 * kPageGap) / (2.0 * sheet.width);
        break;
    }
    // A surface narrower than the gaps gives a negative zoom, and a zero sheet size was skipped
    // above; either way the given zoom stays.
    return chosen > 0 && std::isfinite(chosen) ? chosen : zoom;
}

// How many pages fit side by side: each page is tried after the ones before it in the row; a
// page that does not fit ends the row and is not counted in the next one.
int pagesPerRow(const std::vector<canvas::Size>& sheets, std::int32_t surfaceWidth, double zoom) {
    int most = 0;
    int count = 0;
    // Each page needs its width plus a gap after it. On a surface 800 wide, pages 380 wide at zoom
    // 1 reach 400, then 790, then 1180; the third ends the row at 2, and counting restarts at 10
    // with the fourth.
    std::int64_t x = kPageGap;
    for (const canvas::Size& sheet : sheets) {
        const std::int64_t right = roundToPixels(sheet.width * zoom) + x + kPageGap;
        if (right > surfaceWidth) {
            most = std::max(most, count);
            x = kPageGap;
            count = 0;
        } else {
            x = right;
            ++count;
        }
    }
    // At least 1, also for no sheets, so the row break in LayoutPages never takes a modulo by
    // zero.
    return std::max({most, count, 1});
}

}  // namespace

PageLayout LayoutPages(const std::vector<canvas::Size>& sheets, canvas::Size surface, double zoom,
                       TrgZoomMode mode, int currentPage) {
    PageLayout layout;
    layout.Zoom = zoom;
    // A currentPage outside the sheets, as with none at all, keeps the zoom given.
    if (currentPage >= 0 && currentPage < static_cast<int>(sheets.size()))
        layout.Zoom =
            zoomOfMode(mode, sheets[static_cast<std::size_t>(currentPage)], surface, zoom);

    layout.PagesPerRow = mode == TrgZoomMode::WholePage ? 1
                         : mode == TrgZoomMode::TwoPages
                             ? 2
                             : pagesPerRow(sheets, surface.width, layout.Zoom);

    layout.Pages.reserve(sheets.size());
    std::int32_t y = kPageGap;
    std::int32_t x = kPageGap;
    std::int32_t rowBottom = y;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Every PagesPerRow pages a new row starts a gap below the tallest page of the rows so
        // far.
        if (i > 0 && i % static_cast<std::size_t>(layout.PagesPerRow) == 0) {
            y = rowBottom + kPageGap;
            x = kPageGap;
        }
        const std::int32_t width = roundToPixels(sheets[i].width * layout.Zoom);
        const std::int32_t height = roundToPixels(sheets[i].height * layout.Zoom);
        std::int32_t left = x;
        // Only a page alone in its row is centred: 600 wide on 800 gives left 100; a page as wide
        // as the surface or wider stays at the gap.
        if (layout.PagesPerRow == 1 && width < surface.width) left = (surface.width - width) / 2;
        const canvas::Rect page{left, y, left + width, y + height};
        layout.Pages.push_back(page);
        x = page.right + kPageGap;
        rowBottom = std::max(rowBottom, page.bottom);
        right = std::max(right, page.right);
        bottom = std::max(bottom, page.bottom);
    }
    if (!sheets.empty()) {
        // A trailing gap past the farthest page: bottom 2000 on a surface 600 high gives 1410.
        // With no sheets both ranges stay 0.
        layout.HorizontalRange = std::max(0, right - surface.width + kPageGap);
        layout.VerticalRange = std::max(0, bottom - surface.height + kPageGap);
    }
    return layout;
}

// 1.029 gives 103; 0.125 gives 12.5, which rounds to 12.
std::int32_t ZoomPercent(double zoom) { return roundToPixels(zoom * 100.0); }

int PageAtLine(const std::vector<canvas::Rect>& pages, std::int32_t y) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].top <= y && y < pages[i].bottom) return static_cast<int>(i);
    return -1;
}

int PageAtPoint(const std::vector<canvas::Rect>& pages, canvas::Point point) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].contains(point)) return static_cast<int>(i);
    return -1;
}

canvas::Rect PageContentRect(const canvas::Rect& page, const TrgPageMetrics& metrics,
                             const TrgMargins& margins, bool useMargins, double zoom) {
    // The flag reads the other way round from its name: true returns the rectangle unchanged.
    // Otherwise OffsetX 20 and a left margin of 30 at zoom 2 put the content 100 pixels right of
    // the page's left.
    if (useMargins) return page;
    const std::int32_t left =
        page.left + roundToPixels((double(metrics.OffsetX) + margins.Left) * zoom);
    const std::int32_t top =
        page.top + roundToPixels((double(metrics.OffsetY) + margins.Top) * zoom);
    const std::int32_t width =
        roundToPixels((double(metrics.PrintWidth) - margins.Left - margins.Right) * zoom);
    const std::int32_t height =
        roundToPixels((double(metrics.PrintHeight) - margins.Top - margins.Bottom) * zoom);
    return {left, top, left + width, top + height};
}

canvas::Rect PageUnitsToScreen(const canvas::Rect& bounds, const canvas::Rect& content,
                               canvas::Size sheet) {
    // A sheet of no size yields an empty rectangle rather than a division by zero.
    if (sheet.width <= 0 || sheet.height <= 0) return {};
    // Each axis scales on its own, content pixels per page unit.
    const double sx = double(content.width()) / sheet.width;
    const double sy = double(content.height()) / sheet.height;
    return {content.left + roundToPixels(bounds.left * sx),
            content.top + roundToPixels(bounds.top * sy),
            content.left + roundToPixels(bounds.right * sx),
            content.top + roundToPixels(bounds.bottom * sy)};
}

std::int32_t ScrollPositionShowing(std::int32_t pageStart, std::int32_t textEnd,
                                   std::int32_t viewLength) {
    // pageStart 1000 in a view 600 long: a text ending at 1500 fits before 1580, giving 990; one
    // ending at 1700 gives 1110, leaving the end a gap before the view's end.
    const std::int32_t atPage = pageStart - kPageGap;
    if (textEnd <= atPage + viewLength - kPageGap) return atPage;
    return textEnd - viewLength + kPageGap;
}

}  // namespace orvane
