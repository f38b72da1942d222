// DialogAnswers.h: values given beforehand for the controls of dialog pages, by control name,
// for builds where nobody can answer a window (a command line, a server).
//
// Each answer is the text of what the user would have entered: an edit box's or memo's text,
// true/false for a check box or radio button, an item for a list or combo box, a date for a
// date picker, a key for a lookup combo box (each kind says how it reads its answer,
// TrgStdControl::SetAnswer). Names are compared ignoring case; a later answer for the same name
// replaces the earlier one.
//
//     DialogAnswers answers;
//     answers.Set("Edit1", "Smith");
//     answers.Set("CheckBox1", "true");
//     ShowDialogPage(report, page, answers);   // DialogPageRunner.h
//
// Not here: applying them to a page (DialogPageRunner.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

class DialogAnswers {
public:
    void Set(std::string controlName, std::string value);
    // The answer for `controlName` (any case), or nullptr.
    const std::string* Find(std::string_view controlName) const;
    bool Empty() const noexcept { return answers_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> answers_;
};

}  // namespace orvane
