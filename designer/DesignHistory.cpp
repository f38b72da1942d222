// DesignHistory.cpp: the bounded stack of undo entries.
#include "designer/DesignHistory.h"

#include <utility>

namespace orvane {

void UndoEntryStack::Push(UndoEntry entry) {
    if (Count() >= kUndoHistorySize) entries_.pop_front();
    entries_.push_back(std::move(entry));
}

UndoEntry UndoEntryStack::Pop() {
    UndoEntry entry = std::move(entries_.back());
    entries_.pop_back();
    return entry;
}

}  // namespace orvane
