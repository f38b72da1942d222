// DesignUndo.h: the designer's undo and redo histories: recording an action before (or, for an
// insertion, after) it changes the page, and undoing and redoing it.
//
// Recording clears the redo history and pushes an entry for the selected objects of the page
// (for an order action, all its objects), each with its index; objects whose Flags have
// kFlagNoUndo are never recorded. Undo takes the newest undo entry and Redo the newest redo
// entry, but only when it was made on the page being edited; it first pushes the inverse
// entry, built from the page as it is now, onto the other history, then applies the entry:
//
//     insert  the objects are removed and freed       (inverse: a delete with copies of them)
//     delete  the copies go back in at their indexes  (inverse: an insert of them)
//     change  the copies are assigned to the objects  (inverse: a change with copies of them)
//     order   the objects go back to their indexes    (inverse: an order with their indexes)
//
// An object is found by its Id (for a change at its recorded index when the Id there still
// matches). Items whose object is no longer there are passed over, and so is a deleted object
// that is still on the page (it was never deleted, e.g. it may not be deleted): undoing never
// duplicates an object nor removes one the entry did not insert.
//
//     TrgDesignUndo history;
//     history.AddUndoAction(UndoAction::Change, selection, 0);
//     MoveSelection(selection, 8, 0);
//     history.Undo(page, 0);   // the objects are where they were, with every property
//
// Not here: the entries and their bounded stacks (DesignHistory.h); deselecting and repainting
// after an undo (TrgDesignSurface.h).
#pragma once

#include "designer/DesignHistory.h"

#include <optional>

namespace orvane {

class TrgDesignSelection;
class TrgPage;

class TrgDesignUndo {
public:
    UndoEntryStack UndoHistory;
    UndoEntryStack RedoHistory;

    // Records `action` for the selection on the page with index `pageIndex`. True when an
    // entry was pushed (false when there was no object to record).
    bool AddUndoAction(UndoAction action, const TrgDesignSelection& selection, int pageIndex);
    // The entry AddUndoAction would record, made now but not yet recorded: an editor that
    // changes objects in place takes it before it opens and records it only when something
    // changed. Nothing when there is no object to record.
    std::optional<UndoEntry> MakeEntry(UndoAction action, const TrgDesignSelection& selection,
                                       int pageIndex) const;
    // Records `entry` as the newest undo entry and clears the redo history.
    void Record(UndoEntry entry);

    // Undoes or redoes the newest entry on `page` (index `pageIndex`). False, changing
    // nothing, when the history is empty or its newest entry belongs to another page.
    bool Undo(TrgPage& page, int pageIndex);
    bool Redo(TrgPage& page, int pageIndex);

    void ClearUndo() { UndoHistory.Clear(); }
    void ClearRedo() { RedoHistory.Clear(); }
};

}  // namespace orvane
