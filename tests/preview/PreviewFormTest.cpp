// PreviewFormTest.cpp: the preview window offscreen: zoom modes on its surface, scrolling with
// the bars, keys, wheel and hand, the page label, clicks on pages, objects and the grey
// background, which pages keep their objects, the tool buttons the report asks for, closing,
// and a report that goes away while it is shown.
#include "engine/core/EngineContext.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/ModalWindow.h"
#include "platform/registry/Registry.h"
#include "preview/FormPlacement.h"
#include "tests/engine/core/TestPrinterDevice.h"
#include "tests/preview/PreviewFixture.h"

#include <QAction>
#include <QFrame>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace orvane::testing {
namespace {

using PreviewFormTest = PreviewFixture;

// Reads the layout rectangle of page `index` from the pages the window holds; `HeldPages()` must
// be non-null and `index` in range, since neither is checked. The rectangle is in unscrolled
// surface coordinates.
canvas::Rect pageRect(const TrgPreviewForm& window, int index) {
    return (*window.HeldPages())[index].PreviewRect;
}

QPoint centreOf(const TrgPreviewForm& window, int index) {
    const canvas::Rect r = pageRect(window, index);
    return {(r.left + r.right) / 2 + window.OffsetLeft, (r.top + r.bottom) / 2 + window.OffsetTop};
}

TEST_F(PreviewFormTest, ZoomModesLayThePagesOutOnTheSurface) {
    TrgReport report;
    addPages(report, 3);
    TrgPreviewForm& window = openWindow(report, {1000, 700});
    const int width = window.TrgPBox->width();
    const int height = window.TrgPBox->height();
    // The fit-to-width and centring checks below need a surface wide enough that the whole-page
    // and 25 % layouts leave room beside the pages.
    ASSERT_GT(width, 700);

    // The first preview of the process opens at 100 %.
    EXPECT_DOUBLE_EQ(window.Zoom, 1.0);
    EXPECT_EQ(window.ZoomBtn->text(), "100%");
    EXPECT_TRUE(window.findChild<QAction*>("Zoom100")->isChecked());

    // Fit to width: the zoom is the surface width less a 10-pixel margin on each side, divided by
    // 758. For example, width 980 gives 960 / 758 ≈ 1.2665, shown as "127%". No horizontal
    // scrolling is left, and the vertical range ends 10 below the last page.
    window.SelectZoom(1);
    EXPECT_DOUBLE_EQ(window.Zoom, (width - 20) / 758.0);
    EXPECT_EQ(window.ZoomBtn->text(), QString("%1%").arg(std::lround((width - 20) / 758.0 * 100)));
    EXPECT_TRUE(window.N1->isChecked());
    EXPECT_EQ(pageRect(window, 0).left, 10);
    EXPECT_EQ(window.HScrollBar->maximum(), 0);
    EXPECT_FALSE(window.HScrollBar->isEnabled());
    EXPECT_EQ(window.VScrollBar->maximum(), pageRect(window, 2).bottom - height + 10);

    // At 25 % the three pages sit in one row, 190 wide with 10-pixel gaps and 268 high from y 10
    // to 278. This fits the 700-high window, so the vertical bar has no range.
    window.SelectZoom(25);
    EXPECT_FALSE(window.findChild<QAction*>("Zoom100")->isChecked());
    EXPECT_TRUE(window.findChild<QAction*>("Zoom25")->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pageRect(window, i), (canvas::Rect{10 + 200 * i, 10, 200 + 200 * i, 278})) << i;
    EXPECT_EQ(window.VScrollBar->maximum(), 0);

    // Whole page: each page is the surface height less 20 tall and is centred horizontally.
    window.SelectZoom(2);
    for (int i = 0; i < 3; ++i) {
        const canvas::Rect r = pageRect(window, i);
        EXPECT_EQ(r.bottom - r.top, height - 20) << i;
        EXPECT_EQ(r.left, (width - r.width()) / 2) << i;
    }

    // Two pages: page 1 sits 10 to the right of page 0 on the top row, and page 2 wraps to a new
    // row at x 10. The choice is also written to the process-wide `LastZoom`, which the fixture
    // resets around each test.
    window.SelectZoom(3);
    EXPECT_EQ(pageRect(window, 1).top, 10);
    EXPECT_EQ(pageRect(window, 1).left, pageRect(window, 0).right + 10);
    EXPECT_EQ(pageRect(window, 2).left, 10);
    EXPECT_EQ(LastZoom().Mode, TrgZoomMode::TwoPages);
    EXPECT_DOUBLE_EQ(LastZoom().Zoom, window.Zoom);
}

TEST_F(PreviewFormTest, ScrollingKeysAndPageButtonsMoveThePageLabel) {
    TrgReport report;
    addPages(report, 12);
    TrgPreviewForm& window = openWindow(report);
    QWidget* keys = window.ScrollBox1;
    EXPECT_EQ(label(window), "Page 1/12");
    EXPECT_EQ(window.VScrollBar->maximum(),
              pageRect(window, 11).bottom - window.TrgPBox->height() + 10);

    // A scroll makes current the page spanning the line 11 below the surface's top; over the
    // gap between two pages the page stays.
    window.VScrollBar->setValue(pageRect(window, 1).bottom - 12);
    EXPECT_EQ(label(window), "Page 2/12");
    window.VScrollBar->setValue(pageRect(window, 2).top - 12);
    EXPECT_EQ(label(window), "Page 2/12");
    window.VScrollBar->setValue(pageRect(window, 2).top - 11);
    EXPECT_EQ(label(window), "Page 3/12");
    window.VScrollBar->setValue(pageRect(window, 2).top - 10);
    EXPECT_EQ(window.OffsetTop, -(pageRect(window, 2).top - 10));

    // Ctrl+End, Ctrl+Home and Ctrl+PageDown jump between pages, leaving the chosen page's top 10
    // pixels below the surface's top.
    press(keys, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(label(window), "Page 12/12");
    EXPECT_EQ(window.VScrollBar->value(), pageRect(window, 11).top - 10);  // at the top
    press(keys, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window.VScrollBar->value(), 0);
    EXPECT_EQ(label(window), "Page 1/12");
    press(keys, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(label(window), "Page 2/12");
    EXPECT_EQ(window.VScrollBar->value(), pageRect(window, 1).top - 10);
    window.PgUp->click();
    EXPECT_EQ(label(window), "Page 1/12");
    window.PgUp->click();  // nothing before the first page
    EXPECT_EQ(label(window), "Page 1/12");
    window.PgDown->click();
    EXPECT_EQ(label(window), "Page 2/12");

    // Plain keys scroll by fixed steps: Down and Up move 10, and PageDown moves 200. One wheel
    // notch down (−120) moves 10 like Down, taking the value from `at + 200` to `at + 210` while
    // page 2 stays current.
    const int at = window.VScrollBar->value();
    press(keys, Qt::Key_Down);
    EXPECT_EQ(window.VScrollBar->value(), at + 10);
    press(keys, Qt::Key_PageDown);
    EXPECT_EQ(window.VScrollBar->value(), at + 210);
    press(keys, Qt::Key_Up);
    EXPECT_EQ(window.VScrollBar->value(), at + 200);
    QWheelEvent wheel(QPointF(50, 50), QPointF(window.TrgPBox->mapToGlobal(QPoint(50, 50))),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(window.TrgPBox, &wheel);
    EXPECT_EQ(window.VScrollBar->value(), at + 210);
    EXPECT_EQ(label(window), "Page 2/12");
}

TEST_F(PreviewFormTest, ClicksChooseAPageButNotOnTheGreyBackground) {
    TrgReport report;
    addPages(report, 3);
    TrgPreviewForm& window = openWindow(report, {1000, 700});
    // At 25 % nothing scrolls, so the layout rectangles equal widget coordinates. (4, 4) lies in
    // the top-left margin, x 205 falls in the gap between page 0 (right 200) and page 1 (left
    // 210), and y 600 is below every page (bottom 278).
    window.SelectZoom(25);
    click(window.TrgPBox, centreOf(window, 2));
    EXPECT_EQ(label(window), "Page 3/3");
    click(window.TrgPBox, {4, 4});
    EXPECT_EQ(label(window), "Page 3/3");
    click(window.TrgPBox, {205, 100});  // between the first two pages
    EXPECT_EQ(label(window), "Page 3/3");
    click(window.TrgPBox, {pageRect(window, 0).left + 5, 600});  // below them
    EXPECT_EQ(label(window), "Page 3/3");

    // A click on an object goes to OnObjectClick, and nothing else happens.
    std::string clicked;
    // The handler records the first memo line of the object that was clicked.
    report.OnObjectClick = [&](TrgView& view) { clicked = view.Memo.front(); };
    const canvas::Rect first = pageRect(window, 0);
    // Fifteen and twelve pixels at zoom 0.25 map to page point (60, 48), which lies inside the
    // "Page 1" text placed at (40, 40).
    click(window.TrgPBox, {first.left + 15, first.top + 12});  // (60, 48) on the page
    EXPECT_EQ(clicked, "Page 1");
    EXPECT_EQ(label(window), "Page 3/3");
    click(window.TrgPBox, centreOf(window, 1));  // no object there: the page is chosen
    EXPECT_EQ(label(window), "Page 2/3");
}

TEST_F(PreviewFormTest, DraggingScrollsThePagesWithThePointerAndMouseOverSetsTheCursor) {
    TrgReport report;
    addPages(report, 3);
    TrgPreviewForm& window = openWindow(report);
    // The drag is measured from the press point, not from the last move. Pressing at y 300 with
    // value 300, moving to 250 gives 300 + 50 = 350, and moving to 280 gives 300 + 20 = 320. After
    // the release, a move with no button scrolls nothing.
    window.VScrollBar->setValue(300);
    mouse(window.TrgPBox, QEvent::MouseButtonPress, {200, 300});
    mouse(window.TrgPBox, QEvent::MouseMove, {200, 250});
    EXPECT_EQ(window.VScrollBar->value(), 350);
    mouse(window.TrgPBox, QEvent::MouseMove, {200, 280});
    EXPECT_EQ(window.VScrollBar->value(), 320);
    mouse(window.TrgPBox, QEvent::MouseButtonRelease, {200, 280});
    mouse(window.TrgPBox, QEvent::MouseMove, {200, 100}, Qt::NoButton);
    EXPECT_EQ(window.VScrollBar->value(), 320);

    // At 100 % and value 0, point (50, 45) on the page lies inside the "Page 1" text. The value
    // the handler sets there shows as the pointing hand; 300 below the page top there is no
    // object, and the arrow returns.
    report.OnMouseOverObject = [](TrgView&, std::int32_t& cursor) { cursor = -21; };
    window.VScrollBar->setValue(0);
    const canvas::Rect first = pageRect(window, 0);
    mouse(window.TrgPBox, QEvent::MouseMove, {first.left + 50, first.top + 45}, Qt::NoButton);
    EXPECT_EQ(window.TrgPBox->cursor().shape(), Qt::PointingHandCursor);
    mouse(window.TrgPBox, QEvent::MouseMove, {first.left + 50, first.top + 300}, Qt::NoButton);
    EXPECT_EQ(window.TrgPBox->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PreviewFormTest, OnlyPagesOnScreenKeepTheirObjects) {
    TrgReport report;
    addPages(report, 12);
    TrgPreviewForm& window = openWindow(report);
    // `grab()` paints the surface. After the paint, only pages within view keep their `Page`
    // objects. Jumping to the end and painting again drops page 0's objects and loads page 11's.
    window.TrgPBox->grab();
    EXPECT_NE((*window.HeldPages())[0].Page, nullptr);
    EXPECT_EQ((*window.HeldPages())[5].Page, nullptr);
    EXPECT_EQ((*window.HeldPages())[11].Page, nullptr);
    press(window.ScrollBox1, Qt::Key_End, Qt::ControlModifier);
    window.TrgPBox->grab();
    EXPECT_EQ((*window.HeldPages())[0].Page, nullptr);
    EXPECT_NE((*window.HeldPages())[11].Page, nullptr);
}

TEST_F(PreviewFormTest, ToolButtonsFollowThePreviewButtonsAndThePrinters) {
    using enum TrgPreviewButton;
    const struct {
        TrgPreviewButtons buttons;
        std::vector<std::string> shown;
    } cases[] = {
        {TrgPreviewButtons::Default(),
         {"ZoomBtn", "Separator1", "LoadBtn", "SaveBtn", "PrintBtn", "Separator2", "FindBtn",
          "HelpBtn", "Separator3", "ExitBtn"}},
        {{pbLoad, pbPageSetup}, {"LoadBtn", "PageSetupBtn", "Separator2"}},
        {{pbHelp, pbZoom}, {"ZoomBtn", "Separator1", "Separator2", "HelpBtn", "Separator3"}},
    };
    for (const auto& c : cases) {
        TrgReport report;
        addPages(report, 1);
        report.PreviewButtons = c.buttons;
        TrgPreviewForm& window = openWindow(report);
        std::vector<std::string> shown;
        // Collects, in child order, the names of the `Panel1` controls that are visible, so the
        // separators are checked as well as the buttons.
        for (QWidget* control : window.Panel1->findChildren<QWidget*>())
            if (control->isVisibleTo(window.Panel1))
                shown.push_back(control->objectName().toStdString());
        EXPECT_EQ(shown, c.shown) << c.buttons.Bits();
        for (QAction* item : {window.N4, window.N5, window.N6, window.N7})
            EXPECT_FALSE(item->isVisible());  // page editing needs the designer
        // Each case's window is destroyed before the next opens, because `openWindow` overwrites
        // `window_` and `TearDown` deletes only the window it points to last.
        delete window_.data();
    }

    // Without a printer Print and Page set-up stay disabled, and Ctrl+P does nothing.
    TrgReport report;
    addPages(report, 1);
    report.PreviewButtons = {pbPrint, pbPageSetup};
    // With no printer attached, the initial two-page zoom is still written to `LastZoom` when the
    // window opens.
    report.InitialZoom = TrgPreviewZoom::pzTwoPages;
    TrgPreviewForm& window = openWindow(report);
    EXPECT_FALSE(window.PrintBtn->isEnabled());
    EXPECT_FALSE(window.PageSetupBtn->isEnabled());
    EXPECT_EQ(LastZoom().Mode, TrgZoomMode::TwoPages);
    // While this hook lives, any modal window that shows fails the test and is cancelled, so
    // Ctrl+P must open no dialog.
    const gui::ScopedModalStartedHook hook([](QWidget* shown) {
        ADD_FAILURE() << "a window was shown";
        gui::endModal(shown, gui::mrCancel);
    });
    press(window.ScrollBox1, Qt::Key_P, Qt::ControlModifier);
    delete window_.data();

    // The device lives on the stack, so it is detached only after the window that used it has been
    // deleted and before the device goes out of scope.
    TestPrinterDevice device({"Office"});
    Engine().GlobalPrinter().AttachPrinter(&device);
    TrgPreviewForm& withPrinter = openWindow(report);
    EXPECT_TRUE(withPrinter.PrintBtn->isEnabled());
    EXPECT_TRUE(withPrinter.PageSetupBtn->isEnabled());
    delete window_.data();
    Engine().GlobalPrinter().AttachPrinter(nullptr);
}

TEST_F(PreviewFormTest, EscapeClosesTheWindowWhichStoresItsPlaceAndFreesItsPages) {
    TrgReport report;
    addPages(report, 2);
    TrgPreviewForm& window = openWindow(report, {700, 500});
    // While open, the window holds every page and the report's list is empty; after closing, the
    // list stays empty because the window frees the pages.
    EXPECT_EQ(report.EMFPages.Count(), 0);  // the window holds them
    window.move(30, 40);
    press(window.ScrollBox1, Qt::Key_Escape);
    // Escape only hides the window. The deferred delete it posted runs here, which is why the
    // `QPointer` becomes null.
    EXPECT_FALSE(window_->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());
    EXPECT_EQ(report.EMFPages.Count(), 0);

    const registry::RegistryKey stored = registry::Registry(registry::Hive::CurrentUser)
                                             .key(RegistryRoot() + "\\Form\\TrgPreviewForm");
    EXPECT_EQ(stored.readInteger("Width"), 700);
    EXPECT_EQ(stored.readInteger("Height"), 500);
    EXPECT_EQ(stored.readInteger("Maximized"), 0);
    EXPECT_TRUE(RegistryRoot().starts_with("Software\\Tavrix\\"));
}

TEST_F(PreviewFormTest, AReportDestroyedWhileShownLeavesAnEmptyWindowThatCloses) {
    auto report = std::make_unique<TrgReport>();
    addPages(*report, 3);
    TrgPreviewForm& window = openWindow(*report);
    window.TrgPBox->grab();
    // Destroying the report clears the window's pages, its report pointer and its label. After
    // painting the empty area, the posted events let the window close itself and the deferred
    // delete destroy it.
    report.reset();
    EXPECT_EQ(window.HeldPages(), nullptr);
    EXPECT_EQ(window.ShownReport, nullptr);
    EXPECT_EQ(label(window), "");
    window.TrgPBox->grab();  // paints the empty area
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());
}

}  // namespace
}  // namespace orvane::testing
