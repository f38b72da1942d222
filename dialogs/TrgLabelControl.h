// TrgLabelControl.h: a static text on a dialog page (a QLabel).
//
// Base name "Label", caption "Label". With AutoSize (on for a new label) the label sizes
// itself to its caption and the object takes that size, whenever it is changed or loaded;
// otherwise the label gets the object's size. Alignment: taLeftJustify 0, taRightJustify 1,
// taCenter 2, constants a new label (re)defines in GlobalConstants. By name: ALIGNMENT,
// AUTOSIZE, CAPTION, WORDWRAP. Own stream data: Alignment (byte), AutoSize (Boolean byte),
// caption (string), WordWrap (Boolean byte). A label collects no value.
#pragma once

#include "dialogs/TrgStdControl.h"

namespace orvane {

inline constexpr std::uint8_t taLeftJustify = 0;
inline constexpr std::uint8_t taRightJustify = 1;
inline constexpr std::uint8_t taCenter = 2;

class TrgLabelControl : public TrgStdControl {
public:
    TrgLabelControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Label"; }

    std::uint8_t Alignment = taLeftJustify;
    bool AutoSize = true;
    std::string Caption = "Label";
    bool WordWrap = false;

    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    bool CollectsValue() const override { return false; }
    void SetAnswer(const std::string& answer) override;

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;
};

}  // namespace orvane
