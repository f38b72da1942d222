// TrgCrossTotals.cpp: the subtotal and grand total keys, the totals of every group in both
// directions, and the averages where a total row meets a total column.
#include "addins/crosstab/CrossKeys.h"
#include "addins/crosstab/TrgCross.h"
#include "addins/crosstab/TrgCrossGroupItem.h"
#include "engine/expr/ValueArithmetic.h"
#include "engine/expr/ValueConversion.h"

#include <algorithm>

namespace orvane {

namespace {

int startIndexOf(const Value& slot) { return slot.isNull() ? 0 : valueToInteger(slot); }

}  // namespace

// Walks the keys of one dimension in order and adds, where a group ends, the subtotal keys of
// the levels whose field is marked with "+". The walk reads the length of the list at every
// step, as keys are inserted before the position it stands on.
void TrgCross::AddTotalKeys(bool columns) {
    const TrgKeyList& keys = columns ? columnKeys_ : rowKeys_;
    std::string previous = keys.Key(0);
    for (int position = 0; position < keys.Count(); ++position) {
        const std::string key = keys.Key(position);
        if (IsTotalKey(key) || CrossKeysEqual(key, previous)) continue;
        EmitSubtotals(columns, previous, key);
        previous = key;
    }
    EmitSubtotals(columns, std::string(keys.Key(keys.Count() - 1)), {});
}

void TrgCross::EmitSubtotals(bool columns, std::string_view oldKey, std::string_view newKey) {
    const std::vector<TrgCrossField>& fields = columns ? columnFields_ : rowFields_;
    const std::vector<std::string_view> oldParts = SplitCrossKey(oldKey);
    std::size_t first = 0;  // the first level at which the keys differ
    if (!newKey.empty()) {
        const std::vector<std::string_view> newParts = SplitCrossKey(newKey);
        const std::size_t common = std::min(oldParts.size(), newParts.size());
        while (first < common && KeyPartsEqual(oldParts[first], newParts[first])) ++first;
        if (first == common && oldParts.size() == newParts.size()) return;
    }
    const std::string firstRow = RowKeys().Key(0);
    const std::string firstColumn = ColumnKeys().Key(0);
    for (std::size_t level = oldParts.size(); level-- > first;) {
        if (level >= fields.size() || !fields[level].Subtotals) continue;
        const std::string subtotal = SubtotalKey(oldParts, static_cast<int>(level));
        if (columns) SetCell(firstRow, subtotal, Value::integer(0), 0);
        else SetCell(subtotal, firstColumn, Value::integer(0), 0);
    }
}

// One pass over the table: for every outer key, the inner keys in order, with one accumulator
// for the grand group and one per grouping field of the inner dimension. Where a group ends (at
// its subtotal key, or at the grand total key for the grand group) its values go into that
// cell and its start into slot -1 of the inner key's cell in the first outer key.
void TrgCross::ComputeTotals(bool rowsOuter) {
    const TrgKeyList& outer = rowsOuter ? rowKeys_ : columnKeys_;
    const TrgKeyList& inner = rowsOuter ? columnKeys_ : rowKeys_;
    const std::vector<TrgCrossField>& fields = rowsOuter ? columnFields_ : rowFields_;
    const int innerCount = inner.Count();
    const int last = innerCount - 1;

    std::vector<std::vector<std::string_view>> parts(static_cast<std::size_t>(innerCount));
    std::vector<bool> total(static_cast<std::size_t>(innerCount));
    for (int c = 0; c < innerCount; ++c) {
        parts[static_cast<std::size_t>(c)] = SplitCrossKey(inner.Key(c));
        total[static_cast<std::size_t>(c)] = IsTotalKey(inner.Key(c));
    }
    // The first key at or after each position that is not a subtotal key, or -1.
    std::vector<int> nextData(static_cast<std::size_t>(innerCount));
    for (int c = last, next = -1; c >= 0; --c) {
        if (!total[static_cast<std::size_t>(c)]) next = c;
        nextData[static_cast<std::size_t>(c)] = next;
    }

    const int levels = static_cast<int>(fields.size());
    std::vector<TrgCrossGroupItem> groups;
    groups.emplace_back(levels, cellFields_);  // the grand group
    for (int level = 0; level < levels; ++level) groups.emplace_back(level, cellFields_);

    const auto cellAt = [&](int o, int c) -> const TrgCell& {
        return rowsOuter ? CellAt(o, c) : CellAt(c, o);
    };
    for (int o = 0; o < outer.Count(); ++o) {
        for (TrgCrossGroupItem& group : groups) group.ResetGroup(parts[0], 0);
        for (int c = 0; c < innerCount; ++c) {
            const auto at = static_cast<std::size_t>(c);
            int stop = -1;
            for (int g = 0; g <= levels; ++g) {
                TrgCrossGroupItem& group = groups[static_cast<std::size_t>(g)];
                if (g == 0 ? c == last : group.GroupChanged(parts[at])) {
                    stop = g;
                    break;
                }
                if (!total[at]) group.AddCellValues(cellAt(o, c));
            }
            if (stop < 0) continue;

            TrgCrossGroupItem& group = groups[static_cast<std::size_t>(stop)];
            const bool written = stop == 0 || fields[static_cast<std::size_t>(stop - 1)].Subtotals;
            if (written) {
                group.FinishGroup();
                TrgCell& cell = rowsOuter ? MakeCellAt(o, c) : MakeCellAt(c, o);
                for (int i = 0; i < CellCount(); ++i)
                    cell.Slot(i) = group.Values[static_cast<std::size_t>(i)];
                const Value start = Value::integer(group.StartIndex);
                if (rowsOuter) SetCell(0, c, start, -1);
                else SetCell(c, 0, start, -1);
            }
            const int next = nextData[at];
            group.ResetGroup(parts[static_cast<std::size_t>(next >= 0 ? next : c)], c);
            // A group of a field without subtotals that ends at a data key: that key starts the
            // new group, and the groups within it (restarted at their subtotal keys just
            // before) begin with its cell as well.
            if (!written && !total[at] && c != last)
                for (int g = stop; g <= levels; ++g)
                    groups[static_cast<std::size_t>(g)].AddCellValues(cellAt(o, c));
        }
    }
}

// Where a total row meets a total column (the grand ones included), an average is the mean of
// the raw cells of the whole block, not the mean of the row or column means.
void TrgCross::FixAverages() {
    const int rows = RowCount();
    const int columns = ColumnCount();
    std::vector<bool> totalRow(static_cast<std::size_t>(rows));
    std::vector<bool> totalColumn(static_cast<std::size_t>(columns));
    for (int r = 0; r < rows; ++r) totalRow[static_cast<std::size_t>(r)] = IsTotalRow(r);
    for (int c = 0; c < columns; ++c) totalColumn[static_cast<std::size_t>(c)] = IsTotalColumn(c);

    for (int j = 0; j < rows; ++j) {
        if (!totalRow[static_cast<std::size_t>(j)] && j != rows - 1) continue;
        const int rowStart = std::max(0, startIndexOf(GetCell(j, 0, -1)));
        for (int k = 0; k < columns; ++k) {
            if (!totalColumn[static_cast<std::size_t>(k)] && k != columns - 1) continue;
            const int columnStart = std::max(0, startIndexOf(GetCell(0, k, -1)));
            for (int i = 0; i < CellCount(); ++i) {
                if (cellFields_[static_cast<std::size_t>(i)].Function != TrgCrossFunction::Avg)
                    continue;
                Value sum = Value::integer(0);
                int count = 0;
                for (int r = rowStart; r < j; ++r) {
                    if (totalRow[static_cast<std::size_t>(r)]) continue;
                    for (int c = columnStart; c < k; ++c) {
                        if (totalColumn[static_cast<std::size_t>(c)]) continue;
                        const Value& slot = GetCell(r, c, i);
                        if (slot.isNull()) continue;
                        sum = addValues(sum, slot);
                        ++count;
                    }
                }
                SetCell(j, k, count == 0 ? Value::null() : divideValues(sum, Value::integer(count)),
                        i);
            }
        }
    }
}

// The group starts kept in slot -1 of the first row and column are of no use after the totals;
// the slot is left for the frame masks of the headers.
void TrgCross::ClearGroupStarts() {
    for (int r = 0; r < RowCount(); ++r)
        if (CellAt(r, 0).Exists()) MakeCellAt(r, 0).Slot(-1) = Value::null();
    for (int c = 0; c < ColumnCount(); ++c)
        if (CellAt(0, c).Exists()) MakeCellAt(0, c).Slot(-1) = Value::null();
}

}  // namespace orvane
