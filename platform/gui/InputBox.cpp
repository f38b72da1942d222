// InputBox.cpp: the input box handler, and the choice between handler, window and standard
// error. Not here: the QInputDialog (PromptWidgets.cpp) and the console line (ConsolePrompt.cpp).
#include "platform/gui/InputBox.h"

#include "platform/gui/Application.h"
#include "platform/gui/ConsolePrompt_p.h"
#include "platform/gui/PromptWidgets_p.h"

#include <mutex>
#include <utility>

namespace orvane::gui {
namespace {

// Guards installedHandler, because setInputBoxHandler and prompts can touch it from different
// threads.
std::mutex handlerMutex;
InputBoxHandler installedHandler;

// Returns a copy taken under the lock, so the handler then runs without the mutex held; a handler
// that installs or removes a handler does not block on it.
InputBoxHandler currentHandler() {
    std::lock_guard lock(handlerMutex);
    return installedHandler;
}

// Handler first, then the dialog, then standard error. The console path answers with the default
// text, as if OK were pressed without editing.
std::optional<std::string> askInput(const InputBoxRequest& request) {
    if (const InputBoxHandler handler = currentHandler()) return handler(request);
    if (promptsUseWidgets() && ensureApplication()) return detail::showInputDialog(request);
    detail::writeConsoleLine(detail::consoleLine(request));
    return request.defaultText;
}

}  // namespace

std::string inputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText) {
    std::optional<std::string> answer = askInput({caption, prompt, defaultText});
    // On Cancel the default text comes back, so a caller cannot tell Cancel from an unedited OK;
    // inputQuery tells them apart.
    return answer ? std::move(*answer) : defaultText;
}

bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    std::optional<std::string> answer = askInput({caption, prompt, value});
    if (!answer) return false;
    value = std::move(*answer);
    return true;
}

InputBoxHandler setInputBoxHandler(InputBoxHandler handler) {
    std::lock_guard lock(handlerMutex);
    return std::exchange(installedHandler, std::move(handler));
}

// previous_ holds whatever setInputBoxHandler swapped out, and the destructor puts exactly that
// back.
ScopedInputBoxHandler::ScopedInputBoxHandler(InputBoxHandler handler)
    : previous_(setInputBoxHandler(std::move(handler))) {}

ScopedInputBoxHandler::~ScopedInputBoxHandler() { setInputBoxHandler(std::move(previous_)); }

}  // namespace orvane::gui
