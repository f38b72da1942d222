// TrgEditControl.h: a single-line edit box on a dialog page (a QLineEdit).
//
// Base name "Edit", text "Edit", 121 x 21. By name: TEXT (what the user typed, once the page
// has been shown), READONLY. Own stream data: text (string), ReadOnly (Boolean byte). Its
// answer (DialogAnswers.h) is the text.
#pragma once

#include "dialogs/TrgStdControl.h"

namespace orvane {

class TrgEditControl : public TrgStdControl {
public:
    TrgEditControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Edit"; }

    std::string Text = "Edit";
    bool ReadOnly = false;

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    void SetAnswer(const std::string& answer) override;

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;
};

}  // namespace orvane
