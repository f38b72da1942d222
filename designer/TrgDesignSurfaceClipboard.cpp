// TrgDesignSurfaceClipboard.cpp: the surface's delete, cut, copy and paste commands and their
// keys.
#include "designer/DesignClipboard.h"
#include "designer/DesignDeletion.h"
#include "designer/TrgDesignSurface.h"

#include <QKeyEvent>

namespace orvane {

// The qualified call reaches the free function, not this member. The entry is recorded before
// deleting, so undo has the objects back. The drag state is cleared because resized_ may point at
// a deleted object.
void TrgDesignSurface::DeleteSelection() {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (selection_->Count() == 0) return;
    history_.AddUndoAction(UndoAction::Delete, *selection_, pageIndex_);
    drag_ = Drag::None;
    resized_ = nullptr;
    orvane::DeleteSelection(*selection_);
    update();
    modified();
    selectionChanged();
}

// Copying leaves the page unchanged, so nothing is recorded or reported modified.
void TrgDesignSurface::CopySelection() {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (selection_->Count() == 0) return;
    orvane::CopySelection(*selection_);
}

// The copy and the delete each check again, and only the delete records an entry.
void TrgDesignSurface::CutSelection() {
    if (page_ == nullptr) return;
    selection_->Prune();
    if (selection_->Count() == 0) return;
    CopySelection();
    DeleteSelection();
}

// When scrolled, pos() is negative, and the origin is the next grid multiple at or beyond the
// hidden part. For example, pos (-130,0) with a grid of 8 gives 8·(130/8) = 128, so the origin is
// (128,0). A grid size of 0 or less uses 1, avoiding a division by zero. The insert entry is
// recorded after pasting, over the pasted selection.
void TrgDesignSurface::Paste() {
    if (page_ == nullptr) return;
    selection_->Prune();
    const TrgDesignClipboard clipboard = ClipboardToPaste();
    if (clipboard.IsEmpty()) return;
    // Scrolled to the left or up, the objects land at the first grid point in sight.
    const QPoint offset = pos();
    const std::int32_t step = GridSize > 0 ? GridSize : 1;
    const canvas::Point origin{offset.x() < 0 ? step * (-offset.x() / step) : 0,
                               offset.y() < 0 ? step * (-offset.y() / step) : 0};
    drag_ = Drag::None;
    PasteInto(*selection_, clipboard, origin);
    history_.AddUndoAction(UndoAction::Insert, *selection_, pageIndex_);
    update();
    modified();
    selectionChanged();
}

// Only Shift, Ctrl and Alt are compared, and they must match exactly, so Ctrl+Shift+Delete is not
// handled. False lets the caller try other keys.
bool TrgDesignSurface::clipboardKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event.key() == Qt::Key_Delete && modifiers == Qt::NoModifier) DeleteSelection();
    else if (event.key() == Qt::Key_Delete && modifiers == Qt::ShiftModifier) CutSelection();
    else if (event.key() == Qt::Key_Insert && modifiers == Qt::ControlModifier) CopySelection();
    else if (event.key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier) Paste();
    else return false;
    return true;
}

}  // namespace orvane
