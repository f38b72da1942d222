// DialogHostWindow.h: the hidden window "DialogForm" that holds the widgets of the controls
// while a design is edited, and that belongs to the engine's DialogForm component.
//
// The engine keeps the component (EngineContext::DialogForm); this layer gives it its window:
// a frameless tool window named "DialogForm" at -100, -100, 10 x 10, never drawn on the screen
// (Qt::WA_DontShowOnScreen), made on first need. A new engine context (ResetEngine) gets a new
// window. When the component is destroyed the window goes with it; the widgets still on it are
// handed back to their control objects (parentless and hidden) rather than destroyed, because
// each control owns its widget.
//
// Not here: the controls (TrgStdControl.h), the window of a dialog page being shown
// (DialogPageWindow.h).
#pragma once

class QWidget;

namespace orvane {

// The window of the current engine's DialogForm, made (with the widget application) on first
// use. Throws std::runtime_error when the process has a Qt application that cannot show
// widgets.
QWidget& DialogHostWindow();

// True when `widget` is the host window of the current engine.
bool IsDialogHostWindow(const QWidget* widget);

}  // namespace orvane
