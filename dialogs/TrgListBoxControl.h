// TrgListBoxControl.h: a list box on a dialog page (a QListWidget).
//
// Base name "ListBox", 121 x 97, no items. By name: ITEMINDEX (the selected item from 0, -1 for
// none; an index outside the items selects none), ITEMS.COUNT (read) and the list methods on
// ITEMS. Own stream data: Items (string list); the selection is not stored. Its answer is the
// text of the item to select (the whole item or its part before ";", ignoring case).
#pragma once

#include "dialogs/TrgStdControl.h"

#include <vector>

namespace orvane {

class TrgListBoxControl : public TrgStdControl {
public:
    TrgListBoxControl();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "ListBox"; }

    std::vector<std::string> Items;
    std::int32_t ItemIndex = -1;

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

// The index of the item `answer` names in `items`: the whole item or its part before ";",
// ignoring case; -1 when none does. Shared by the list kinds.
std::int32_t FindItemAnswer(const std::vector<std::string>& items, const std::string& answer);

}  // namespace orvane
