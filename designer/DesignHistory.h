// DesignHistory.h: the entries of the designer's undo and redo histories, and the bounded
// stack each history is.
//
// An entry remembers one editing action on one page: which objects it touched (by Id), and
// what undoing it needs: for a delete or a change a copy of each object, for a delete, a
// change or an order the object's index in the page's Objects. An insert keeps only the Ids.
// The copies are owned by the entry and freed with it.
//
// A history keeps at most 100 entries: pushing onto a full one frees the oldest.
//
//     UndoEntryStack history;
//     history.Push(std::move(entry));
//     UndoEntry last = history.Pop();
//
// Not here: making and applying entries (DesignUndo.h).
#pragma once

#include "engine/core/model/TrgView.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace orvane {

enum class UndoAction { Insert = 0, Delete = 1, Change = 2, Order = 3 };

struct UndoItem {
    std::int32_t Id = 0;
    std::unique_ptr<TrgView> Copy;  // delete and change: the object as it was
    int Index = 0;                  // delete, change and order: its index in Objects
};

struct UndoEntry {
    UndoAction Action = UndoAction::Change;
    int PageIndex = 0;            // the page edited when the entry was made
    std::vector<UndoItem> Items;  // in Objects order
};

inline constexpr int kUndoHistorySize = 100;

class UndoEntryStack {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }

    // Pushes `entry`; on a full stack the oldest entry is freed first.
    void Push(UndoEntry entry);
    // The newest entry; the stack must not be empty.
    const UndoEntry& Top() const { return entries_.back(); }
    // Removes and returns the newest entry; the stack must not be empty.
    UndoEntry Pop();
    void Clear() { entries_.clear(); }

private:
    std::deque<UndoEntry> entries_;
};

}  // namespace orvane
