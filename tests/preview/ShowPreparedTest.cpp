// ShowPreparedTest.cpp: the report's ShowPrepared through the installed preview: refused without
// a display (the pages stay with the report), nothing without pages, a modal window with its
// caption and the user's guide as the help file while active, that frees the pages it held once
// closed, a window left open when not modal, the
// zoom remembered from one preview to the next, and the window's placement read back from
// the settings.
#include "engine/expr/EngineErrors.h"
#include "platform/gui/ModalWindow.h"
#include "platform/registry/Registry.h"
#include "preview/FormPlacement.h"
#include "tests/preview/PreviewFixture.h"

#include <QAction>
#include <QToolButton>

#include <functional>

namespace orvane::testing {
namespace {

class ShowPreparedTest : public PreviewFixture {
protected:
    // ShowPrepared with `act` working the modal window once it shows; the window then closes
    // through its Exit button unless `act` closed it. Fails when no window showed.
    void showModal(TrgReport& report, const std::function<void(TrgPreviewForm&)>& act) {
        gui::setForceWidgets(true);
        int shown = 0;
        const gui::ScopedModalStartedHook hook([&](QWidget* window) {
            ++shown;
            auto* form = dynamic_cast<TrgPreviewForm*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
            if (gui::isRunningModal(form)) form->ExitBtn->click();
        });
        report.ShowPrepared();
        EXPECT_EQ(shown, 1);
    }

    static registry::RegistryKey placement() {
        return registry::Registry(registry::Hive::CurrentUser)
            .key(RegistryRoot() + "\\Form\\TrgPreviewForm");
    }
};

TEST_F(ShowPreparedTest, WithoutADisplayNothingIsShownAndThePagesStay) {
    TrgReport report;
    addPages(report, 3);
    ASSERT_FALSE(gui::hasDisplay());  // the tests run offscreen
    try {
        report.ShowPrepared();
        ADD_FAILURE() << "ShowPrepared reported success";
    } catch (const EngineError& error) {
        EXPECT_STREQ(error.what(), "No display to show the preview on");
    }
    EXPECT_EQ(report.EMFPages.Count(), 3);
}

TEST_F(ShowPreparedTest, WithoutPagesNothingIsShown) {
    gui::setForceWidgets(true);
    const gui::ScopedModalStartedHook hook([](QWidget* shown) {
        ADD_FAILURE() << "a window was shown";
        gui::endModal(shown, gui::mrCancel);
    });
    TrgReport report;
    EXPECT_NO_THROW(report.ShowPrepared());
    EXPECT_EQ(Engine().CurrentReport, &report);
}

TEST_F(ShowPreparedTest, AModalWindowHoldsThePagesAndFreesThemWhenClosed) {
    TrgReport report;
    report.Title = "Sales";
    addPages(report, 3);
    Engine().ApplicationHelpFile = "host.hlp";
    QPointer<TrgPreviewForm> shown;
    showModal(report, [&](TrgPreviewForm& window) {
        shown = &window;
        // While the preview is active, the application's help is the user's guide.
        window.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(Engine().ApplicationHelpFile, "RGuser.hlp");
        EXPECT_EQ(window.windowTitle(), "Preview - Sales");
        EXPECT_EQ(label(window), "Page 1/3");
        EXPECT_EQ(window.ShownReport, &report);
        ASSERT_NE(window.HeldPages(), nullptr);
        EXPECT_EQ(window.HeldPages()->Count(), 3);
        EXPECT_EQ(report.EMFPages.Count(), 0);
        EXPECT_EQ(window.WheelStep, 1);
        EXPECT_TRUE(window.isMaximized());
    });
    EXPECT_EQ(Engine().CurrentReport, &report);
    EXPECT_EQ(Engine().MasterReport, &report);
    EXPECT_EQ(report.EMFPages.Count(), 0);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(Engine().ApplicationHelpFile, "host.hlp");

    report.Title.clear();
    addPages(report, 1);
    showModal(report, [&](TrgPreviewForm& window) {
        EXPECT_EQ(window.windowTitle(), "Preview");
        press(window.ScrollBox1, Qt::Key_Escape);  // as the Exit button
        EXPECT_FALSE(window.isVisible());
    });
}

TEST_F(ShowPreparedTest, ANonModalWindowStaysOpen) {
    gui::setForceWidgets(true);
    const gui::ScopedModalStartedHook hook([](QWidget* shown) {
        ADD_FAILURE() << "a modal window was shown";
        gui::endModal(shown, gui::mrCancel);
    });
    TrgReport report;
    report.ModalPreview = false;
    addPages(report, 2);
    report.ShowPrepared();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TrgPreviewForm*>(top); form != nullptr && form->isVisible())
            window_ = form;
    ASSERT_FALSE(window_.isNull());
    EXPECT_EQ(window_->HeldPages()->Count(), 2);
    window_->ExitBtn->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());
}

TEST_F(ShowPreparedTest, TheZoomChosenLastIsWhereTheNextPreviewStarts) {
    TrgReport report;
    addPages(report, 2);
    showModal(report, [](TrgPreviewForm& window) {
        EXPECT_EQ(window.ZoomMode, TrgZoomMode::Numeric);
        EXPECT_DOUBLE_EQ(window.Zoom, 1.0);
        EXPECT_EQ(window.ZoomBtn->text(), "100%");
        window.N2->trigger();  // "Whole page"
    });
    addPages(report, 2);
    showModal(report, [](TrgPreviewForm& window) {
        EXPECT_EQ(window.ZoomMode, TrgZoomMode::WholePage);
        EXPECT_TRUE(window.N2->isChecked());
        const canvas::Rect page = (*window.HeldPages())[0].PreviewRect;
        EXPECT_EQ(page.height(), window.TrgPBox->height() - 20);
    });
}

TEST_F(ShowPreparedTest, TheWindowOpensWhereItWasStored) {
    placement().writeInteger("XPosition", 40);
    placement().writeInteger("YPosition", 30);
    placement().writeInteger("Width", 640);
    placement().writeInteger("Height", 480);
    placement().writeInteger("Maximized", 0);
    TrgReport report;
    addPages(report, 1);
    showModal(report, [](TrgPreviewForm& window) {
        EXPECT_FALSE(window.isMaximized());
        EXPECT_EQ(window.size(), QSize(640, 480));
        window.resize(600, 400);
    });
    EXPECT_EQ(placement().readInteger("Width"), 600);
    EXPECT_EQ(placement().readInteger("Height"), 400);

    // Sizes no screen holds are damage, not a window: the window keeps its own size.
    placement().writeInteger("Width", 5);
    placement().writeInteger("Height", 1 << 30);
    addPages(report, 1);
    showModal(report, [](TrgPreviewForm& window) {
        EXPECT_GE(window.width(), 100);
        EXPECT_LT(window.height(), 1 << 15);
    });

    // A multiple-document child opens in its normal state and stores nothing.
    placement().writeInteger("Width", 700);
    report.MDIPreview = true;
    addPages(report, 1);
    showModal(report, [](TrgPreviewForm& window) {
        EXPECT_FALSE(window.isMaximized());
        window.resize(500, 300);
    });
    EXPECT_EQ(placement().readInteger("Width"), 700);
}

}  // namespace
}  // namespace orvane::testing
