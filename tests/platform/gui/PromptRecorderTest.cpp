// Tests of PromptRecorder.h: the stand-in user that later tests of the engine rely on.
#include "platform/gui/PromptRecorder.h"

#include <gtest/gtest.h>

namespace orvane::gui {
namespace {

// A PromptRecorder installs itself for both message and input boxes while it lives; queued answers
// are used in order, and once a queue is empty each prompt takes its default.
TEST(PromptRecorder, RecordsAndAnswersFromQueuesThenWithDefaults) {
    PromptRecorder prompts;
    prompts.queueMessageBoxAnswer(IDNO);
    // std::nullopt queues a cancel for the next input box.
    prompts.queueInputBoxAnswer(std::nullopt);
    prompts.queueInputBoxAnswer("typed");

    EXPECT_EQ(messageBox("Save changes to a.rgf?", "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION),
              IDNO);
    // The only queued message answer was used by the box above, so this one takes its default:
    // MB_DEFBUTTON2 on Yes/No is No.
    EXPECT_EQ(messageBox("Delete?", "Confirm", MB_YESNO | MB_DEFBUTTON2), IDNO);  // the default
    EXPECT_EQ(messageBox("Printer selected is not valid", "Error", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(inputBox("", "Name", "default"), "default");  // cancelled
    EXPECT_EQ(inputBox("", "Name", "default"), "typed");
    EXPECT_EQ(inputBox("", "City", "Kyiv"), "Kyiv");  // queue empty: the default

    // Every prompt is recorded, whether it was answered from the queue or by default.
    ASSERT_EQ(prompts.messageBoxes().size(), 3u);
    EXPECT_EQ(prompts.messageBoxes()[0].text, "Save changes to a.rgf?");
    EXPECT_EQ(prompts.messageBoxes()[2].caption, "Error");
    EXPECT_EQ(prompts.messageBoxes()[2].icon, MessageIcon::Error);
    ASSERT_EQ(prompts.inputBoxes().size(), 3u);
    EXPECT_EQ(prompts.inputBoxes()[2].prompt, "City");
    // Both queues were used up exactly.
    EXPECT_EQ(prompts.unusedMessageBoxAnswers(), 0u);
    EXPECT_EQ(prompts.unusedInputBoxAnswers(), 0u);

    prompts.queueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(prompts.unusedMessageBoxAnswers(), 1u);
    // clear drops both records and any queued answers still unused.
    prompts.clear();
    EXPECT_TRUE(prompts.messageBoxes().empty());
    EXPECT_TRUE(prompts.inputBoxes().empty());
    EXPECT_EQ(prompts.unusedMessageBoxAnswers(), 0u);
}

// An inner recorder receives prompts only while it lives; afterwards the outer one records again
// and saw nothing meanwhile, hence a size of 1.
TEST(PromptRecorder, NestedRecorderTakesOverAndGivesBack) {
    PromptRecorder outer;
    {
        PromptRecorder inner;
        inner.queueMessageBoxAnswer(IDRETRY);
        EXPECT_EQ(messageBox("Again?", "", MB_RETRYCANCEL), IDRETRY);
        EXPECT_EQ(inner.messageBoxes().size(), 1u);
    }
    outer.queueMessageBoxAnswer(IDIGNORE);
    EXPECT_EQ(messageBox("Again?", "", MB_ABORTRETRYIGNORE), IDIGNORE);
    EXPECT_EQ(outer.messageBoxes().size(), 1u);
}

// When the last recorder ends, prompts fall back to the headless line again.
TEST(PromptRecorder, NoHandlerIsLeftBehind) {
    { PromptRecorder prompts; }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(messageBox("Printer selected is not valid", "Error", MB_OK), IDOK);
    // No handler remains, so the headless line is written, and an OK-only box has no answered
    // suffix.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Printer selected is not valid\n");
}

}  // namespace
}  // namespace orvane::gui
