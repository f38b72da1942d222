// DialogControls.cpp: the dialog-page controls' entries in the add-in registry.
#include "dialogs/DialogControls.h"

#include "dialogs/TrgButtonControl.h"
#include "dialogs/TrgCheckControls.h"
#include "dialogs/TrgComboBoxControl.h"
#include "dialogs/TrgDBLookupControl.h"
#include "dialogs/TrgDateEditControl.h"
#include "dialogs/TrgEditControl.h"
#include "dialogs/TrgLabelControl.h"
#include "dialogs/TrgListBoxControl.h"
#include "dialogs/TrgMemoControl.h"
#include "engine/core/model/AddInRegistry.h"

namespace orvane {

namespace {

// One row of the registry table: the kind's class record, the name of its tool button bitmap and
// its hint as a string-table id in text.
struct ControlEntry {
    // A function pointer, called at each registration, so the class record is fetched only when
    // RegisterDialogControls runs.
    const TrgViewClass& (*Class)();
    const char* Bitmap;
    const char* Hint;  // string-table id
};

// In the order of the designer's tool buttons.
const ControlEntry kControlEntries[] = {
    {&TrgLabelControl::StaticClass, "RG_LABELCONTROL", "55450"},
    {&TrgEditControl::StaticClass, "RG_EDITCONTROL", "55451"},
    {&TrgMemoControl::StaticClass, "RG_MEMOCONTROL", "55452"},
    {&TrgButtonControl::StaticClass, "RG_BUTTONCONTROL", "55453"},
    {&TrgCheckBoxControl::StaticClass, "RG_CHECKBOXCONTROL", "55454"},
    {&TrgRadioButtonControl::StaticClass, "RG_RADIOBUTTONCONTROL", "55455"},
    {&TrgListBoxControl::StaticClass, "RG_LISTBOXCONTROL", "55456"},
    {&TrgComboBoxControl::StaticClass, "RG_COMBOBOXCONTROL", "55457"},
    {&TrgDateEditControl::StaticClass, "RG_DATEEDITCONTROL", "55458"},
    {&TrgDBLookupControl::StaticClass, "RG_DBLOOKUPCONTROL", "55473"},
};

}  // namespace

void RegisterDialogControls() {
    // Registers every kind in table order, which is the order the designer's tool buttons take;
    // each gets its bitmap name and hint passed unchanged.
    for (const ControlEntry& entry : kControlEntries)
        RegisterControl(entry.Class(), entry.Bitmap, entry.Hint);
}

void UnregisterDialogControls() {
    // Unregistering needs only the class record; the bitmap and hint are not used here.
    for (const ControlEntry& entry : kControlEntries) UnregisterObject(entry.Class());
}

}  // namespace orvane
