// TrgVariables.h: the engine's named value list.
//
// An ordered list of name/Value entries. The global variable list, the named constants and the
// values a host hands to a request are all kept in one. Names are compared ignoring letter
// case, by the platform's case-insensitive comparison (orvane::text::compareIgnoreCase), so
// "Total", "TOTAL" and "total" name one entry, as do "Итог" and "ИТОГ".
//
// Order. A new list is unsorted: entries keep the order in which they were added or moved,
// and lookups scan from the first entry (the first match wins). SetSorted(true) sorts the
// entries by name (case-insensitive, ascending) and keeps them so: new entries go to their
// sorted place, lookups use binary search, and renaming or moving an entry is refused with
// EListError "Operation not allowed on sorted list".
//
// Missing names and bad indexes are not errors for reads and plain writes:
//   GetVariable of a missing name    Null
//   GetValue of a bad index          Byte 0
//   GetName of a bad index           ""
//   SetValue, SetName, Delete        ignored for a bad index
// Indexes are zero-based.
//
//     TrgVariables vars;
//     vars.SetSorted(true);
//     vars.SetVariable("Total", Value::integer(5));
//     vars.GetVariable("TOTAL");   // Integer 5
//     vars.GetVariable("Other");   // Null
//
// The list owns its values; the Value* from Find stays valid until the list is next changed.
// Not here: resolving names in expressions (the report's lookups), the process-wide lists
// (the engine context owns GlobalVariables and GlobalConstants).
#pragma once

#include "engine/expr/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgVariables {
public:
    TrgVariables() = default;  // empty and unsorted

    // Replaces the value of the entry with that name (its name and position stay), or adds a
    // new entry: at the end, or at its sorted place when the list is sorted. Never makes a
    // second entry for a name.
    void SetVariable(std::string_view name, const Value& value);

    // The entry's value, or Null when the list holds no such name.
    Value GetVariable(std::string_view name) const;

    // The entry's value, or nullptr when the list holds no such name. For callers that must
    // tell a missing entry from one that holds Null.
    const Value* Find(std::string_view name) const;

    // Index of the entry with that name, or -1.
    int IndexOf(std::string_view name) const;

    int Count() const noexcept { return static_cast<int>(entries_.size()); }

    // The entry's value; Byte 0 when the index is outside 0..Count()-1.
    Value GetValue(int index) const;
    // Replaces the entry's value; a bad index is ignored.
    void SetValue(int index, const Value& value);

    // The entry's name; "" when the index is outside 0..Count()-1.
    std::string GetName(int index) const;
    // Renames the entry; a bad index is ignored. Throws EListError on a sorted list.
    void SetName(int index, std::string_view name);

    // SetVariable(name, Byte 0), then moves that entry to the given position. On a sorted list
    // the move is refused with EListError "Operation not allowed on sorted list" (the entry
    // stays where SetVariable put it); a position outside 0..Count()-1, counted after the
    // entry was added, throws EListError "List index out of bounds (position)" and likewise
    // leaves the entry in place.
    void Insert(int position, std::string_view name);

    // Removes the entry and frees its value; a bad index is ignored.
    void Delete(int index);

    // Removes every entry. The Sorted flag is kept.
    void Clear();

    // Clear, then SetVariable for each entry of the other list in its order. This list's own
    // Sorted flag is kept (so a sorted list stays sorted). Assigning a list to itself keeps
    // its entries.
    void Assign(const TrgVariables& other);

    bool Sorted() const noexcept { return sorted_; }
    // Switching the flag on sorts the entries; switching it off keeps the current order.
    void SetSorted(bool sorted);

private:
    struct Entry {
        std::string name;
        Value value;
    };

    // Where the name is (found) or would go in a sorted list.
    struct Position {
        int index;
        bool found;
    };
    Position locate(std::string_view name) const;
    bool isValidIndex(int index) const noexcept { return index >= 0 && index < Count(); }

    std::vector<Entry> entries_;
    bool sorted_ = false;
};

}  // namespace orvane
