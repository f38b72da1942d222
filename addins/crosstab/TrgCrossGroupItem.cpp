// TrgCrossGroupItem.cpp: resetting, testing, adding to and finishing one group.
#include "addins/crosstab/TrgCrossGroupItem.h"

#include "addins/crosstab/CrossKeys.h"
#include "engine/expr/ValueArithmetic.h"
#include "engine/expr/ValueComparison.h"

namespace orvane {

// Values and Counts get one slot per cell field. Only a pointer to `cellFields` is kept, which is
// why the vector must outlive the group.
TrgCrossGroupItem::TrgCrossGroupItem(int level, const std::vector<TrgCrossField>& cellFields)
    : Level(level),
      Values(cellFields.size()),
      Counts(cellFields.size()),
      cellFields_(&cellFields) {}

void TrgCrossGroupItem::ResetGroup(const std::vector<std::string_view>& parts, int start) {
    // The parts are copied into strings, so the key stays valid after the storage the views point
    // into goes away.
    Key.assign(parts.begin(), parts.end());
    StartIndex = start;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        const TrgCrossFunction function = (*cellFields_)[i].Function;
        // Min and Max start at Null, so the first non-Null slot is taken as it is; every other
        // function starts from 0.
        const bool extreme = function == TrgCrossFunction::Min || function == TrgCrossFunction::Max;
        Values[i] = extreme ? Value::null() : Value::integer(0);
        Counts[i] = 0;
    }
}

bool TrgCrossGroupItem::GroupChanged(const std::vector<std::string_view>& parts) const {
    const auto level = static_cast<std::size_t>(Level);
    // A key without a part at Level never ends the group. This is what keeps the grand group, at
    // level n, running over the whole walk.
    return level < parts.size() && level < Key.size() && !KeyPartsEqual(parts[level], Key[level]);
}

void TrgCrossGroupItem::AddCellValues(const TrgCell& cell) {
    if (!cell.Exists()) return;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        const Value& slot = cell.Slot(static_cast<int>(i));
        // Null slots are skipped for every function, so they are not counted for Avg either.
        if (slot.isNull()) continue;
        Value& value = Values[i];
        switch ((*cellFields_)[i].Function) {
        case TrgCrossFunction::None: break;
        case TrgCrossFunction::Sum:
        // Count adds the slot's value exactly as Sum does.
        case TrgCrossFunction::Count: value = addValues(value, slot); break;
        case TrgCrossFunction::Min:
            if (value.isNull() || valueRelationHolds(value, ValueRelation::Greater, slot))
                value = slot;
            break;
        case TrgCrossFunction::Max:
            if (value.isNull() || valueRelationHolds(value, ValueRelation::Less, slot))
                value = slot;
            break;
        case TrgCrossFunction::Avg:
            value = addValues(value, slot);
            ++Counts[i];
            break;
        }
    }
}

void TrgCrossGroupItem::FinishGroup() {
    for (std::size_t i = 0; i < Values.size(); ++i) {
        if ((*cellFields_)[i].Function != TrgCrossFunction::Avg) continue;
        // For example, slots 2, 4 and 9 give a sum of 15 and a count of 3, so the mean is 5. A
        // group with no non-Null slot gets Null instead of a division by zero.
        Values[i] =
            Counts[i] == 0 ? Value::null() : divideValues(Values[i], Value::integer(Counts[i]));
    }
}

}  // namespace orvane
