// TrgProgressWindow.h: the windows a build opens: the window that shows its progress and lets
// the user cancel it, and the dialog pages that ask the user for input before the report pages
// are formed.
//
// The window itself belongs to a layer with windows; the build reaches it through this
// interface and a factory that layer installs (SetProgressWindowFactory). Without a factory,
// builds run without a window, as when a report asks for none.
//
// The build's work runs inside the window's modal loop: Run opens the window and calls `work`
// once the loop runs; the work reports progress through SetLine and ProcessMessages (so the
// window repaints and its Cancel button works) and ends the loop with Close. Cancel calls
// `cancel` (which marks the report terminated) and closes the window with the cancel result.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class TrgPage;

class TrgProgressWindow {
public:
    virtual ~TrgProgressWindow() = default;
    // Opens the window modally with `caption`, `line` as its first line and an empty second
    // line, calls `work` from inside its modal loop, and returns once it is closed: true for
    // OK, false for cancel.
    virtual bool Run(const std::string& caption, const std::string& line,
                     const std::function<void()>& work, const std::function<void()>& cancel) = 0;
    virtual void SetLine(const std::string& text) = 0;
    virtual void SetSecondLine(const std::string& text) = 0;
    // Ends the modal loop with OK (`ok`) or cancel.
    virtual void Close(bool ok) = 0;
    // Lets the window handle what is pending: repainting, a press of Cancel.
    virtual void ProcessMessages() = 0;
};

using TrgProgressWindowFactory = std::function<std::unique_ptr<TrgProgressWindow>()>;

// Shows a dialog page of a build as its modal window and returns false when the user cancelled
// it. Installed by the layer that has the dialog windows (SetDialogPageRunner).
using TrgDialogPageRunner = std::function<bool(TrgPage& page)>;

// Installs the factory of progress windows (an empty function removes it).
void SetProgressWindowFactory(TrgProgressWindowFactory factory);
// A new progress window, or none when no factory is installed.
std::unique_ptr<TrgProgressWindow> CreateProgressWindow();

// Installs how dialog pages are shown (an empty function removes it). Without one, a build
// whose report has a dialog page with controls to show fails with an error naming the page; a
// dialog page of database components only needs no window.
void SetDialogPageRunner(TrgDialogPageRunner runner);
const TrgDialogPageRunner& DialogPageRunner();

}  // namespace orvane
