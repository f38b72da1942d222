// Tests of ModalWindow.h: modal loops and their results, nesting, deferred release, the hook,
// and the errors runModal() reports. Windows run on the off-screen platform and the tests close
// every one of them through the hook.
#include "platform/gui/ModalWindow.h"

#include "platform/gui/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orvane::gui {
namespace {

class ModalWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ensureApplication()); }

    // Installs `act` as the hook for the rest of the test; the window is closed afterwards if
    // `act` left it open, so that a failing test never hangs.
    void onModalStart(std::function<void(QWidget*)> act) {
        hook_.emplace([this, act](QWidget* window) {
            started_.push_back(window);
            QPointer<QWidget> guard(window);
            act(window);
            if (guard != nullptr && guard->isVisible() && isRunningModal(guard)) guard->hide();
        });
    }

    std::vector<QWidget*> started_;
    std::optional<ScopedModalStartedHook> hook_;
};

TEST_F(ModalWindowTest, DialogRunsModallyAndReturnsTheResultItWasEndedWith) {
    QDialog dialog;
    onModalStart([&dialog](QWidget* window) {
        EXPECT_EQ(window, &dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(isRunningModal(&dialog));
        EXPECT_EQ(currentModalWindow(), &dialog);
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_TRUE(endModal(&dialog, mrYes));
    });
    EXPECT_EQ(runModal(&dialog), mrYes);
    EXPECT_EQ(started_.size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(isRunningModal(&dialog));
    EXPECT_EQ(currentModalWindow(), nullptr);
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);  // restored for later non-modal use

    // The same dialog can run again, and starts without the old result.
    onModalStart([](QWidget* window) { static_cast<QDialog*>(window)->hide(); });
    EXPECT_EQ(runModal(&dialog), mrCancel);
}

TEST_F(ModalWindowTest, EveryWayOfEndingADialogGivesItsResult) {
    const struct {
        const char* name;
        std::function<void(QDialog&)> end;
        int expected;
    } cases[] = {
        {"accept", [](QDialog& d) { d.accept(); }, mrOk},
        {"reject", [](QDialog& d) { d.reject(); }, mrCancel},
        {"close box", [](QDialog& d) { d.close(); }, mrCancel},
        {"Escape",
         [](QDialog& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         },
         mrCancel},
        {"done", [](QDialog& d) { d.done(mrRetry); }, mrRetry},
        {"endModal", [](QDialog& d) { endModal(&d, mrNoToAll); }, mrNoToAll},
        {"hidden", [](QDialog& d) { d.hide(); }, mrCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        onModalStart([&](QWidget*) { c.end(dialog); });
        EXPECT_EQ(runModal(&dialog), c.expected);
    }
}

TEST_F(ModalWindowTest, PlainWidgetEndsWithItsEndModalResultOrCancelWhenClosed) {
    QWidget window;
    onModalStart([&window](QWidget*) {
        EXPECT_FALSE(endModal(&window, mrNone));  // mrNone ends nothing
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(endModal(&window, mrAbort));
    });
    EXPECT_EQ(runModal(&window), mrAbort);

    onModalStart([&window](QWidget*) { window.close(); });
    EXPECT_EQ(runModal(&window), mrCancel);
}

// A window may refuse to close (an unsaved-changes question answered Cancel): the loop goes on.
TEST_F(ModalWindowTest, WindowThatRefusesToCloseStaysModal) {
    class Guarded : public QWidget {
    public:
        bool mayClose = false;

    protected:
        void closeEvent(QCloseEvent* event) override { event->setAccepted(mayClose); }
    };
    Guarded window;
    onModalStart([&window](QWidget*) {
        EXPECT_FALSE(endModal(&window, mrOk));
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(isRunningModal(&window));
        window.mayClose = true;
        EXPECT_TRUE(endModal(&window, mrNo));
    });
    // The refused mrOk is forgotten; the result is the one the window closed with.
    EXPECT_EQ(runModal(&window), mrNo);
}

TEST_F(ModalWindowTest, EndModalIgnoresWindowsThatAreNotModal) {
    QDialog dialog;
    EXPECT_FALSE(endModal(&dialog, mrOk));
    EXPECT_FALSE(endModal(nullptr, mrOk));
    EXPECT_FALSE(isRunningModal(nullptr));
}

// A button of a modal dialog opens a second modal dialog; the inner loop ends first and its
// result reaches the outer dialog's code, which then ends the outer one.
TEST_F(ModalWindowTest, ModalInsideModal) {
    QDialog outer;
    auto* openInner = new QPushButton("Options...", &outer);
    QDialog inner;
    int innerResult = -1;
    QObject::connect(openInner, &QPushButton::clicked, [&] {
        innerResult = runModal(&inner);
        EXPECT_EQ(currentModalWindow(), &outer);
        outer.done(mrAll);
    });

    onModalStart([&](QWidget* window) {
        if (window == &outer) {
            openInner->click();  // returns only after the inner dialog has closed
            return;
        }
        EXPECT_EQ(window, &inner);
        EXPECT_TRUE(isRunningModal(&outer));
        EXPECT_TRUE(isRunningModal(&inner));
        EXPECT_EQ(currentModalWindow(), &inner);
        EXPECT_EQ(QApplication::activeModalWidget(), &inner);
        EXPECT_TRUE(endModal(&inner, mrIgnore));
    });

    EXPECT_EQ(runModal(&outer), mrAll);
    EXPECT_EQ(innerResult, mrIgnore);
    EXPECT_EQ(started_, (std::vector<QWidget*>{&outer, &inner}));
}

TEST_F(ModalWindowTest, ReleasedWindowIsDeletedWhenTheLoopNextRuns) {
    QPointer<QWidget> released = new QWidget;
    releaseLater(released);
    releaseLater(nullptr);  // nothing to do
    EXPECT_NE(released, nullptr) << "released during the call";

    QDialog other;
    onModalStart([&](QWidget*) { other.accept(); });
    EXPECT_EQ(runModal(&other), mrOk);
    EXPECT_EQ(released, nullptr);
}

// A modal window released from inside its own loop survives the call, then its destruction
// ends the loop; the result it was ended with is kept even though the window is gone.
TEST_F(ModalWindowTest, WindowReleasedDuringItsLoopEndsItSafely) {
    QPointer<QWidget> plain = new QWidget;
    // Not onModalStart(): its safety net would hide the window before the release is processed.
    hook_.emplace([&](QWidget* window) {
        releaseLater(window);
        EXPECT_NE(plain, nullptr);
        EXPECT_TRUE(window->isVisible());
    });
    EXPECT_EQ(runModal(plain), mrCancel);
    EXPECT_EQ(plain, nullptr);

    QPointer<QDialog> dialog = new QDialog;
    onModalStart([&](QWidget* window) {
        endModal(window, mrYesToAll);
        releaseLater(window);
    });
    EXPECT_EQ(runModal(dialog), mrYesToAll);
    processPendingEvents();
    QDialog other;
    onModalStart([&](QWidget*) { other.accept(); });
    runModal(&other);
    EXPECT_EQ(dialog, nullptr);
}

TEST_F(ModalWindowTest, BadWindowsAreRefusedWithClearErrors) {
    EXPECT_THROW(runModal(nullptr), std::invalid_argument);

    QWidget parent;
    QWidget child(&parent);
    EXPECT_THROW(runModal(&child), std::invalid_argument);

    QWidget shown;
    shown.show();
    EXPECT_THROW(runModal(&shown), std::logic_error);
    shown.hide();

    QDialog dialog;
    std::thread worker([&dialog] { EXPECT_THROW(runModal(&dialog), std::logic_error); });
    worker.join();
    EXPECT_FALSE(dialog.isVisible());

    onModalStart([&](QWidget*) {
        EXPECT_THROW(runModal(&dialog), std::logic_error);  // already running
        dialog.accept();
    });
    EXPECT_EQ(runModal(&dialog), mrOk);
}

TEST_F(ModalWindowTest, HookExceptionEndsTheWindowAndIsThrownByRunModal) {
    QDialog dialog;
    hook_.emplace([](QWidget*) { throw std::runtime_error("inspection failed"); });
    EXPECT_THROW(
        {
            try {
                runModal(&dialog);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "inspection failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(isRunningModal(&dialog));
}

TEST_F(ModalWindowTest, HookScopesRestoreThePreviousHook) {
    int outerCalls = 0;
    ScopedModalStartedHook outer([&](QWidget* window) {
        ++outerCalls;
        static_cast<QDialog*>(window)->accept();
    });
    {
        ScopedModalStartedHook inner(
            [](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
        QDialog dialog;
        EXPECT_EQ(runModal(&dialog), mrCancel);
    }
    QDialog dialog;
    EXPECT_EQ(runModal(&dialog), mrOk);
    EXPECT_EQ(outerCalls, 1);
}

// A window that ends itself while being shown must not leave runModal() waiting.
TEST_F(ModalWindowTest, WindowEndedWhileBeingShownDoesNotHang) {
    class SelfClosing : public QDialog {
    protected:
        void showEvent(QShowEvent* event) override {
            QDialog::showEvent(event);
            done(mrRetry);
        }
    };
    onModalStart([](QWidget*) {});
    SelfClosing dialog;
    EXPECT_EQ(runModal(&dialog), mrRetry);
    EXPECT_TRUE(started_.empty());  // the hook sees only windows whose loop runs
}

}  // namespace
}  // namespace orvane::gui
