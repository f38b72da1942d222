// MessageBox.cpp: decoding message box flags, the handler, and the choice between handler,
// window and standard error.
// Not here: the QMessageBox (PromptWidgets.cpp) and the console line (ConsolePrompt.cpp).
#include "platform/gui/MessageBox.h"

#include "platform/gui/Application.h"
#include "platform/gui/ConsolePrompt_p.h"
#include "platform/gui/PromptWidgets_p.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace orvane::gui {
namespace {

// Guards installedHandler between setMessageBoxHandler and the prompts that read it;
// currentHandler copies it out so the handler runs unlocked.
std::mutex handlerMutex;
MessageBoxHandler installedHandler;

MessageBoxHandler currentHandler() {
    std::lock_guard lock(handlerMutex);
    return installedHandler;
}

// One decoded button set: the answers in the order shown, and the answer for closing the box
// without a button.
struct ButtonSetInfo {
    MessageButtons set;
    std::vector<int> buttons;
    int escapeResult;
};

// Only the low four bits count. Example: 0x124 masks to 0x4, so YesNo with buttons {IDYES, IDNO}
// and IDNO on Escape; the values 6 to 15 all fall back to OK alone.
ButtonSetInfo buttonSetFor(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {MessageButtons::OkCancel, {IDOK, IDCANCEL}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {MessageButtons::AbortRetryIgnore, {IDABORT, IDRETRY, IDIGNORE}, IDABORT};
    case MB_YESNOCANCEL: return {MessageButtons::YesNoCancel, {IDYES, IDNO, IDCANCEL}, IDCANCEL};
    case MB_YESNO: return {MessageButtons::YesNo, {IDYES, IDNO}, IDNO};
    case MB_RETRYCANCEL: return {MessageButtons::RetryCancel, {IDRETRY, IDCANCEL}, IDCANCEL};
    default: return {MessageButtons::Ok, {IDOK}, IDOK};
    }
}

// Only the four listed values in bits 4 to 7 map to an icon; any other value, such as 0x50, shows
// none.
MessageIcon iconFor(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return MessageIcon::Error;
    case MB_ICONQUESTION: return MessageIcon::Question;
    case MB_ICONWARNING: return MessageIcon::Warning;
    case MB_ICONINFORMATION: return MessageIcon::Information;
    default: return MessageIcon::None;
    }
}

}  // namespace

MessageBoxRequest makeMessageBoxRequest(std::string text, std::string caption, unsigned flags) {
    ButtonSetInfo set = buttonSetFor(flags);
    // Bits 8 to 11 give the index: MB_DEFBUTTON2 (0x100) becomes 1. The field can hold up to 15,
    // so it is checked against the button count below.
    const std::size_t defaultIndex = (flags & MB_DEFMASK) >> 8;

    MessageBoxRequest request;
    request.caption = std::move(caption);
    request.text = std::move(text);
    request.flags = flags;
    request.icon = iconFor(flags);
    request.buttonSet = set.set;
    // An index past the last button picks the first: MB_YESNO | MB_DEFBUTTON3 gives index 2,
    // beyond the two buttons, so IDYES.
    request.defaultButton = set.buttons[defaultIndex < set.buttons.size() ? defaultIndex : 0];
    request.escapeResult = set.escapeResult;
    // Moved out only after defaultButton has been read from set.buttons.
    request.buttons = std::move(set.buttons);
    return request;
}

// Builds the flags that makeMessageBoxRequest decodes. Example: YesNo, Question, index 1 gives 0x4
// | 0x20 | 0x100 = 0x124.
unsigned messageBoxFlags(MessageButtons buttons, MessageIcon icon, int defaultButtonIndex) {
    // The default field has four bits, but only 0 to 3 match MB_DEFBUTTON1..4, so other values are
    // refused here instead of being silently mapped to the first button later.
    if (defaultButtonIndex < 0 || defaultButtonIndex > 3)
        throw std::invalid_argument("message box default button index must be 0 to 3, not " +
                                    std::to_string(defaultButtonIndex));
    unsigned flags = 0;
    switch (buttons) {
    case MessageButtons::Ok: flags = MB_OK; break;
    case MessageButtons::OkCancel: flags = MB_OKCANCEL; break;
    case MessageButtons::AbortRetryIgnore: flags = MB_ABORTRETRYIGNORE; break;
    case MessageButtons::YesNoCancel: flags = MB_YESNOCANCEL; break;
    case MessageButtons::YesNo: flags = MB_YESNO; break;
    case MessageButtons::RetryCancel: flags = MB_RETRYCANCEL; break;
    }
    switch (icon) {
    case MessageIcon::None: break;
    case MessageIcon::Error: flags |= MB_ICONERROR; break;
    case MessageIcon::Question: flags |= MB_ICONQUESTION; break;
    case MessageIcon::Warning: flags |= MB_ICONWARNING; break;
    case MessageIcon::Information: flags |= MB_ICONINFORMATION; break;
    }
    return flags | (static_cast<unsigned>(defaultButtonIndex) << 8);
}

// The request is decoded once and used by all three paths, so a handler sees the same
// defaultButton that the console line reports.
int messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const MessageBoxRequest request = makeMessageBoxRequest(text, caption, flags);
    if (const MessageBoxHandler handler = currentHandler()) return handler(request);
    if (promptsUseWidgets() && ensureApplication()) return detail::showMessageBoxWidget(request);
    // With no handler and no widgets, the default button is both written in the line and returned
    // as the answer.
    detail::writeConsoleLine(detail::consoleLine(request, request.defaultButton));
    return request.defaultButton;
}

int messageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
               MessageIcon icon, int defaultButtonIndex) {
    return messageBox(text, caption, messageBoxFlags(buttons, icon, defaultButtonIndex));
}

// Numbers outside IDOK..IDNO, which a handler may return, give the empty string.
const char* messageBoxButtonName(int answer) {
    switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "";
    }
}

// Swapped under the lock; the old handler is handed back to the caller, which lets scoped handlers
// restore it.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(handlerMutex);
    return std::exchange(installedHandler, std::move(handler));
}

ScopedMessageBoxHandler::ScopedMessageBoxHandler(MessageBoxHandler handler)
    : previous_(setMessageBoxHandler(std::move(handler))) {}

// Reinstalls the handler that was current at construction, even if another one was installed in
// between.
ScopedMessageBoxHandler::~ScopedMessageBoxHandler() { setMessageBoxHandler(std::move(previous_)); }

}  // namespace orvane::gui
