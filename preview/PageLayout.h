// PageLayout.h: where the preview places the finished pages at a zoom: the zoom each zoom mode
// gives on a surface of a given size, how many pages go into a row, each page's rectangle in
// the scrolled area, and how far the area scrolls. Pure arithmetic on sizes, so that it can be
// checked to the pixel without a window.
//
//     PageLayout layout = LayoutPages(sheets, {800, 600}, 1.0, TrgZoomMode::PageWidth, 0);
//     layout.Zoom;          // 780 / 758 for A4 sheets (758 page units wide)
//     layout.Pages[2];      // the third page's rectangle, screen pixels, without scrolling
//
// Pages are laid out from (10, 10), 10 pixels apart, row by row; a page alone in its row is
// centred when it is narrower than the surface. round() is to the nearest integer, halves to
// the even neighbour.
//
// Not here: the window and its scroll bars (TrgPreviewForm.h), drawing the pages
// (PreviewSurface.h).
#pragma once

#include "engine/core/printer/TrgPageMetrics.h"
#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <vector>

namespace orvane {

struct TrgMargins;

// How the zoom is chosen (the preview's ZoomMode, stored as its number).
enum class TrgZoomMode : std::uint8_t {
    Numeric = 0,    // the zoom as chosen
    PageWidth = 1,  // the current page's width fills the surface
    WholePage = 2,  // the current page's height fills the surface, one page per row
    TwoPages = 3,   // two of the current page's width fill the surface, two pages per row
};

// The gap around and between pages, screen pixels.
inline constexpr std::int32_t kPageGap = 10;

struct PageLayout {
    double Zoom = 1.0;  // screen pixels per page unit
    int PagesPerRow = 1;
    std::vector<canvas::Rect> Pages;   // each page's rectangle without the scroll offsets
    std::int32_t HorizontalRange = 0;  // the scroll bars' maximum positions; 0: all fits
    std::int32_t VerticalRange = 0;
};

// Lays out pages of the sheet sizes `sheets` (page units: SheetWidth x SheetHeight) on a
// surface of `surface` pixels at `zoom` in `mode`; `currentPage` (from 0) is the page whose
// sheet the zoom modes measure. A zoom that would not be positive (a surface narrower than
// the gaps, a sheet of no size) keeps the zoom given.
PageLayout LayoutPages(const std::vector<canvas::Size>& sheets, canvas::Size surface, double zoom,
                       TrgZoomMode mode, int currentPage);

// The zoom as the zoom button shows it: round(zoom x 100).
std::int32_t ZoomPercent(double zoom);

// The first page (from 0) whose rectangle spans the line `y` (top <= y < bottom); -1 when the
// line falls between pages or below them.
int PageAtLine(const std::vector<canvas::Rect>& pages, std::int32_t y);

// The page (from 0) whose rectangle holds `point`; -1 on the grey background.
int PageAtPoint(const std::vector<canvas::Rect>& pages, canvas::Point point);

// Where a page's objects are drawn inside its rectangle `page` at `zoom`: the whole rectangle,
// or, for a page stretched to the printable area (`useMargins` false), the printable area
// less the margins, as the printed sheet shows it.
canvas::Rect PageContentRect(const canvas::Rect& page, const TrgPageMetrics& metrics,
                             const TrgMargins& margins, bool useMargins, double zoom);

// Where a rectangle of page units (`bounds`) of a page appears when the page's objects are
// drawn into `content` (screen pixels) from its sheet of `sheet` page units.
canvas::Rect PageUnitsToScreen(const canvas::Rect& bounds, const canvas::Rect& content,
                               canvas::Size sheet);

// The scroll position that brings a found text into a view of `viewLength` pixels along one
// axis: the page's start less the gap when the text's end is then in view at least a gap
// before the view's end; otherwise far enough for the text's end to stand a gap before it.
// `pageStart` and `textEnd` are positions in the scrolled area.
std::int32_t ScrollPositionShowing(std::int32_t pageStart, std::int32_t textEnd,
                                   std::int32_t viewLength);

}  // namespace orvane
