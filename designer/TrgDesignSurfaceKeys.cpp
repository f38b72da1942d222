// TrgDesignSurfaceKeys.cpp: the surface's keys: arrows that move, resize, select the nearest
// object or push the only one against it; Enter that edits; the frame, style and grid
// shortcuts; paging; and the keys that ask the window for its tool windows.
#include "designer/TrgDesignSurface.h"

#include "designer/DesignNavigation.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"

#include <QKeyEvent>

namespace orvane {
namespace {

// How far Page Up and Page Down scroll.
constexpr int kPageScroll = 200;

// Dispatches key presses on the design surface. keyPressEvent prunes the selection, lets Escape
// return to the Select tool when no drag runs, offers the key to the clipboard keys and then
// shortcutKey, and sends arrow keys to moveByKey. Arrows map to a direction and a one-unit step:
// Ctrl moves and Shift resizes the selection with an undo record, a plain arrow selects the
// nearest object that way, and Alt pushes the single selected object against it. shortcutKey
// covers Enter, F11, Insert, paging and the Ctrl shortcuts for frames, grid and font style, and
// returns whether it consumed the key.
std::optional<DesignDirection> directionOf(int key) {
    switch (key) {
    case Qt::Key_Left: return DesignDirection::Left;
    case Qt::Key_Right: return DesignDirection::Right;
    case Qt::Key_Up: return DesignDirection::Up;
    case Qt::Key_Down: return DesignDirection::Down;
    default: return std::nullopt;
    }
}

canvas::Point unitStep(DesignDirection direction) {
    switch (direction) {
    case DesignDirection::Left: return {-1, 0};
    case DesignDirection::Right: return {1, 0};
    case DesignDirection::Up: return {0, -1};
    case DesignDirection::Down: return {0, 1};
    }
    // Not reached for the four directions; it keeps a value returned on every path.
    return {0, 0};
}

std::optional<std::uint16_t> styleBitOf(int key) {
    switch (key) {
    case Qt::Key_B: return fsBold;
    case Qt::Key_I: return fsItalic;
    case Qt::Key_U: return fsUnderline;
    default: return std::nullopt;
    }
}

}  // namespace

// Ctrl is checked before Shift, so Ctrl+Shift+arrow moves rather than resizes. With neither
// modifier, only a single selected object can navigate or be pushed, and a selection of several
// objects is left alone.
void TrgDesignSurface::moveByKey(int key, Qt::KeyboardModifiers modifiers) {
    const std::optional<DesignDirection> direction = directionOf(key);
    if (!direction || selection_->Count() == 0) return;
    const canvas::Point step = unitStep(*direction);
    if (modifiers & Qt::ControlModifier) {
        recordChange();
        MoveSelection(*selection_, step.x, step.y);
        modified();
    } else if (modifiers & Qt::ShiftModifier) {
        recordChange();
        ResizeSelection(*selection_, step.x, step.y);
        modified();
    } else if (selection_->Count() == 1) {
        TrgView& only = *selection_->Objects().front();
        TrgView* nearest = NearestObject(*selection_, only, *direction);
        if (nearest == nullptr) return;
        if (modifiers & Qt::AltModifier) {
            MoveAgainst(only, *nearest, *direction);  // never recorded for undo
            modified();
        } else {
            selection_->SelectOnly(*nearest);
            selectionChanged();
        }
    }
    update();
}

bool TrgDesignSurface::shortcutKey(const QKeyEvent& event) {
    const int key = event.key();
    // Only Shift, Ctrl and Alt are kept, so the keypad modifier does not stop keypad Enter from
    // matching.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int count = selection_->Count();
    if (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier) {
        // Enter edits the object and Ctrl+Enter edits its text, but only with exactly one object
        // selected. With any other count the key is not consumed here.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && count == 1) {
            if (modifiers == Qt::ControlModifier) EditText();
            else EditObject();
            return true;
        }
    }
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F11:
            if (OnShowInspector) OnShowInspector();
            return true;
        case Qt::Key_Insert:
            // Insert is consumed even on dialog pages, where it shows nothing.
            if (page_->PageType != ptDialog && OnShowFieldsWindow) OnShowFieldsWindow();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Page Up scrolls by -200 and Page Down by +200 through the window's handler.
            if (ScrollVertically)
                ScrollVertically(key == Qt::Key_PageUp ? -kPageScroll : kPageScroll);
            return true;
        default: return false;
        }
    }
    if (modifiers != Qt::ControlModifier) return false;
    // Ctrl+1 to Ctrl+9 set the frame width to the digit, so Ctrl+3 gives 3.0. These keys are
    // consumed even when nothing is selected.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        if (count > 0) SetFrameWidth(static_cast<float>(key - Qt::Key_0));
        return true;
    }
    if (key == Qt::Key_F || key == Qt::Key_D) {
        if (count > 0) {
            if (key == Qt::Key_F) SetAllFrameLines();
            else SetNoFrame();
        }
        return true;
    }
    // Ctrl+G toggles the grid and lets the window store the new setting.
    if (key == Qt::Key_G) {
        GridShow = !GridShow;
        update();
        if (OnSettingsChanged) OnSettingsChanged();
        return true;
    }
    if (const std::optional<std::uint16_t> bit = styleBitOf(key)) {
        // The style button of the only selected object toggles.
        if (count == 1) {
            const std::optional<std::uint16_t> style = ToolBarState().FontStyle;
            if (style) {
                // The new state is the opposite of the tool bar's current state for that bit; when
                // no style is known, nothing changes.
                SetFontStyleBit(*bit, (*style & *bit) == 0);
                if (OnToolBarsChanged) OnToolBarsChanged();
            }
        }
        return true;
    }
    return false;
}

void TrgDesignSurface::keyPressEvent(QKeyEvent* event) {
    if (page_ == nullptr) return QWidget::keyPressEvent(event);
    selection_->Prune();
    // Escape returns to the Select tool and clears the selection, but only when no drag is
    // running.
    if (event->key() == Qt::Key_Escape && drag_ == Drag::None) {
        SetTool(DesignTool::Select);
        selection_->DeselectAll();
        update();
        selectionChanged();
        return;
    }
    // During a drag, only arrow keys are handled here; clipboard and shortcut keys are skipped.
    if (drag_ == Drag::None && (clipboardKey(*event) || shortcutKey(*event))) return;
    if (directionOf(event->key())) {
        moveByKey(event->key(), event->modifiers());
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orvane
