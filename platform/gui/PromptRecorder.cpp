// PromptRecorder.cpp: recording prompts and answering them from queues.
#include "platform/gui/PromptRecorder.h"

#include <utility>

namespace orvane::gui {

// Both lambdas capture `this` and route each intercepted prompt to answerMessageBox or
// answerInputBox below.
PromptRecorder::PromptRecorder()
    : messageBoxHandler_(
          [this](const MessageBoxRequest& request) { return answerMessageBox(request); }),
      inputBoxHandler_([this](const InputBoxRequest& request) { return answerInputBox(request); }) {
}

PromptRecorder::~PromptRecorder() = default;

void PromptRecorder::queueMessageBoxAnswer(int answer) { messageBoxAnswers_.push_back(answer); }

void PromptRecorder::queueInputBoxAnswer(std::optional<std::string> answer) {
    inputBoxAnswers_.push_back(std::move(answer));
}

// Drops the recordings and any unused queued answers alike, so later prompts fall back to their
// defaults.
void PromptRecorder::clear() {
    messageBoxes_.clear();
    inputBoxes_.clear();
    messageBoxAnswers_.clear();
    inputBoxAnswers_.clear();
}

// The request is recorded before it is answered, so it is listed even when the default is used;
// queued answers are used first in, first out.
int PromptRecorder::answerMessageBox(const MessageBoxRequest& request) {
    messageBoxes_.push_back(request);
    if (messageBoxAnswers_.empty()) return request.defaultButton;
    const int answer = messageBoxAnswers_.front();
    messageBoxAnswers_.pop_front();
    return answer;
}

std::optional<std::string> PromptRecorder::answerInputBox(const InputBoxRequest& request) {
    inputBoxes_.push_back(request);
    // With an empty queue the default text is accepted, as an unedited OK; a queued std::nullopt
    // answers Cancel.
    if (inputBoxAnswers_.empty()) return request.defaultText;
    std::optional<std::string> answer = std::move(inputBoxAnswers_.front());
    inputBoxAnswers_.pop_front();
    return answer;
}

}  // namespace orvane::gui
