// ModalWindow.h: running a window modally in a nested event loop, ending it with a modal
// result, releasing a window later, and the hook through which tests meet each modal window.
//
// runModal() shows a top-level window as application-modal and runs a nested event loop until
// the window is hidden, closed or destroyed, then returns its modal result. The loops nest: a
// modal window may run another, and the inner one returns first. For a QDialog the result is
// what done() was given (accept() is mrOk; reject(), Escape and the close box are mrCancel);
// for any other widget it is the value given to endModal(), or mrCancel when it was closed.
//
// Tests run headless (QT_QPA_PLATFORM=offscreen) and close every window they open: a hook
// installed with setModalStartedHook() is called with each modal window once its loop runs,
// and can inspect it, press its buttons or end it with endModal().
//
// Everything here runs on the user-interface thread. Not here: prompts (MessageBox.h,
// InputBox.h), which are run through runModal() and so reach the hook too.
#pragma once

#include <functional>

class QWidget;

namespace orvane::gui {

// Modal results. mrOk..mrNo are the same numbers as the message box answers IDOK..IDNO.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// Shows `window` modally and returns its modal result once it is hidden, closed or destroyed
// (a window destroyed during its loop gives the result it was ended with, else mrCancel).
// Creates the widget application when needed (Application.h). Throws std::invalid_argument for
// a null pointer or a widget that is not a top-level window, std::logic_error for a window
// already visible or already running modally or a call from another thread than the
// user-interface thread (Application.h), std::runtime_error when the process has a Qt
// application that cannot show widgets; an exception thrown by the modal hook ends the window
// and is thrown again from here.
int runModal(QWidget* window);

// Ends the modal loop of `window` with `result`. A QDialog gets done(result); any other window
// is asked to close, and may refuse in its closeEvent(). mrNone (0) ends nothing, as does a
// window that is not running modally. Returns true when the window was closed.
bool endModal(QWidget* window, int result);

// True while `window` is inside runModal().
bool isRunningModal(const QWidget* window);

// The innermost window inside runModal(), or nullptr.
QWidget* currentModalWindow();

// Destroys `window` when the event loop next gets control, never during the call, so a window
// can release itself from its own event handlers. A window released inside a modal loop is
// destroyed by that loop (or an outer one), not by a loop nested deeper. Null does nothing.
void releaseLater(QWidget* window);

// Process-wide hook, called from inside the nested loop (once the window is shown) with every
// window that runModal() runs. An empty function removes it. Returns the hook installed before.
using ModalStartedHook = std::function<void(QWidget* window)>;
ModalStartedHook setModalStartedHook(ModalStartedHook hook);

// Installs a hook for the life of the object and puts the previous one back afterwards.
class ScopedModalStartedHook {
public:
    explicit ScopedModalStartedHook(ModalStartedHook hook);
    ~ScopedModalStartedHook();
    ScopedModalStartedHook(const ScopedModalStartedHook&) = delete;
    ScopedModalStartedHook& operator=(const ScopedModalStartedHook&) = delete;

private:
    ModalStartedHook previous_;
};

}  // namespace orvane::gui
