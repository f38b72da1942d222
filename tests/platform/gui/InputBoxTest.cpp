// Tests of InputBox.h: interception, the headless default, and the real QInputDialog driven on
// the off-screen platform.
#include "platform/gui/InputBox.h"

#include "GuiTestSupport.h"
#include "platform/gui/ModalWindow.h"

#include <QInputDialog>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::gui {
namespace {

// The handler records each request and returns whatever `answer` holds at call time, because the
// lambda captures `answer` by reference, so changing it later changes the next reply.
TEST(InputBoxHandler, ReceivesTheRequestAndItsAnswerIsReturned) {
    std::vector<InputBoxRequest> seen;
    std::optional<std::string> answer = "Smith";
    ScopedInputBoxHandler handler([&](const InputBoxRequest& request) {
        seen.push_back(request);
        return answer;
    });

    // An empty caption is passed and checked as given; the non-ASCII default text must reach the
    // request byte for byte.
    EXPECT_EQ(inputBox("", "Customer name", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"), "Smith");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "");
    EXPECT_EQ(seen[0].prompt, "Customer name");
    EXPECT_EQ(seen[0].defaultText, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");

    std::string value = "old";
    // inputQuery reports acceptance with true and overwrites `value` in place with the handler's
    // answer.
    EXPECT_TRUE(inputQuery("Find", "Text to find", value));
    EXPECT_EQ(value, "Smith");
    // seen[1] is the second request, after the inputBox call above produced seen[0].
    EXPECT_EQ(seen[1].defaultText, "old");  // the query opens with the current value

    // An empty accepted text is an answer, not a cancel.
    answer = "";
    // Were an empty string treated as a cancel, inputBox would return "default" here instead.
    EXPECT_EQ(inputBox("", "Name", "default"), "");
}

TEST(InputBoxHandler, CancelKeepsTheDefaultAndTheValue) {
    // std::nullopt is the handler's way of cancelling: inputBox then returns its default and
    // inputQuery returns false.
    ScopedInputBoxHandler handler([](const InputBoxRequest&) { return std::nullopt; });
    EXPECT_EQ(inputBox("", "Name", "default"), "default");
    std::string value = "kept";
    EXPECT_FALSE(inputQuery("Find", "Text to find", value));
    EXPECT_EQ(value, "kept");
}

// `text` is captured as a pointer, so it must outlive the handler, which the string literals
// passed below do.
InputBoxHandler answering(const char* text) {
    return [text](const InputBoxRequest&) { return std::optional<std::string>(text); };
}

TEST(InputBoxHandler, ScopeRestoresThePreviousHandler) {
    ScopedInputBoxHandler outer(answering("outer"));
    {
        ScopedInputBoxHandler inner(answering("inner"));
        EXPECT_EQ(inputBox("", "", ""), "inner");
    }
    EXPECT_EQ(inputBox("", "", ""), "outer");
}

// With no handler and no forced widgets, the prompt goes to standard error and the default is
// accepted.
TEST(InputBoxHeadless, WritesThePromptAndTakesTheDefault) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(inputBox("", "Start date", "01.01.2024"), "01.01.2024");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Start date (answered \"01.01.2024\")\n");

    ::testing::internal::CaptureStderr();
    std::string value = "two\nlines";
    EXPECT_TRUE(inputQuery("Find", "Text to find:", value));
    EXPECT_EQ(value, "two\nlines");
    // A non-empty caption comes first with a colon, and the newline in the answer is written as "
    // / " so the report stays on one line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Find: Text to find: (answered \"two / lines\")\n");
}

// The real QInputDialog, forced onto the off-screen platform and driven through the modal hook.
class InputDialogWidget : public ::testing::Test {
protected:
    // Each call replaces the previous hook through emplace, so one test can drive several dialogs
    // in turn.
    void driveWith(std::function<void(QInputDialog&)> act) {
        hook_.emplace([act](QWidget* window) {
            auto* dialog = qobject_cast<QInputDialog*>(window);
            // Any other modal window is a failure; it is closed so the call under test cannot wait
            // forever.
            if (dialog == nullptr) {
                ADD_FAILURE() << "the modal window is not a QInputDialog";
                window->close();
                return;
            }
            act(*dialog);
            // If `act` left the dialog open, reject it so the call under test returns.
            if (dialog->isVisible()) dialog->reject();
        });
    }

    testing::ScopedForceWidgets force_;
    std::optional<ScopedModalStartedHook> hook_;
};

TEST_F(InputDialogWidget, AcceptedTextIsReturned) {
    driveWith([](QInputDialog& dialog) {
        // The caption becomes the window title, the prompt the label, and the query's current
        // value the initial text.
        EXPECT_EQ(dialog.windowTitle(), "Find");
        EXPECT_EQ(dialog.labelText(), "Text to find");
        EXPECT_EQ(dialog.textValue(), "old");
        dialog.setTextValue(QString::fromUtf8("n\xC3\xA9w"));
        dialog.accept();
    });
    std::string value = "old";
    EXPECT_TRUE(inputQuery("Find", "Text to find", value));
    EXPECT_EQ(value, "n\xC3\xA9w");
}

TEST_F(InputDialogWidget, CancelledDialogGivesTheDefault) {
    driveWith([](QInputDialog& dialog) {
        dialog.setTextValue("typed but cancelled");
        dialog.reject();
    });
    // Rejecting discards the typed text, so inputBox returns its default.
    EXPECT_EQ(inputBox("", "Name", "default"), "default");

    // Closing through the close box counts as a cancel, the same as reject.
    driveWith([](QInputDialog& dialog) { EXPECT_TRUE(dialog.close()); });
    std::string value = "kept";
    EXPECT_FALSE(inputQuery("", "Name", value));
    EXPECT_EQ(value, "kept");
}

}  // namespace
}  // namespace orvane::gui
