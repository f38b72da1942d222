// TrgVariables.cpp: the named value list: lookup by case-insensitive name (a scan, or binary
// search while sorted), and the list operations with their tolerance of bad indexes.
#include "engine/expr/TrgVariables.h"

#include "engine/expr/EngineErrors.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>
#include <climits>

namespace orvane {

using text::compareIgnoreCase;
using text::equalsIgnoreCase;

// In a sorted list, lower_bound finds the first entry not less than name ignoring case, and it is
// a hit only when that entry equals name. Otherwise its index is the insertion point that keeps
// the order.
TrgVariables::Position TrgVariables::locate(std::string_view name) const {
    if (sorted_) {
        const auto first = std::lower_bound(entries_.begin(), entries_.end(), name,
                                            [](const Entry& entry, std::string_view key) {
                                                return compareIgnoreCase(entry.name, key) < 0;
                                            });
        const int index = static_cast<int>(first - entries_.begin());
        return {index, first != entries_.end() && equalsIgnoreCase(first->name, name)};
    }
    // In an unsorted list the scan returns the first match. A miss reports Count(), so SetVariable
    // appends.
    for (int index = 0; index < Count(); ++index) {
        if (equalsIgnoreCase(entries_[index].name, name)) return {index, true};
    }
    return {Count(), false};
}

void TrgVariables::SetVariable(std::string_view name, const Value& value) {
    const Position position = locate(name);
    if (position.found) {
        entries_[position.index].value = value;
        return;
    }
    // Indexes are ints, so the list cannot grow past INT_MAX entries.
    if (Count() == INT_MAX) {
        // The requested capacity is computed in long long, so Count() + 1 cannot overflow int.
        throw EListError::capacityOutOfBounds(static_cast<long long>(Count()) + 1);
    }
    // position.index is either the sorted place or Count(), so one insert serves both orders.
    entries_.insert(entries_.begin() + position.index, Entry{std::string(name), value});
}

Value TrgVariables::GetVariable(std::string_view name) const {
    const Value* value = Find(name);
    // A missing name and an entry holding Null both read as Null here. Find tells them apart.
    return value ? *value : Value::null();
}

const Value* TrgVariables::Find(std::string_view name) const {
    const Position position = locate(name);
    return position.found ? &entries_[position.index].value : nullptr;
}

int TrgVariables::IndexOf(std::string_view name) const {
    const Position position = locate(name);
    return position.found ? position.index : -1;
}

Value TrgVariables::GetValue(int index) const {
    return isValidIndex(index) ? entries_[index].value : Value::byte(0);
}

void TrgVariables::SetValue(int index, const Value& value) {
    if (isValidIndex(index)) entries_[index].value = value;
}

std::string TrgVariables::GetName(int index) const {
    return isValidIndex(index) ? entries_[index].name : std::string();
}

void TrgVariables::SetName(int index, std::string_view name) {
    if (!isValidIndex(index)) return;
    if (sorted_) throw EListError::sortedListOperation();
    entries_[index].name = std::string(name);
}

void TrgVariables::Insert(int position, std::string_view name) {
    // SetVariable runs first, so an existing name keeps its place but has its value reset to Byte
    // 0. That entry stays even if the move below throws.
    SetVariable(name, Value::byte(0));
    if (sorted_) throw EListError::sortedListOperation();
    // The name is looked up again because SetVariable may have put the entry at the end or at its
    // sorted place.
    const int current = IndexOf(name);
    if (current == position) return;
    if (!isValidIndex(position)) throw EListError::indexOutOfBounds(position);
    const auto from = entries_.begin() + current;
    const auto to = entries_.begin() + position;
    // The move is a one-step rotation between the two places. With A B C D, moving D (3) to 1
    // rotates [1, 4) into A D B C. Moving A (0) to 2 rotates [0, 3) into B C A D.
    if (position < current) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
}

void TrgVariables::Delete(int index) {
    if (isValidIndex(index)) entries_.erase(entries_.begin() + index);
}

void TrgVariables::Clear() { entries_.clear(); }

void TrgVariables::Assign(const TrgVariables& other) {
    // Copy first: other may be this list.
    const std::vector<Entry> source = other.entries_;
    Clear();
    // Going through SetVariable lets this list's Sorted flag place each entry, and it merges
    // source names that differ only in case into one entry.
    for (const Entry& entry : source) SetVariable(entry.name, entry.value);
}

void TrgVariables::SetSorted(bool sorted) {
    if (sorted && !sorted_) {
        // A stable sort keeps entries whose names differ only in case in their existing relative
        // order.
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return compareIgnoreCase(a.name, b.name) < 0;
        });
    }
    sorted_ = sorted;
}

}  // namespace orvane
