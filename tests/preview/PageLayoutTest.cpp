// PageLayoutTest.cpp: the preview's arithmetic, to the pixel: the zoom of each zoom mode,
// pages per row (a page that does not fit ends the row), centring of a page alone in its row,
// scroll ranges, the page under a line or a point, a stretched page's drawing area, the scroll
// position that shows a find; the keys; the Save dialog's names.
#include "preview/PageLayout.h"

#include "engine/core/model/TrgPage.h"
#include "preview/PreviewFileDialogs.h"
#include "preview/PreviewKeys.h"

#include <gtest/gtest.h>

#include <Qt>

#include <vector>

namespace orvane {
namespace {

// A4 in page units: 2100 x 2970 tenths of a millimetre.
constexpr canvas::Size kA4{758, 1071};

std::vector<canvas::Size> sheets(int count, canvas::Size size = kA4) {
    return std::vector<canvas::Size>(std::size_t(count), size);
}

TEST(PageLayout, PageWidthFillsTheSurfaceLessTheGaps) {
    const PageLayout layout = LayoutPages(sheets(3), {800, 600}, 1.0, TrgZoomMode::PageWidth, 0);
    EXPECT_DOUBLE_EQ(layout.Zoom, 780.0 / 758.0);
    EXPECT_EQ(ZoomPercent(layout.Zoom), 103);
    EXPECT_EQ(layout.PagesPerRow, 1);
    // 780 wide on 800: centred, which is 10 from the left.
    EXPECT_EQ(layout.Pages[0], (canvas::Rect{10, 10, 790, 10 + 1102}));
    EXPECT_EQ(layout.Pages[1].top, 10 + 1102 + 10);
    EXPECT_EQ(layout.HorizontalRange, 0);
    EXPECT_EQ(layout.VerticalRange, 3 * (1102 + 10) + 10 - 600);
}

TEST(PageLayout, SmallPagesShareARowTenApart) {
    // 758 x 0.25 = 189.5, rounded to the even 190.
    const PageLayout layout = LayoutPages(sheets(3), {1000, 600}, 0.25, TrgZoomMode::Numeric, 0);
    EXPECT_EQ(layout.PagesPerRow, 3);
    ASSERT_EQ(layout.Pages.size(), 3u);
    EXPECT_EQ(layout.Pages[0], (canvas::Rect{10, 10, 200, 10 + 268}));
    EXPECT_EQ(layout.Pages[1], (canvas::Rect{210, 10, 400, 10 + 268}));
    EXPECT_EQ(layout.Pages[2], (canvas::Rect{410, 10, 600, 10 + 268}));
    EXPECT_EQ(layout.HorizontalRange, 0);
    EXPECT_EQ(layout.VerticalRange, 0);
}

TEST(PageLayout, WholePageShowsEachPageAloneAndCentred) {
    const PageLayout layout = LayoutPages(sheets(3), {800, 600}, 1.0, TrgZoomMode::WholePage, 1);
    EXPECT_DOUBLE_EQ(layout.Zoom, 580.0 / 1071.0);
    EXPECT_EQ(layout.PagesPerRow, 1);
    const std::int32_t width = 410;  // round(758 x 580 / 1071) = round(410.49)
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.Pages[i].left, (800 - width) / 2) << i;
        EXPECT_EQ(layout.Pages[i].width(), width) << i;
        EXPECT_EQ(layout.Pages[i].top, 10 + std::int32_t(i) * (580 + 10)) << i;
    }
}

TEST(PageLayout, TwoPagesSideBySide) {
    const PageLayout layout = LayoutPages(sheets(3), {800, 600}, 1.0, TrgZoomMode::TwoPages, 0);
    EXPECT_DOUBLE_EQ(layout.Zoom, 770.0 / (2 * 758.0));
    EXPECT_EQ(layout.PagesPerRow, 2);
    EXPECT_EQ(layout.Pages[0].left, 10);
    EXPECT_EQ(layout.Pages[1].left, layout.Pages[0].right + 10);
    EXPECT_EQ(layout.Pages[1].top, 10);
    EXPECT_EQ(layout.Pages[2].left, 10);
    EXPECT_EQ(layout.Pages[2].top, layout.Pages[0].bottom + 10);
}

TEST(PageLayout, APageThatDoesNotFitEndsTheRowAndIsNotCounted) {
    // 500 fits, 500 more does not (and is not counted), then 300 and 100 fit: two per row.
    const std::vector<canvas::Size> mixed{{500, 100}, {500, 200}, {300, 100}, {100, 100}};
    const PageLayout layout = LayoutPages(mixed, {700, 400}, 1.0, TrgZoomMode::Numeric, 0);
    EXPECT_EQ(layout.PagesPerRow, 2);
    EXPECT_EQ(layout.Pages[1], (canvas::Rect{520, 10, 1020, 210}));
    // The next row starts below the row's tallest page.
    EXPECT_EQ(layout.Pages[2], (canvas::Rect{10, 220, 310, 320}));
    EXPECT_EQ(layout.HorizontalRange, 1020 - 700 + 10);
    EXPECT_EQ(layout.VerticalRange, 0);
}

TEST(PageLayout, ZoomsThatWouldNotBePositiveKeepTheZoomGiven) {
    for (const TrgZoomMode mode :
         {TrgZoomMode::PageWidth, TrgZoomMode::WholePage, TrgZoomMode::TwoPages}) {
        const PageLayout layout = LayoutPages(sheets(1), {15, 15}, 0.5, mode, 0);
        EXPECT_DOUBLE_EQ(layout.Zoom, 0.5) << int(mode);
    }
    EXPECT_DOUBLE_EQ(
        LayoutPages(sheets(1, {0, 0}), {800, 600}, 0.5, TrgZoomMode::PageWidth, 0).Zoom, 0.5);
    const PageLayout none = LayoutPages({}, {800, 600}, 0.75, TrgZoomMode::WholePage, 0);
    EXPECT_DOUBLE_EQ(none.Zoom, 0.75);
    EXPECT_TRUE(none.Pages.empty());
    EXPECT_EQ(none.VerticalRange, 0);
}

TEST(PageLayout, PagesUnderALineAndUnderAPoint) {
    const std::vector<canvas::Rect> pages{{10, 10, 110, 210}, {10, 220, 110, 420}};
    EXPECT_EQ(PageAtLine(pages, 10), 0);
    EXPECT_EQ(PageAtLine(pages, 209), 0);
    EXPECT_EQ(PageAtLine(pages, 215), -1);  // the gap between them
    EXPECT_EQ(PageAtLine(pages, 220), 1);
    EXPECT_EQ(PageAtLine(pages, 500), -1);
    EXPECT_EQ(PageAtPoint(pages, {50, 300}), 1);
    EXPECT_EQ(PageAtPoint(pages, {5, 300}), -1);
    EXPECT_EQ(PageAtPoint(pages, {50, 215}), -1);
}

TEST(PageLayout, AStretchedPageIsDrawnIntoItsPrintableAreaLessMargins) {
    TrgPageMetrics metrics;
    metrics.SheetWidth = 758;
    metrics.SheetHeight = 1071;
    metrics.OffsetX = 18;
    metrics.OffsetY = 18;
    metrics.PrintWidth = 722;
    metrics.PrintHeight = 1035;
    const TrgMargins margins{20, 30, 40, 50};
    const canvas::Rect page{10, 10, 389, 546};
    EXPECT_EQ(PageContentRect(page, metrics, margins, true, 0.5), page);
    // left 10 + round(38 x 0.5), top 10 + round(48 x 0.5), width round(662 x 0.5), height
    // round(955 x 0.5) = 477.5 rounded to the even 478.
    EXPECT_EQ(PageContentRect(page, metrics, margins, false, 0.5),
              (canvas::Rect{29, 34, 29 + 331, 34 + 478}));
    EXPECT_EQ(PageUnitsToScreen({100, 200, 300, 220}, {10, 10, 389, 546}, {758, 1072}),
              (canvas::Rect{10 + 50, 10 + 100, 10 + 150, 10 + 110}));
}

TEST(PageLayout, AFindIsScrolledIntoView) {
    // A page at 500 on a 400-pixel view: its top 10 below the view's top when the text then
    // shows at least 10 before the view's end; otherwise the text's end 10 before it.
    EXPECT_EQ(ScrollPositionShowing(500, 800, 400), 490);
    EXPECT_EQ(ScrollPositionShowing(500, 880, 400), 490);
    EXPECT_EQ(ScrollPositionShowing(500, 881, 400), 491);
    EXPECT_EQ(ScrollPositionShowing(500, 1400, 400), 1010);
}

TEST(PreviewKeys, KeysWithAndWithoutControl) {
    using enum TrgPreviewCommand;
    const struct {
        int key;
        TrgPreviewCommand plain;
        TrgPreviewCommand control;
    } cases[] = {
        {Qt::Key_Up, LineUp, LineUp},
        {Qt::Key_Down, LineDown, LineDown},
        {Qt::Key_Left, ColumnLeft, ColumnLeft},
        {Qt::Key_Right, ColumnRight, ColumnRight},
        {Qt::Key_PageUp, ScreenUp, PreviousPage},
        {Qt::Key_PageDown, ScreenDown, NextPage},
        {Qt::Key_Home, None, Top},
        {Qt::Key_End, None, LastPage},
        {Qt::Key_Space, ZoomMenu, ZoomMenu},
        {Qt::Key_Escape, Close, Close},
        {Qt::Key_F3, FindNext, None},
        {Qt::Key_O, None, Open},
        {Qt::Key_S, None, Save},
        {Qt::Key_P, None, Print},
        {Qt::Key_F, None, Find},
        {Qt::Key_E, None, EditPage},
        {Qt::Key_A, None, None},
        {Qt::Key_Return, None, None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreviewKeyCommand(c.key, false), c.plain) << c.key;
        EXPECT_EQ(PreviewKeyCommand(c.key, true), c.control) << c.key;
    }
}

TEST(PreviewFileDialogs, ChosenNamesTakeTheExtensionOfTheEntry) {
    const struct {
        const char* name;
        const char* mask;
        const char* result;
    } cases[] = {
        {"/tmp/out", "*.rgp", "/tmp/out.rgp"},
        {"/tmp/out.txt", "*.rgp", "/tmp/out.rgp"},
        {"/tmp/report.v2.pdf", "*.htm", "/tmp/report.v2.htm"},
        {"/tmp/dir.d/out", "*.csv", "/tmp/dir.d/out.csv"},
        {"/tmp/out.txt", "*.*", "/tmp/out.txt"},
        {"/tmp/out.txt", "*", "/tmp/out.txt"},
        {"/tmp/out.txt", "*.t?t", "/tmp/out.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameForMask(c.name, c.mask), c.result) << c.mask;
}

}  // namespace
}  // namespace orvane
