// Application.h: the process's Qt widget application, made on first need, and whether the
// process has a display to show windows on.
//
// The engine may run inside a host that already has a Qt application, inside one that has none
// (a plain command-line program, or a host that knows nothing of Qt), or with no display at all
// (a build server, the test runs). Every window this layer shows goes through
// ensureApplication(), so the engine never creates or looks for the application itself.
//
// Prompts (message boxes, the input box) use real windows only when promptsUseWidgets() says
// so: with a display, or when a test forces widgets on an off-screen display. Otherwise they
// become lines on standard error (see MessageBox.h and InputBox.h).
//
// Everything here belongs to the thread that runs the user interface (the host's thread).
// Not here: the prompts themselves (MessageBox.h, InputBox.h) and modal windows (ModalWindow.h).
#pragma once

namespace orvane::gui {

// Makes sure the process has a Qt widget application, creating one when it has no Qt
// application at all. Safe to call often; the application is never created twice, and one
// made by the host is used as it is. Returns false when the process already has a Qt
// application that cannot show widgets (a QCoreApplication or a QGuiApplication of the host).
//
// An application made here lives until the process ends, does not quit when its last window
// closes, and is given a platform that cannot fail: "offscreen" when the environment names no
// display, otherwise Qt's usual choice with "offscreen" as the fallback if the display cannot be
// reached. A platform chosen in QT_QPA_PLATFORM is left to Qt.
bool ensureApplication();

// Tells whether windows shown by this process can be seen by someone. When a Qt application
// exists, its platform decides ("offscreen" and "minimal" show nothing). Before that the
// environment decides: false when QT_QPA_PLATFORM names "offscreen" or "minimal", or when
// neither DISPLAY nor WAYLAND_DISPLAY is set; true otherwise.
bool hasDisplay();

// Forces prompts to use real windows even without a display, so that tests can drive the real
// message box and input dialog on the off-screen platform. Off by default.
void setForceWidgets(bool force);
bool forceWidgets();

// True when the calling thread may show windows: the thread of the Qt application, or any
// thread while there is no application yet (the first window creates it on that thread).
bool isUserInterfaceThread();

// True when prompts show real windows: forced or there is a display, and the caller is on the
// user-interface thread. A prompt raised on another thread goes to standard error instead.
bool promptsUseWidgets();

// Handles the events waiting for the application (input, painting, timers), then returns; a
// long operation calls this between steps so that its windows stay live. Does nothing when the
// process has no Qt application.
void processPendingEvents();

}  // namespace orvane::gui
