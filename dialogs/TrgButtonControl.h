// TrgButtonControl.h: a push button on a dialog page (a QPushButton).
//
// Base name "Button", caption "Button", 75 x 25. ModalResult: mrNone 0, mrOk 1, mrCancel 2;
// a click of a button whose ModalResult is not 0 ends its dialog window with that result (after
// the button's script ran, which may change the window's result). Writing MODALRESULT also makes
// the button the cancel button (Escape presses it) exactly when it is 2 and the default button
// (Enter presses it) exactly when it is 1; CANCEL and DEFAULT can be written on their own too.
// Own stream data: caption (string), ModalResult (u16); Cancel and Default follow ModalResult
// when loaded. A button collects no value.
#pragma once

#include "dialogs/TrgStdControl.h"

namespace orvane {

class TrgButtonControl : public TrgStdControl {
public:
    TrgButtonControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Button"; }

    std::string Caption = "Button";
    std::uint16_t ModalResult = 0;
    bool Cancel = false;
    bool Default = false;

    // Sets ModalResult, and Cancel and Default from it.
    void SetModalResult(std::int32_t result);

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    bool CollectsValue() const override { return false; }
    void SetAnswer(const std::string& answer) override;
    std::int32_t ClickModalResult() const override { return ModalResult; }

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;
};

}  // namespace orvane
