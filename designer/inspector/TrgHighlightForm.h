// TrgHighlightForm.h: the highlight dialog of a text object: the condition under which the
// highlight applies, and the font style, font colour and fill colour it applies.
//
//     if (auto answer = AskHighlight(memo.Highlight, memo.HighlightCondition, &window))
//         surface.SetHighlight(answer->Highlight, answer->Condition);
//
// Colours are typed as the inspector shows them ("$" and hexadecimal digits, or a colour
// constant's name); OK with a colour that cannot be read says so and keeps the dialog open.
//
// Not here: applying the answer to the selection (TrgDesignSurface::SetHighlight).
#pragma once

#include "engine/core/model/TrgMemoView.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orvane {

struct TrgHighlightAnswer {
    TrgHighlight Highlight;
    std::string Condition;
};

class TrgHighlightForm : public QDialog {
public:
    TrgHighlightForm(const TrgHighlight& highlight, const std::string& condition,
                     QWidget* parent = nullptr);

    // The answer, or nothing when a colour box holds no colour.
    std::optional<TrgHighlightAnswer> Answer() const;

    QLineEdit* ConditionE;
    QCheckBox* BoldCB;
    QCheckBox* ItalicCB;
    QCheckBox* UnderlineCB;
    QLineEdit* FontColorE;
    QLineEdit* FillColorE;
    QPushButton* OkB;
    QPushButton* CancelB;

private:
    std::uint16_t otherStyleBits_;  // style bits the check boxes do not show, kept
};

std::optional<TrgHighlightAnswer> AskHighlight(const TrgHighlight& highlight,
                                               const std::string& condition, QWidget* parent);

}  // namespace orvane
