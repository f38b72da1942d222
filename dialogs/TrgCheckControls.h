// TrgCheckControls.h: the check box (a QCheckBox) and the radio button (a QRadioButton) of
// dialog pages, two kinds with the same fields.
//
// Base names "CheckBox" (97 x 17) and "RadioButton" (113 x 17), captions the same. Alignment:
// taLeftJustify 0 puts the caption left of the box, taRightJustify 1 (a new control's) right of
// it. By name: ALIGNMENT, CHECKED, CAPTION. Own stream data: Alignment (byte), Checked
// (Boolean byte), caption (string). Their answer is "true"/"false" (also 1/0, yes/no, on/off).
//
// Radio buttons exclude each other among the controls of one shown dialog page; on the hidden
// host window, where the controls of every page stand together, they do not, so that loading
// or editing one page never unchecks another's.
#pragma once

#include "dialogs/TrgStdControl.h"

namespace orvane {

class TrgCheckBoxControl : public TrgStdControl {
public:
    TrgCheckBoxControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "CheckBox"; }

    std::uint8_t Alignment = 1;  // taRightJustify
    bool Checked = false;
    std::string Caption = "CheckBox";

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    void SetAnswer(const std::string& answer) override;

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;
};

class TrgRadioButtonControl : public TrgStdControl {
public:
    TrgRadioButtonControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "RadioButton"; }

    std::uint8_t Alignment = 1;  // taRightJustify
    bool Checked = false;
    std::string Caption = "RadioButton";

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    void SetAnswer(const std::string& answer) override;

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;
    void WidgetReparented() override;
};

}  // namespace orvane
