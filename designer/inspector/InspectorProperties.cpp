// InspectorProperties.cpp: the properties common to the inspected objects.
#include "designer/inspector/InspectorProperties.h"

#include "designer/inspector/InspectorValues.h"
#include "engine/core/model/TrgObject.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>

namespace orvane {

bool IsEditorOnly(const TrgPropRec& record) {
    // For example, PropType kPropEditor alone gives true, while kPropEditor | kPropText gives
    // false. kPropLength counts as a value kind here.
    constexpr std::uint16_t kValueBits =
        kPropText | kPropInteger | kPropReal | kPropBoolean | kPropColor | kPropEnum | kPropLength;
    return (record.PropType & kPropEditor) != 0 && (record.PropType & kValueBits) == 0;
}

std::vector<TrgInspectorRow> InspectorRows(const std::vector<TrgObject*>& objects, int unitKind,
                                           bool plainLengths,
                                           const std::function<void(TrgObject&)>& prepare) {
    std::vector<TrgInspectorRow> rows;
    // Without objects there are no rows, and prepare is never called.
    if (objects.empty()) return rows;
    for (TrgObject* object : objects) {
        // Every object's list is rebuilt and prepared before the first object's list is read, and
        // before any value is compared.
        object->DefineProperties();
        if (prepare) prepare(*object);
    }
    const bool several = objects.size() > 1;
    // Rows follow the first object's list, so a property only the other objects have never
    // appears.
    for (const TrgPropRec& record : objects.front()->PropList()) {
        if (record.PropType == 0) continue;
        if (several && (record.PropType & kPropSingleObject) != 0) continue;
        // Each property is looked up by name in every object, and an object whose record has
        // PropType 0 counts as lacking it.
        const bool everyObjectHasIt =
            std::all_of(objects.begin(), objects.end(), [&](TrgObject* o) {
                const TrgPropRec* own = o->FindProperty(record.PropName);
                return own != nullptr && own->PropType != 0;
            });
        if (!everyObjectHasIt) continue;
        TrgInspectorRow row;
        row.Record = record;
        if (IsEditorOnly(record)) {
            // For example, a property named Picture shows "(Picture)". Its value is never read.
            row.Text = "(" + record.PropName + ")";
        } else {
            const Value first = objects.front()->GetPropValue(record.PropName);
            // Compared with the first object's value: one differing later object makes the row
            // blank, and a blank row keeps empty Text. A single object is never blank.
            row.Blank = std::any_of(objects.begin() + 1, objects.end(), [&](TrgObject* o) {
                return !(o->GetPropValue(record.PropName) == first);
            });
            if (!row.Blank) row.Text = PropertyText(record, first, unitKind, plainLengths);
        }
        rows.push_back(std::move(row));
    }
    // The stable sort ignores case, so names that differ only in case keep their property-list
    // order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TrgInspectorRow& a, const TrgInspectorRow& b) {
                         return text::compareIgnoreCase(a.Record.PropName, b.Record.PropName) < 0;
                     });
    return rows;
}

}  // namespace orvane
