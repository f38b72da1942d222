// ModalWindow.cpp: nested modal loops over QEventLoop, their results, and the modal hook.
// Not here: the prompts that use them (PromptWidgets.cpp).
#include "platform/gui/ModalWindow.h"

#include "platform/gui/Application.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvane::gui {
namespace {

// One window inside runModal(), on that call's stack.
struct ModalRun {
    QPointer<QWidget> window;
    QEventLoop loop;
    int endedWith = mrNone;  // the result the window was ended with, kept past its deletion;
                             // mrNone when it was closed, hidden or destroyed without one
    std::exception_ptr hookFailure;
};

// The windows inside runModal(), innermost last. Only the user-interface thread touches it.
std::vector<ModalRun*> runningModals;

std::mutex hookMutex;
ModalStartedHook installedHook;

ModalRun* findRun(const QWidget* window) {
    for (ModalRun* run : runningModals) {
        if (run->window == window) return run;
    }
    return nullptr;
}

// Ends the loop as soon as the window is hidden, which is how both QDialog::done() and a
// closed window end. Minimising also sends a hide event, but leaves the window visible.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(ModalRun& run) : run_(run) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == run_.window && run_.window->isHidden())
            run_.loop.quit();
        return false;
    }

private:
    ModalRun& run_;
};

void callModalStartedHook(ModalRun& run) {
    ModalStartedHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = installedHook;
    }
    if (!hook || run.window == nullptr || run.window->isHidden()) return;
    try {
        hook(run.window);
    } catch (...) {
        // An exception cannot cross Qt's event loop: keep it, end the window, throw it later.
        run.hookFailure = std::current_exception();
        if (run.window != nullptr) run.window->hide();
    }
}

// Keeps the run in runningModals for exactly the life of runModal(), exceptions included.
class RunningModalEntry {
public:
    explicit RunningModalEntry(ModalRun& run) : run_(run) { runningModals.push_back(&run_); }
    ~RunningModalEntry() {
        runningModals.erase(std::find(runningModals.begin(), runningModals.end(), &run_));
    }
    RunningModalEntry(const RunningModalEntry&) = delete;
    RunningModalEntry& operator=(const RunningModalEntry&) = delete;

private:
    ModalRun& run_;
};

}  // namespace

int runModal(QWidget* window) {
    if (window == nullptr) throw std::invalid_argument("runModal: no window given");
    if (!isUserInterfaceThread())
        throw std::logic_error("runModal: windows can only be shown on the user-interface thread");
    if (!window->isWindow())
        throw std::invalid_argument("runModal: the widget is not a top-level window");
    if (findRun(window) != nullptr)
        throw std::logic_error("runModal: the window is already running modally");
    if (window->isVisible())
        throw std::logic_error(
            "runModal: the window is already shown; only a hidden window can be made modal");
    if (!ensureApplication())
        throw std::runtime_error(
            "runModal: the process has a Qt application that cannot show windows");

    ModalRun run;
    run.window = window;
    // A dialog reports its result through done(); reject() gives 0, which ends as mrCancel below.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->setResult(0);
        QObject::connect(dialog, &QDialog::finished, &run.loop,
                         [&run](int result) { run.endedWith = result; });
    }

    const Qt::WindowModality previousModality = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    HideWatcher watcher(run);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &run.loop, &QEventLoop::quit);

    // A zero timer fires once the nested loop below is running, with the window shown.
    QTimer startedNotice;
    startedNotice.setSingleShot(true);
    startedNotice.setInterval(0);
    QObject::connect(&startedNotice, &QTimer::timeout, [&run] { callModalStartedHook(run); });

    {
        RunningModalEntry entry(run);
        window->show();
        startedNotice.start();
        // show() may already have ended it (a window that closes itself while being shown).
        if (run.window != nullptr && !run.window->isHidden()) run.loop.exec(QEventLoop::DialogExec);
    }

    if (run.window != nullptr) {
        run.window->removeEventFilter(&watcher);
        // The loop also ends when the application quits; the window must not stay up as modal.
        if (run.window->isVisible()) run.window->hide();
        run.window->setWindowModality(previousModality);
    }
    if (run.hookFailure) std::rethrow_exception(run.hookFailure);
    return run.endedWith != mrNone ? run.endedWith : int(mrCancel);
}

bool endModal(QWidget* window, int result) {
    if (window == nullptr || result == mrNone) return false;
    ModalRun* run = findRun(window);
    if (run == nullptr) return false;
    QPointer<QWidget> guard(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->done(result);
    } else {
        run->endedWith = result;
        if (!window->close()) {
            run->endedWith = mrNone;
            return false;
        }
    }
    return guard == nullptr || guard->isHidden();
}

bool isRunningModal(const QWidget* window) {
    return window != nullptr && findRun(window) != nullptr;
}

QWidget* currentModalWindow() {
    return runningModals.empty() ? nullptr : runningModals.back()->window.data();
}

void releaseLater(QWidget* window) {
    if (window != nullptr) window->deleteLater();
}

ModalStartedHook setModalStartedHook(ModalStartedHook hook) {
    std::lock_guard lock(hookMutex);
    return std::exchange(installedHook, std::move(hook));
}

ScopedModalStartedHook::ScopedModalStartedHook(ModalStartedHook hook)
    : previous_(setModalStartedHook(std::move(hook))) {}

ScopedModalStartedHook::~ScopedModalStartedHook() { setModalStartedHook(std::move(previous_)); }

}  // namespace orvane::gui
