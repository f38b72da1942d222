// PromptRecorder.h: a stand-in user for tests. While it lives it answers every message box and
// input box of the process, records what each one asked, and answers from queues filled in
// advance, or with the default when its queue is empty (the default button of a message box,
// the default text of an input box).
//
//     orvane::gui::PromptRecorder prompts;
//     prompts.queueMessageBoxAnswer(orvane::gui::IDNO);
//     designer.close();                       // asks "Save changes to a.rgf?"
//     ASSERT_EQ(prompts.messageBoxes().size(), 1u);
//     EXPECT_EQ(prompts.messageBoxes()[0].caption, "Confirm");
//
// It installs its handlers with the scoped installers of MessageBox.h and InputBox.h, so
// recorders nest and the previous handlers come back when it ends.
// Not here: the modal windows a test closes itself (ModalWindow.h).
#pragma once

#include "platform/gui/InputBox.h"
#include "platform/gui/MessageBox.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orvane::gui {

class PromptRecorder {
public:
    PromptRecorder();
    ~PromptRecorder();
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    // The answer for the next message box that finds no earlier answer queued.
    void queueMessageBoxAnswer(int answer);
    // The answer for the next input box: the accepted text, or std::nullopt for Cancel.
    void queueInputBoxAnswer(std::optional<std::string> answer);

    // Every request seen so far, oldest first.
    const std::vector<MessageBoxRequest>& messageBoxes() const { return messageBoxes_; }
    const std::vector<InputBoxRequest>& inputBoxes() const { return inputBoxes_; }

    // Queued answers no prompt has used yet; a test may check that every one was asked for.
    std::size_t unusedMessageBoxAnswers() const { return messageBoxAnswers_.size(); }
    std::size_t unusedInputBoxAnswers() const { return inputBoxAnswers_.size(); }

    // Forgets the recorded requests and the queued answers.
    void clear();

private:
    int answerMessageBox(const MessageBoxRequest& request);
    std::optional<std::string> answerInputBox(const InputBoxRequest& request);

    std::vector<MessageBoxRequest> messageBoxes_;
    std::vector<InputBoxRequest> inputBoxes_;
    std::deque<int> messageBoxAnswers_;
    std::deque<std::optional<std::string>> inputBoxAnswers_;
    // Declared last so that they are removed first, before the state their handlers use.
    ScopedMessageBoxHandler messageBoxHandler_;
    ScopedInputBoxHandler inputBoxHandler_;
};

}  // namespace orvane::gui
