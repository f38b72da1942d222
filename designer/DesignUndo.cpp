// DesignUndo.cpp: recording entries, building their inverses and applying them.
#include "designer/DesignUndo.h"

#include "designer/DesignSelection.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <algorithm>
#include <utility>

namespace orvane {
namespace {

// A copy of `view` of the same class with the same Id, holding everything a file keeps;
// nullptr for an object whose kind code names no class.
std::unique_ptr<TrgView> copyOf(TrgView& view) {
    std::unique_ptr<TrgView> copy = CreateObject(view.ObjectKind, view.ClassName());
    if (!copy) return nullptr;
    copy->Id = view.Id;
    AssignObject(*copy, view);
    return copy;
}

// The index of the item's object: its recorded index while the Id there matches, else
// wherever its Id is now; -1 when it is gone.
int liveIndex(const TrgPage& page, const UndoItem& item) {
    if (item.Index >= 0 && item.Index < page.Objects.Count() &&
        page.Objects[item.Index].Id == item.Id)
        return item.Index;
    return page.IndexOfId(item.Id);
}

void sortByIndex(std::vector<UndoItem>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const UndoItem& a, const UndoItem& b) { return a.Index < b.Index; });
}

UndoEntry inverseOf(const UndoEntry& entry, TrgPage& page) {
    UndoEntry inverse;
    inverse.PageIndex = entry.PageIndex;
    switch (entry.Action) {
    case UndoAction::Insert: inverse.Action = UndoAction::Delete; break;
    case UndoAction::Delete: inverse.Action = UndoAction::Insert; break;
    case UndoAction::Change: inverse.Action = UndoAction::Change; break;
    case UndoAction::Order: inverse.Action = UndoAction::Order; break;
    }
    for (const UndoItem& item : entry.Items) {
        const int index = liveIndex(page, item);
        if (entry.Action == UndoAction::Delete) {
            // Only the objects that will go back in can be taken out again.
            if (index < 0 && item.Copy)
                inverse.Items.push_back(UndoItem{item.Id, nullptr, item.Index});
            continue;
        }
        if (index < 0) continue;
        UndoItem back{item.Id, nullptr, index};
        if (inverse.Action != UndoAction::Order) back.Copy = copyOf(page.Objects[index]);
        inverse.Items.push_back(std::move(back));
    }
    sortByIndex(inverse.Items);
    return inverse;
}

void apply(UndoEntry& entry, TrgPage& page) {
    TrgViewList& objects = page.Objects;
    for (UndoItem& item : entry.Items) {
        const int index = liveIndex(page, item);
        switch (entry.Action) {
        case UndoAction::Insert:
            if (index >= 0) objects.Delete(index);
            break;
        case UndoAction::Delete:
            if (index < 0 && item.Copy)
                objects.Insert(std::clamp(item.Index, 0, objects.Count()), std::move(item.Copy));
            break;
        case UndoAction::Change:
            if (index >= 0 && item.Copy) {
                AssignObject(objects[index], *item.Copy);
                // The property list follows what was restored (a band's type).
                objects[index].DefineProperties();
            }
            break;
        case UndoAction::Order:
            if (index >= 0) objects.Move(index, std::clamp(item.Index, 0, objects.Count() - 1));
            break;
        }
    }
}

// Takes the newest entry of `from` when it belongs to the page, pushes its inverse onto `to`
// and applies it.
bool step(UndoEntryStack& from, UndoEntryStack& to, TrgPage& page, int pageIndex) {
    if (from.IsEmpty() || from.Top().PageIndex != pageIndex) return false;
    UndoEntry inverse = inverseOf(from.Top(), page);
    UndoEntry entry = from.Pop();
    to.Push(std::move(inverse));
    apply(entry, page);
    return true;
}

}  // namespace

bool TrgDesignUndo::AddUndoAction(UndoAction action, const TrgDesignSelection& selection,
                                  int pageIndex) {
    RedoHistory.Clear();
    std::optional<UndoEntry> entry = MakeEntry(action, selection, pageIndex);
    if (!entry) return false;
    UndoHistory.Push(std::move(*entry));
    return true;
}

std::optional<UndoEntry> TrgDesignUndo::MakeEntry(UndoAction action,
                                                  const TrgDesignSelection& selection,
                                                  int pageIndex) const {
    TrgPage& page = selection.Page();
    std::vector<TrgView*> recorded;
    if (action == UndoAction::Order) {
        for (int i = 0; i < page.Objects.Count(); ++i) recorded.push_back(&page.Objects[i]);
    } else {
        recorded = selection.Objects();
    }
    UndoEntry entry{action, pageIndex, {}};
    for (TrgView* view : recorded) {
        if (view->Flags & kFlagNoUndo) continue;
        UndoItem item{view->Id, nullptr, page.Objects.IndexOf(*view)};
        if (action == UndoAction::Delete || action == UndoAction::Change) item.Copy = copyOf(*view);
        entry.Items.push_back(std::move(item));
    }
    if (entry.Items.empty()) return std::nullopt;
    return entry;
}

void TrgDesignUndo::Record(UndoEntry entry) {
    RedoHistory.Clear();
    UndoHistory.Push(std::move(entry));
}

bool TrgDesignUndo::Undo(TrgPage& page, int pageIndex) {
    return step(UndoHistory, RedoHistory, page, pageIndex);
}

bool TrgDesignUndo::Redo(TrgPage& page, int pageIndex) {
    return step(RedoHistory, UndoHistory, page, pageIndex);
}

}  // namespace orvane
