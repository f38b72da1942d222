// TrgComboBoxControl.h: a combo box on a dialog page (a QComboBox).
//
// Base name "ComboBox", 145 x 21, no items. Style: csDropDown 0 (the text can be typed),
// csDropDownList 2 (an item must be picked), csLookup 3 (items "display;value": the list shows
// the display part and TEXT gives the value part); constants a new combo box (re)defines in
// GlobalConstants. Every item shows its text up to the first ";". In a csDropDownList combo box
// Delete and Backspace clear the selection.
//
// By name: ITEMINDEX, STYLE, TEXT, ITEMS.COUNT (read) and the list methods on ITEMS. TEXT is the
// combo box's text (the picked item's whole text, or what was typed); with csLookup and a ";" in
// it, the part after the first ";" with blanks around it removed (at most 255 characters).
// Writing TEXT to a combo box whose text cannot be typed picks the item of that text.
//
// Own stream data: Items (string list), Style (byte, only in records of version 11 and later;
// records up to version 20 numbered the styles 0, 1, 2, so a non-zero style byte of theirs is
// increased by one). The combo box writes its records with StreamMinor 1 (version 21). Its
// answer is an item (whole, display part or value part, ignoring case), or any text when it can
// be typed.
#pragma once

#include "dialogs/TrgStdControl.h"

#include <vector>

namespace orvane {

inline constexpr std::uint8_t csDropDown = 0;
inline constexpr std::uint8_t csDropDownList = 2;
inline constexpr std::uint8_t csLookup = 3;

class TrgComboBoxControl : public TrgStdControl {
public:
    TrgComboBoxControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "ComboBox"; }

    std::vector<std::string> Items;
    std::int32_t ItemIndex = -1;
    std::uint8_t Style = csDropDown;
    std::string Text;  // the whole text: the picked item's, or what was typed

    // TEXT as read by name (see above).
    std::string TextValue() const;
    // TEXT as written by name.
    void SetText(const std::string& text);

    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    void SetAnswer(const std::string& answer) override;
    std::uint8_t StreamMinorVersion() const override { return 1; }

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;

private:
    bool textCanBeTyped() const { return Style != csDropDownList && Style != csLookup; }
    void pickItem(std::int32_t index);
};

}  // namespace orvane
