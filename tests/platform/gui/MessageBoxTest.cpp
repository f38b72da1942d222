// Tests of MessageBox.h: decoding flags, interception, the line on standard error without a
// display, and the real QMessageBox driven on the off-screen platform.
#include "platform/gui/MessageBox.h"

#include "GuiTestSupport.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvane::gui {
namespace {

// One row of expectations: the flags passed in and what makeMessageBoxRequest must decode from
// them, namely the button set, the answer codes in display order, the default answer, the answer
// for Escape or close, and the icon.
struct FlagCase {
    const char* name;
    unsigned flags;
    MessageButtons buttonSet;
    std::vector<int> buttons;
    int defaultButton;
    int escapeResult;
    MessageIcon icon;
};

using Set = MessageButtons;
using Icon = MessageIcon;

// Both the decoding test and the widget test use this table, so each row is checked on the request
// and on the QMessageBox actually shown.
const FlagCase kFlagCases[] = {
    // name, flags, button set, buttons, default, escape result, icon
    {"ok", MB_OK, Set::Ok, {IDOK}, IDOK, IDOK, Icon::None},
    {"ok cancel, error",
     MB_OKCANCEL | MB_ICONERROR,
     Set::OkCancel,
     {IDOK, IDCANCEL},
     IDOK,
     IDCANCEL,
     Icon::Error},
    {"abort retry ignore, 3rd",
     MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
     Set::AbortRetryIgnore,
     {IDABORT, IDRETRY, IDIGNORE},
     IDIGNORE,
     IDABORT,
     Icon::None},
    {"yes no cancel, question, 2nd",
     MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
     Set::YesNoCancel,
     {IDYES, IDNO, IDCANCEL},
     IDNO,
     IDCANCEL,
     Icon::Question},
    {"yes no, warning",
     MB_YESNO | MB_ICONWARNING,
     Set::YesNo,
     {IDYES, IDNO},
     IDYES,
     IDNO,
     Icon::Warning},
    {"retry cancel, information, 2nd",
     MB_RETRYCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2,
     Set::RetryCancel,
     {IDRETRY, IDCANCEL},
     IDCANCEL,
     IDCANCEL,
     Icon::Information},
    // A default past the last button means the first; unknown sets fall back to OK; unknown
    // icon values and bits outside the three fields are ignored.
    {"ok, 2nd default", MB_OK | MB_DEFBUTTON2, Set::Ok, {IDOK}, IDOK, IDOK, Icon::None},
    {"yes no cancel, 4th default",
     MB_YESNOCANCEL | MB_DEFBUTTON4,
     Set::YesNoCancel,
     {IDYES, IDNO, IDCANCEL},
     IDYES,
     IDCANCEL,
     Icon::None},
    {"unknown set 6", 0x6 | MB_ICONQUESTION, Set::Ok, {IDOK}, IDOK, IDOK, Icon::Question},
    {"unknown set 15, 2nd", 0xF | MB_DEFBUTTON2, Set::Ok, {IDOK}, IDOK, IDOK, Icon::None},
    {"unknown icon 0x50", MB_YESNO | 0x50, Set::YesNo, {IDYES, IDNO}, IDYES, IDNO, Icon::None},
    {"high bits",
     MB_YESNO | MB_DEFBUTTON2 | 0xFFFF0000u | 0x4000u,
     Set::YesNo,
     {IDYES, IDNO},
     IDNO,
     IDNO,
     Icon::None},
};

TEST(MessageBoxFlags, DecodeIntoButtonsDefaultEscapeAndIcon) {
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.name);
        const MessageBoxRequest request = makeMessageBoxRequest("text", "caption", c.flags);
        // The request also keeps the raw flags unchanged next to the decoded fields.
        EXPECT_EQ(request.flags, c.flags);
        EXPECT_EQ(request.buttonSet, c.buttonSet);
        EXPECT_EQ(request.buttons, c.buttons);
        EXPECT_EQ(request.defaultButton, c.defaultButton);
        EXPECT_EQ(request.escapeResult, c.escapeResult);
        EXPECT_EQ(request.icon, c.icon);
    }
}

// messageBoxFlags builds a flags word from a button set, an icon and a zero-based default index,
// so index 1 gives MB_DEFBUTTON2 and index 3 gives MB_DEFBUTTON4.
TEST(MessageBoxFlags, TypedPartsComposeTheSameFlags) {
    EXPECT_EQ(messageBoxFlags(MessageButtons::Ok), MB_OK);
    EXPECT_EQ(messageBoxFlags(MessageButtons::YesNoCancel, MessageIcon::Question, 1),
              MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(messageBoxFlags(MessageButtons::AbortRetryIgnore, MessageIcon::Error, 2),
              MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_DEFBUTTON3);
    EXPECT_EQ(messageBoxFlags(MessageButtons::RetryCancel, MessageIcon::Information, 3),
              MB_RETRYCANCEL | MB_ICONASTERISK | MB_DEFBUTTON4);
    EXPECT_EQ(messageBoxFlags(MessageButtons::OkCancel, MessageIcon::Warning),
              MB_OKCANCEL | MB_ICONEXCLAMATION);
    // Only indices 0 to 3 have a flag, so 4 and -1 throw invalid_argument rather than being
    // clamped.
    EXPECT_THROW(messageBoxFlags(MessageButtons::YesNo, MessageIcon::None, 4),
                 std::invalid_argument);
    EXPECT_THROW(messageBoxFlags(MessageButtons::YesNo, MessageIcon::None, -1),
                 std::invalid_argument);
}

// The handler answers IDRETRY although neither box offers Retry; messageBox returns the handler's
// answer exactly as given.
TEST(MessageBoxHandler, ReceivesTheRequestAndAnswers) {
    std::vector<MessageBoxRequest> seen;
    ScopedMessageBoxHandler handler([&seen](const MessageBoxRequest& request) {
        seen.push_back(request);
        return IDRETRY;
    });
    EXPECT_EQ(
        messageBox("Save changes to \xD0\xB0.rgf?", "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION),
        IDRETRY);
    // The typed overload goes through the same decoding, so the handler sees decoded fields:
    // default index 1 on OK/Cancel becomes IDCANCEL.
    EXPECT_EQ(messageBox("Done", "Info", MessageButtons::OkCancel, MessageIcon::Information, 1),
              IDRETRY);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Confirm");
    EXPECT_EQ(seen[0].text, "Save changes to \xD0\xB0.rgf?");
    EXPECT_EQ(seen[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(seen[0].icon, MessageIcon::Question);
    EXPECT_EQ(seen[0].buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    // No MB_DEFBUTTON bits means the first button, Yes, is the default.
    EXPECT_EQ(seen[0].defaultButton, IDYES);
    EXPECT_EQ(seen[1].icon, MessageIcon::Information);
    EXPECT_EQ(seen[1].defaultButton, IDCANCEL);
}

TEST(MessageBoxHandler, ScopesNestAndRestoreThePreviousHandler) {
    ScopedMessageBoxHandler outer([](const MessageBoxRequest&) { return IDYES; });
    {
        ScopedMessageBoxHandler inner([](const MessageBoxRequest&) { return IDNO; });
        EXPECT_EQ(messageBox("?", "", MB_YESNO), IDNO);
    }
    EXPECT_EQ(messageBox("?", "", MB_YESNO), IDYES);

    // The plain setter hands back what it replaced.
    MessageBoxHandler previous = setMessageBoxHandler({});
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous(makeMessageBoxRequest("", "", MB_OK)), IDYES);
    setMessageBoxHandler(previous);
}

// Without a handler or forced widgets, messageBox writes one line to standard error and returns
// the default button's answer.
TEST(MessageBoxHeadless, WritesOneLineAndTakesTheDefault) {
    struct Case {
        const char* caption;
        const char* text;
        unsigned flags;
        const char* line;
        int answer;
    };
    // Worked cases: an OK-only box has no "(answered ...)" suffix; MB_DEFBUTTON2 on Yes/No answers
    // No; in the Warning text, line breaks together with blank lines and leading spaces collapse
    // to one " / ", while the tab and the escape byte each become a space; an empty caption drops
    // the "caption: " prefix; non-ASCII bytes pass through unchanged.
    const Case cases[] = {
        {"Error", "Printer selected is not valid", MB_OK | MB_ICONERROR,
         "Error: Printer selected is not valid\n", IDOK},
        {"Confirm", "Save changes to a.rgf?", MB_YESNOCANCEL | MB_ICONQUESTION,
         "Confirm: Save changes to a.rgf? (answered Yes)\n", IDYES},
        {"Confirm", "Delete?", MB_YESNO | MB_DEFBUTTON2, "Confirm: Delete? (answered No)\n", IDNO},
        {"Warning", "Line one\r\n\r\n  Line two\nLine\tthree\x1B[2J", MB_OK,
         "Warning: Line one / Line two / Line three [2J\n", IDOK},
        {"", "No caption", MB_OK, "No caption\n", IDOK},
        {"\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0", "\xE2\x82\xAC 5",
         MB_RETRYCANCEL | MB_DEFBUTTON2,
         "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0: \xE2\x82\xAC 5 (answered Cancel)\n",
         IDCANCEL},
    };
    for (const Case& c : cases) {
        // The expected line is the trace label, so a failure shows which case it was.
        SCOPED_TRACE(c.line);
        ::testing::internal::CaptureStderr();
        const int answer = messageBox(c.text, c.caption, c.flags);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(answer, c.answer);
    }
}

// A handler wins over the headless fallback: nothing is written.
TEST(MessageBoxHeadless, HandlerWinsAndNothingIsWritten) {
    // A handler takes priority over the headless fallback.
    ScopedMessageBoxHandler handler([](const MessageBoxRequest&) { return IDNO; });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(messageBox("Delete?", "Confirm", MB_YESNO), IDNO);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Widgets belong to the application's thread: a box raised on another thread, even with
// widgets forced, becomes the headless line instead of touching Qt from the wrong thread.
TEST(MessageBoxHeadless, OtherThreadsWriteTheLineEvenWithWidgetsForced) {
    // The application exists and widgets are forced, so only the calling thread separates this
    // case from the widget path.
    ASSERT_TRUE(ensureApplication());
    testing::ScopedForceWidgets force;
    int answer = 0;
    ::testing::internal::CaptureStderr();
    std::thread worker([&answer] { answer = messageBox("Page 3 of 9", "Printing", MB_OKCANCEL); });
    // The join makes the worker's write to `answer` visible to the checks below.
    worker.join();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Printing: Page 3 of 9 (answered OK)\n");
    // OK is the default of OK/Cancel, hence "(answered OK)" and IDOK.
    EXPECT_EQ(answer, IDOK);
}

// The real QMessageBox, forced onto the off-screen platform and driven through the modal hook.
class MessageBoxWidget : public ::testing::Test {
protected:
    // Shows a box for `flags`, lets `act` inspect and answer it, and returns the answer.
    template <typename Act>
    int showAndAct(unsigned flags, Act act) {
        // Counting calls proves that each messageBox call showed exactly one modal box.
        int hookCalls = 0;
        // The hook lasts only for this call; it runs once the box's modal loop has started, which
        // is when `act` can inspect and answer it.
        ScopedModalStartedHook hook([&](QWidget* window) {
            ++hookCalls;
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr) {
                ADD_FAILURE() << "the modal window is not a QMessageBox";
                window->close();
                return;
            }
            act(*box);
            if (box->isVisible()) box->done(0);  // never leave a test waiting on a window
        });
        // Caption and text are fixed, so the tests vary only the flags.
        const int answer = messageBox("Save changes to a.rgf?", "Confirm", flags);
        EXPECT_EQ(hookCalls, 1);
        return answer;
    }

    testing::ScopedForceWidgets force_;
};

TEST_F(MessageBoxWidget, ShowsCaptionTextIconButtonsAndDefault) {
    const int answer =
        showAndAct(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, [](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), "Confirm");
            EXPECT_EQ(box.text(), "Save changes to a.rgf?");
            // The message must be shown as plain text, never read as rich text.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            EXPECT_EQ(box.standardButtons(),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // MB_DEFBUTTON2 makes No, the second of Yes/No/Cancel, Qt's default button.
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            EXPECT_TRUE(box.isModal());
            // While the hook runs, the box is the application's active modal widget.
            EXPECT_EQ(QApplication::activeModalWidget(), &box);
            box.button(QMessageBox::Yes)->click();
        });
    // Clicking Yes answers IDYES even though No was the default.
    EXPECT_EQ(answer, IDYES);
}

// Maps an answer code to the Qt standard button that should produce it; any other code gives
// NoButton.
QMessageBox::StandardButton qtButtonFor(int answer) {
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// The box shows exactly the decoded buttons; each answers with its own code; Escape and the
// close box answer the escape result.
TEST_F(MessageBoxWidget, ButtonsEscapeAndCloseAnswerAsDecoded) {
    // For each row, the box is shown once per offered button, clicking it and expecting its own
    // code, then once ended by Escape and once by the close box, both expecting the escape result;
    // the "abort retry ignore, 3rd" row therefore shows five boxes.
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.name);
        QMessageBox::StandardButtons expectedButtons;
        // OR-ing each decoded answer's Qt button means an extra or missing button fails the
        // comparison.
        for (int answer : c.buttons) expectedButtons |= qtButtonFor(answer);

        for (int answer : c.buttons) {
            const int given = showAndAct(c.flags, [&](QMessageBox& box) {
                EXPECT_EQ(box.standardButtons(), expectedButtons);
                // For rows with an out-of-range default, such as "ok, 2nd default", this checks
                // that the first button became the default.
                EXPECT_EQ(box.defaultButton(), box.button(qtButtonFor(c.defaultButton)));
                box.button(qtButtonFor(answer))->click();
            });
            EXPECT_EQ(given, answer);
        }
        const int escaped = showAndAct(c.flags, [](QMessageBox& box) {
            // Escape is delivered straight to the box as a key press event.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&box, &escape);
        });
        EXPECT_EQ(escaped, c.escapeResult);
        EXPECT_EQ(showAndAct(c.flags, [](QMessageBox& box) { EXPECT_TRUE(box.close()); }),
                  c.escapeResult);
    }
}

// endModal() with one of the box's answers gives that answer; with any other, the escape result.
TEST_F(MessageBoxWidget, EndModalAnswersWithOfferedCodesOnly) {
    EXPECT_EQ(showAndAct(MB_YESNO, [](QMessageBox& box) { endModal(&box, IDNO); }), IDNO);
    // mrAll is not among Yes/No/Cancel, so the answer is that box's escape result, IDCANCEL.
    EXPECT_EQ(showAndAct(MB_YESNOCANCEL, [](QMessageBox& box) { endModal(&box, mrAll); }),
              IDCANCEL);
}

// A failing inspection in a test surfaces as an exception from messageBox(), and the box is gone.
TEST_F(MessageBoxWidget, HookFailureReachesTheCaller) {
    // This test bypasses showAndAct: the hook throws before any button is pressed.
    ScopedModalStartedHook hook([](QWidget*) { throw std::runtime_error("unexpected box"); });
    EXPECT_THROW(messageBox("text", "caption", MB_OK), std::runtime_error);
    // After the throw no modal widget remains active and no QMessageBox is left among the
    // top-level widgets.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(window), nullptr) << "a message box was left behind";
}

}  // namespace
}  // namespace orvane::gui
