// MessageBox.h: the application message box, with the flag and result codes that reports and
// scripts pass as plain integers (MESSAGEBOX(text, title, buttons) returns them).
//
// One call, three ways to answer, tried in this order:
//   1. a handler installed by a test or a host (setMessageBoxHandler) answers without any window;
//   2. with a display (or widgets forced, see Application.h) a real modal message box is shown,
//      when the call comes from the user-interface thread;
//   3. otherwise the box becomes one line on standard error, "Caption: text", and the default
//      button is the answer, so a process without a display never waits for a click.
//
// Flags: the low four bits choose the buttons, the next four the icon, the next four the default
// button. Bits outside these, and icon values not listed, are ignored; a button set not listed
// falls back to OK alone; a default button past the last button means the first.
//
// Closing the box without a button (Escape, the close box) answers IDCANCEL when there is a
// Cancel button, IDNO for Yes/No, IDABORT for Abort/Retry/Ignore and IDOK for OK alone.
//
// Strings are UTF-8. Not here: the input box (InputBox.h), other modal windows (ModalWindow.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvane::gui {

// Button sets.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;

// Icons.
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;

// Default button, counted from the first button shown.
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFBUTTON4 = 0x300;

// The bits each part of the flags occupies.
inline constexpr unsigned MB_TYPEMASK = 0x00F;
inline constexpr unsigned MB_ICONMASK = 0x0F0;
inline constexpr unsigned MB_DEFMASK = 0xF00;

// Answers: the button pressed. The same numbers as the modal results mrOk..mrNo (ModalWindow.h).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class MessageIcon { None, Error, Question, Warning, Information };

enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// Everything a message box shows and how it answers, decoded from its flags.
struct MessageBoxRequest {
    std::string caption;
    std::string text;
    unsigned flags = MB_OK;  // as given, unknown bits included
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttonSet = MessageButtons::Ok;
    std::vector<int> buttons;  // the answers the buttons give, in the order shown
    int defaultButton = IDOK;  // the button Enter presses, and the answer without a display
    int escapeResult = IDOK;   // the answer when the box is closed without a button
};

// Decodes flags into the request a message box would show. Never fails.
MessageBoxRequest makeMessageBoxRequest(std::string text, std::string caption, unsigned flags);

// Composes flags from the typed parts. `defaultButtonIndex` is 0 to 3 (MB_DEFBUTTON1..4);
// anything else throws std::invalid_argument.
unsigned messageBoxFlags(MessageButtons buttons, MessageIcon icon = MessageIcon::None,
                         int defaultButtonIndex = 0);

// Shows the message box and returns the answer (IDOK..IDNO; a handler may answer anything).
int messageBox(const std::string& text, const std::string& caption, unsigned flags = MB_OK);
int messageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
               MessageIcon icon = MessageIcon::None, int defaultButtonIndex = 0);

// The English name of an answer's button ("OK", "Cancel", "Abort", "Retry", "Ignore", "Yes",
// "No"), or "" for any other number. Used for the lines written without a display.
const char* messageBoxButtonName(int answer);

// Process-wide interception: while a handler is installed every message box goes to it and
// its return value is the answer. An empty function removes the handler. Returns the handler
// that was installed before.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Installs a handler for the life of the object and puts the previous one back afterwards.
// Scopes nest; end them in reverse order of creation.
class ScopedMessageBoxHandler {
public:
    explicit ScopedMessageBoxHandler(MessageBoxHandler handler);
    ~ScopedMessageBoxHandler();
    ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
    ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

private:
    MessageBoxHandler previous_;
};

}  // namespace orvane::gui
