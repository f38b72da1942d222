// TrgArray.h: a sparse two-dimensional table of Values, addressed by row and column keys.
//
// RowKeys and ColumnKeys hold the sorted keys (TrgKeyList.h: equal keys ignoring case are one
// key). A cell has the slots -1 to CellCount - 1, each starting Null: slot -1 holds the cell's
// metadata, the others one value each. A cell that was never written is absent; reading any of
// its slots gives Null, as does reading a key, position or slot that does not exist.
//
//     TrgArray table(2);
//     table.SetCell("North", "2024", Value::integer(5), 0);   // adds both keys and the cell
//     table.GetCell("NORTH", "2024", 0);                      // Integer 5
//     table.GetCell(0, 0, 1);                                 // Null: slot 1 never written
//
// Writing creates what it needs: by keys the row key, the column key and the cell; by
// positions the cell (the keys must exist). A slot outside -1 .. CellCount - 1 cannot be
// written (EListError).
#pragma once

#include "addins/crosstab/TrgKeyList.h"
#include "engine/expr/Value.h"

#include <string_view>
#include <vector>

namespace orvane {

// One cell: its slots -1 .. CellCount - 1. A default-made cell is absent and has no slots.
class TrgCell {
public:
    TrgCell() = default;
    explicit TrgCell(int cellCount);

    bool Exists() const noexcept { return !slots_.empty(); }
    // The slot's value; Null for a slot the cell lacks.
    const Value& Slot(int slot) const noexcept;
    // The slot itself; EListError for a slot the cell lacks.
    Value& Slot(int slot);

private:
    std::vector<Value> slots_;  // slot s at index s + 1
};

class TrgArray {
public:
    explicit TrgArray(int cellCount);
    virtual ~TrgArray() = default;

    int CellCount() const noexcept { return cellCount_; }
    const TrgKeyList& RowKeys() const noexcept { return rowKeys_; }
    const TrgKeyList& ColumnKeys() const noexcept { return columnKeys_; }
    int RowCount() const noexcept { return rowKeys_.Count(); }
    int ColumnCount() const noexcept { return columnKeys_.Count(); }

    // A slot by keys or by positions; Null when the key, position, cell or slot is missing.
    const Value& GetCell(std::string_view row, std::string_view column, int slot) const;
    const Value& GetCell(int row, int column, int slot) const;

    void SetCell(std::string_view row, std::string_view column, const Value& value, int slot);
    // By positions; EListError when either position does not exist.
    void SetCell(int row, int column, const Value& value, int slot);

    // The whole cell at the positions (an absent cell when there is none), and writing one.
    const TrgCell& CellAt(int row, int column) const;
    void SetCellAt(int row, int column, TrgCell cell);

protected:
    // The cell of the ordinals, made when absent. The reference lasts until the next cell of
    // the same row is made.
    TrgCell& CellOfOrdinals(int rowOrdinal, int columnOrdinal);
    // The cell at the positions, made when absent (EListError for a missing position).
    TrgCell& MakeCellAt(int row, int column);
    // Adds a key (or finds an equal one) and returns its ordinal.
    int AddRowKey(std::string_view key);
    int AddColumnKey(std::string_view key);

    TrgKeyList rowKeys_;
    TrgKeyList columnKeys_;

private:
    const TrgCell& FindCell(int rowOrdinal, int columnOrdinal) const noexcept;

    int cellCount_;
    std::vector<std::vector<TrgCell>> cells_;  // by row ordinal, then column ordinal
};

}  // namespace orvane
