// InspectorEdit.h: a value typed or chosen in the object inspector, applied to the selected
// objects of the design surface, or to its page when nothing is selected.
//
//     ApplyInspectorEdit(surface, &report, kUnitsMm, "Left", "10,00");   // Left = 36 units
//
// `text` is what the inspector's row holds (InspectorValues.h reads it by the property's type:
// lengths in `unitKind`, or plain numbers on a dialog page).
//
// With a selection, one change entry is recorded first and the value is written to every
// selected object that has the property, except "Left" and "Top" on objects with "Don't move",
// "Width" and "Height" on objects with "Don't size", and "Name" on objects with "Don't modify";
// a new name that is empty or already used in the report (by another object) is refused. A band
// renamed takes the ChildBand references of its page's bands along, in the same change entry.
//
// With nothing selected the page gets the value (no undo entry): changing the page's "Type"
// while the page has objects first asks "This will delete all objects on this page." (caption
// "Warning", Yes and No; No changes nothing, Yes removes them); then the page's paper is
// changed to its own format and the page shown again.
//
// A text that is no value of the property, and an error raised while a value is written, are
// shown in a message box; the objects written before the error keep their new values, in the
// recorded change entry. Whatever changed, the surface reports the page modified (OnModified)
// and repaints.
//
// Not here: the inspector's grid (TrgInspForm.h), the property editor dialogs
// (PropertyEditors.h).
#pragma once

#include <string_view>

namespace orvane {

class TrgDesignSurface;
class TrgReport;

enum class InspectorEditResult {
    Applied,  // the value was written (to the objects that may take it)
    Refused,  // nothing written: no such property, a name that may not be given, a No
    Invalid,  // nothing written: the text is no value of the property (shown)
    Failed,   // writing raised an error (shown)
};

InspectorEditResult ApplyInspectorEdit(TrgDesignSurface& surface, TrgReport* report, int unitKind,
                                       std::string_view propName, std::string_view text);

}  // namespace orvane
