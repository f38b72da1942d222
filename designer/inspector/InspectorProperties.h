// InspectorProperties.h: the rows the object inspector lists for the selected objects (or the
// page): the properties every one of them has, sorted by name, with the text each value shows.
//
//     std::vector<TrgInspectorRow> rows = InspectorRows(surface.Selection()->Objects(), units,
//                                                       /*plainLengths=*/false);
//     rows.front().Name;   // "BandAlign"
//
// A property is listed when every object has it in its property list with a PropType other
// than 0; properties for a single object (kPropSingleObject) are dropped when there are
// several. A value shows when all objects have the same one, else the row is blank; a property
// that only has an editor shows "(" + its name + ")". Each object's property list is rebuilt
// first, so that choices that depend on the page (a band's ChildBand) are current, and then
// handed to `prepare` (which fills the editor slots) before the rows copy the records.
//
// Not here: the text of one value (InspectorValues.h), the grid that shows the rows
// (TrgInspForm.h).
#pragma once

#include "engine/core/model/TrgPropRec.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane {

class TrgObject;

struct TrgInspectorRow {
    TrgPropRec Record;   // the first object's record
    std::string Text;    // what the value column shows
    bool Blank = false;  // the objects' values differ
};

// True when the record lists only an editor: no value kind of its own.
bool IsEditorOnly(const TrgPropRec& record);

std::vector<TrgInspectorRow> InspectorRows(const std::vector<TrgObject*>& objects, int unitKind,
                                           bool plainLengths,
                                           const std::function<void(TrgObject&)>& prepare = {});

}  // namespace orvane
