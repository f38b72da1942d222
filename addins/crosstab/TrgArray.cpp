// TrgArray.cpp: the sparse table: cells kept per row ordinal, indexed by column ordinal.
#include "addins/crosstab/TrgArray.h"

#include "engine/expr/EngineErrors.h"

namespace orvane {

namespace {

// A single Null kept for the whole run, so the const reads can return a reference for a missing
// slot without storing anything in the table.
const Value& nullValue() {
    static const Value null = Value::null();
    return null;
}

// A default-made cell with no slots; its const Slot gives Null for every slot, so each lookup that
// finds no cell can fall back to it.
const TrgCell& absentCell() {
    static const TrgCell absent;
    return absent;
}

}  // namespace

// Slot -1 sits at index 0, so the vector holds one value more than cellCount. For example,
// cellCount 2 gives 3 Nulls for slots -1, 0 and 1.
TrgCell::TrgCell(int cellCount) : slots_(static_cast<std::size_t>(cellCount) + 1, Value::null()) {}

// The `slot >= -1` test keeps a wrapped index from a slot below -1 from being used. An absent cell
// has an empty vector, so every slot reads as Null.
const Value& TrgCell::Slot(int slot) const noexcept {
    const std::size_t index = static_cast<std::size_t>(slot + 1);
    return slot >= -1 && index < slots_.size() ? slots_[index] : nullValue();
}

// Unlike the const read, this fails rather than giving Null, because a write needs real storage.
// On an absent cell every slot throws.
Value& TrgCell::Slot(int slot) {
    const std::size_t index = static_cast<std::size_t>(slot + 1);
    if (slot < -1 || index >= slots_.size()) throw EListError::indexOutOfBounds(slot);
    return slots_[index];
}

TrgArray::TrgArray(int cellCount) : cellCount_(cellCount) {}

// A negative ordinal, and a column beyond the row's vector, give the absent cell. The row ordinal
// must already be covered by cells_, which AddRowKey ensures for each key it adds.
const TrgCell& TrgArray::FindCell(int rowOrdinal, int columnOrdinal) const noexcept {
    if (rowOrdinal < 0 || columnOrdinal < 0) return absentCell();
    const std::vector<TrgCell>& row = cells_[static_cast<std::size_t>(rowOrdinal)];
    const auto column = static_cast<std::size_t>(columnOrdinal);
    return column < row.size() ? row[column] : absentCell();
}

// Each key is turned into its ordinal, and FindCell turns a negative result into the absent cell.
const Value& TrgArray::GetCell(std::string_view row, std::string_view column, int slot) const {
    return FindCell(rowKeys_.Find(row), columnKeys_.Find(column)).Slot(slot);
}

const Value& TrgArray::GetCell(int row, int column, int slot) const {
    return CellAt(row, column).Slot(slot);
}

// Positions are indexes into the sorted keys. Ordinal maps them to insertion ordinals, under which
// cells are stored, so sorting the keys never moves a cell.
const TrgCell& TrgArray::CellAt(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return absentCell();
    return FindCell(rowKeys_.Ordinal(row), columnKeys_.Ordinal(column));
}

void TrgArray::SetCell(std::string_view row, std::string_view column, const Value& value,
                       int slot) {
    // The slot is checked before any key is added, so a bad slot leaves the keys unchanged.
    if (slot < -1 || slot >= cellCount_) throw EListError::indexOutOfBounds(slot);
    const int rowOrdinal = AddRowKey(row);
    const int columnOrdinal = AddColumnKey(column);
    CellOfOrdinals(rowOrdinal, columnOrdinal).Slot(slot) = value;
}

void TrgArray::SetCell(int row, int column, const Value& value, int slot) {
    if (slot < -1 || slot >= cellCount_) throw EListError::indexOutOfBounds(slot);
    MakeCellAt(row, column).Slot(slot) = value;
}

void TrgArray::SetCellAt(int row, int column, TrgCell cell) {
    // Writing an absent cell stores a fresh all-Null cell instead. A made cell thus stays
    // existing, and this call resets it rather than removing it.
    MakeCellAt(row, column) = cell.Exists() ? std::move(cell) : TrgCell(cellCount_);
}

TrgCell& TrgArray::MakeCellAt(int row, int column) {
    return CellOfOrdinals(rowKeys_.Ordinal(row), columnKeys_.Ordinal(column));
}

// Resizing fills the gap with absent cells and may move the row's cells. Any reference taken
// earlier into the same row is then invalid. The row ordinal must come from AddRowKey or Ordinal.
TrgCell& TrgArray::CellOfOrdinals(int rowOrdinal, int columnOrdinal) {
    std::vector<TrgCell>& row = cells_[static_cast<std::size_t>(rowOrdinal)];
    const auto column = static_cast<std::size_t>(columnOrdinal);
    if (column >= row.size()) row.resize(column + 1);
    TrgCell& cell = row[column];
    if (!cell.Exists()) cell = TrgCell(cellCount_);
    return cell;
}

int TrgArray::AddRowKey(std::string_view key) {
    const int ordinal = rowKeys_.Add(key);
    // cells_ grows to cover every row ordinal so that FindCell and CellOfOrdinals can index it.
    // Columns need no such step, since each row's vector grows on demand.
    if (static_cast<std::size_t>(ordinal) >= cells_.size()) cells_.resize(ordinal + 1u);
    return ordinal;
}

int TrgArray::AddColumnKey(std::string_view key) { return columnKeys_.Add(key); }

}  // namespace orvane
