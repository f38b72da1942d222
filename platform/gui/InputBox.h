// InputBox.h: the input box, a modal prompt with one line of text (the INPUT function of
// expressions and the engine's own questions).
//
// As with the message box (MessageBox.h), an installed handler answers first; with a display
// (or widgets forced, see Application.h) a real modal dialog is shown when the call comes from
// the user-interface thread; otherwise the prompt is
// written to standard error as one line and the default text is taken, as if the user had
// pressed OK without editing.
//
// Strings are UTF-8. Not here: message boxes (MessageBox.h), other modal windows (ModalWindow.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane::gui {

struct InputBoxRequest {
    std::string caption;      // the window title
    std::string prompt;       // the text above the edit field
    std::string defaultText;  // what the edit field holds when the box opens
};

// Shows the input box and returns the text the user accepted, or `defaultText` when the user
// cancels.
std::string inputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText);

// Shows the input box with `value` in the edit field. On OK stores the accepted text in `value`
// and returns true; on Cancel leaves `value` as it was and returns false.
bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value);

// Process-wide interception: while a handler is installed every input box goes to it. It
// returns the accepted text, or std::nullopt for Cancel. An empty function removes the
// handler. Returns the handler that was installed before.
using InputBoxHandler = std::function<std::optional<std::string>(const InputBoxRequest&)>;
InputBoxHandler setInputBoxHandler(InputBoxHandler handler);

// Installs a handler for the life of the object and puts the previous one back afterwards.
// Scopes nest; end them in reverse order of creation.
class ScopedInputBoxHandler {
public:
    explicit ScopedInputBoxHandler(InputBoxHandler handler);
    ~ScopedInputBoxHandler();
    ScopedInputBoxHandler(const ScopedInputBoxHandler&) = delete;
    ScopedInputBoxHandler& operator=(const ScopedInputBoxHandler&) = delete;

private:
    InputBoxHandler previous_;
};

}  // namespace orvane::gui
