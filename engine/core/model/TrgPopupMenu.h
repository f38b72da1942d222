// TrgPopupMenu.h: the items an object adds to the designer's context menu (BuildPopupMenu):
// flags the user switches on and off, or commands. The designer shows them below its own
// items and applies a chosen item to every selected object of the same kind as one undoable
// change, skipping objects with the "Don't modify" restriction.
//
//     TrgPopupMenu menu;
//     memo.BuildPopupMenu(menu);   // a separator, "Stretched", "Word wrap", ...
//
// Not here: the menu widget (the designer window).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane {

class TrgView;

struct TrgPopupItem {
    std::string Caption;  // empty: a separator
    bool Checkable = false;
    bool Checked = false;  // as the object that built the menu has it
    // Applies the item to `view` (an object of the kind that built the menu); `checked` is the
    // state the item was switched to.
    std::function<void(TrgView& view, bool checked)> Apply;
};

using TrgPopupMenu = std::vector<TrgPopupItem>;

// An item that switches the Flags bits `bit` of the objects.
TrgPopupItem FlagPopupItem(std::string caption, std::uint16_t flags, std::uint16_t bit);

}  // namespace orvane
