// ConsolePrompt_p.h: how a prompt reads on standard error when nobody can see a window.
//
// Each prompt becomes exactly one line, so that logs stay greppable and a line never mixes with
// another program's output: caption, ": ", text; line breaks in the text become " / ", other
// control characters become spaces. A message box with a choice and every input box add the
// answer that was taken, e.g. `Confirm: Save changes to a.rgf? (answered Yes)`.
// Not here: the choice of when to write (MessageBox.cpp, InputBox.cpp).
#pragma once

#include "platform/gui/InputBox.h"
#include "platform/gui/MessageBox.h"

#include <string>
#include <string_view>

namespace orvane::gui::detail {

// `text` as one line: line breaks (CR LF, CR, LF) become " / " with the surrounding blanks and
// empty lines dropped, other control characters become spaces. UTF-8 passes unchanged.
std::string oneReadableLine(std::string_view text);

std::string consoleLine(const MessageBoxRequest& request, int answer);
std::string consoleLine(const InputBoxRequest& request);

// Writes `line` and a line break to standard error in one write.
void writeConsoleLine(const std::string& line);

}  // namespace orvane::gui::detail
