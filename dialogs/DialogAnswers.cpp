// DialogAnswers.cpp: the answers given beforehand, by control name.
#include "dialogs/DialogAnswers.h"

#include "platform/text/CaseMapping.h"

namespace orvane {

void DialogAnswers::Set(std::string controlName, std::string value) {
    // Linear search ignoring case; a match keeps the name as first spelled and only replaces the
    // value.
    for (auto& [name, answer] : answers_) {
        if (text::equalsIgnoreCase(name, controlName)) {
            answer = std::move(value);
            return;
        }
    }
    // A name not seen yet is added at the end, so answers stay in the order first given.
    answers_.emplace_back(std::move(controlName), std::move(value));
}

const std::string* DialogAnswers::Find(std::string_view controlName) const {
    for (const auto& [name, answer] : answers_)
        if (text::equalsIgnoreCase(name, controlName)) return &answer;
    return nullptr;
}

}  // namespace orvane
