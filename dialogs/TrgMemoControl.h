// TrgMemoControl.h: a multi-line edit box on a dialog page (a QPlainTextEdit).
//
// Base name "Memo", one line "Memo", 185 x 89. By name: TEXT (the lines joined by CR LF;
// written: split at line breaks), LINES.COUNT (read), READONLY, and the list methods on LINES
// (LINES.ADD, LINES.CLEAR, LINES.DELETE, LINES.INDEXOF, GETINDEXPROPERTY and SETINDEXPROPERTY
// with "LINES"). Own stream data: the whole text, lines joined by CR LF (string), ReadOnly
// (Boolean byte). Its answer is the text.
#pragma once

#include "dialogs/TrgStdControl.h"

#include <vector>

namespace orvane {

class TrgMemoControl : public TrgStdControl {
public:
    TrgMemoControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Memo"; }

    std::vector<std::string> Lines{"Memo"};
    bool ReadOnly = false;

    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void DefineProperties() override;
    const TrgFieldTables& FieldTables() const override;
    void SetAnswer(const std::string& answer) override;

protected:
    void UpdateOwnWidget() override;
    void LoadOwnData(TrgStreamReader& stream) override;
    void SaveOwnData(TrgStreamWriter& stream) override;
};

}  // namespace orvane
