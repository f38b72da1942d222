// PromptWidgets_p.h: the real windows behind messageBox() and inputBox(): a QMessageBox and a
// QInputDialog, run modally through runModal() so that the modal hook sees them.
// Not here: handlers and the console fallback, which come first (MessageBox.cpp, InputBox.cpp).
#pragma once

#include "platform/gui/InputBox.h"
#include "platform/gui/MessageBox.h"

#include <optional>
#include <string>

namespace orvane::gui::detail {

// Shows `request` in a QMessageBox (icon, buttons, default and escape button, caption, plain
// text) and returns the answer of the button pressed. Needs the widget application.
int showMessageBoxWidget(const MessageBoxRequest& request);

// Shows `request` in a QInputDialog; the accepted text, or std::nullopt when cancelled.
std::optional<std::string> showInputDialog(const InputBoxRequest& request);

}  // namespace orvane::gui::detail
