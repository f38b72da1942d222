// TrgDesignSurfaceCommands.cpp: the surface's editing commands: recording and undoing,
// stacking order, alignment and fit to grid.
#include "designer/DesignStacking.h"
#include "designer/TrgDesignSurface.h"

namespace orvane {

// Callers report the page modified themselves once the objects have changed.
void TrgDesignSurface::recordChange() {
    history_.AddUndoAction(UndoAction::Change, *selection_, pageIndex_);
}

void TrgDesignSurface::AddUndoAction(UndoAction action) {
    if (page_ == nullptr) return;
    selection_->Prune();
    history_.AddUndoAction(action, *selection_, pageIndex_);
    modified();
}

// The selection is cleared before undoing, since undo may free objects. Modified is reported only
// when an entry was undone. The repaint and notification always happen because the selection
// changed.
void TrgDesignSurface::Undo() {
    if (page_ == nullptr) return;
    forgetObjects();
    if (history_.Undo(*page_, pageIndex_)) modified();
    update();
    selectionChanged();
}

void TrgDesignSurface::Redo() {
    if (page_ == nullptr) return;
    forgetObjects();
    if (history_.Redo(*page_, pageIndex_)) modified();
    update();
    selectionChanged();
}

void TrgDesignSurface::forgetObjects() {
    // Undoing and redoing may free objects: nothing stays selected or dragged.
    selection_->DeselectAll();
    drag_ = Drag::None;
    resized_ = nullptr;
}

// The order entry is taken before reordering, so undo restores the old stacking.
void TrgDesignSurface::BringToFront() {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (selection_->Count() == 0) return;
    history_.AddUndoAction(UndoAction::Order, *selection_, pageIndex_);
    orvane::BringToFront(*selection_);
    update();
    modified();
}

void TrgDesignSurface::SendToBack() {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (selection_->Count() == 0) return;
    history_.AddUndoAction(UndoAction::Order, *selection_, pageIndex_);
    orvane::SendToBack(*selection_);
    update();
    modified();
}

// Nothing is recorded when the command does not apply. Centring uses the widget's size, which
// SetPage set from the page.
void TrgDesignSurface::Align(DesignAlign command) {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (!AlignmentApplies(*selection_, command)) return;
    recordChange();
    orvane::Align(*selection_, command, {width(), height()});
    update();
    modified();
}

void TrgDesignSurface::FitToGrid() {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (selection_->Count() == 0) return;
    recordChange();
    orvane::FitToGrid(*selection_, GridSize);
    update();
    modified();
}

}  // namespace orvane
