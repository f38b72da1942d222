// TrgCrossGroupItem.h: the accumulator of one group while the cross-tab table computes its
// totals.
//
// A group is the run of keys whose parts agree up to its Level (a grouping field's index; the
// grand group has the level n, the number of fields, and never changes). It adds the cells of
// its keys field by field, by each cell field's function: Sum and Count add, Min and Max keep
// the least and greatest value, Avg adds and counts; Null slots are skipped and a field without
// a function adds nothing (its total stays 0). FinishGroup turns the averages into means (Null
// when the group had no value).
#pragma once

#include "addins/crosstab/CrossFields.h"
#include "addins/crosstab/TrgArray.h"
#include "engine/expr/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgCrossGroupItem {
public:
    // A group at `level` over the cell fields (their functions read from `cellFields`, which
    // must outlive the group).
    TrgCrossGroupItem(int level, const std::vector<TrgCrossField>& cellFields);

    int Level;
    std::vector<std::string> Key;  // the parts of the key that started the group
    std::vector<Value> Values;     // one per cell field
    std::vector<int> Counts;       // one per cell field (averages)
    int StartIndex = 0;

    // Starts the group again at the key with `parts`, at position `start`: every count 0, every
    // value Null for min and max fields and 0 for the others.
    void ResetGroup(const std::vector<std::string_view>& parts, int start);
    // True when the key with `parts` and the group's key both have a part at Level and the two
    // parts differ (ignoring case).
    bool GroupChanged(const std::vector<std::string_view>& parts) const;
    // Adds the slots of `cell` (nothing when it is absent).
    void AddCellValues(const TrgCell& cell);
    void FinishGroup();

private:
    const std::vector<TrgCrossField>* cellFields_;
};

}  // namespace orvane
