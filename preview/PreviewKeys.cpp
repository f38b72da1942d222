// PreviewKeys.cpp: the preview's keys, with and without Ctrl.
#include "preview/PreviewKeys.h"

#include <Qt>

namespace orvane {

// Ctrl changes the meaning of PageUp/PageDown, Home, End, F3 and the letters only. Arrows, Space
// and Escape mean the same either way. For example, End alone gives None and goes on to the
// focused control, Ctrl+End gives LastPage, and Ctrl+F3 gives None.
TrgPreviewCommand PreviewKeyCommand(int key, bool control) {
    using enum TrgPreviewCommand;
    switch (key) {
    case Qt::Key_Up: return LineUp;
    case Qt::Key_Down: return LineDown;
    case Qt::Key_Left: return ColumnLeft;
    case Qt::Key_Right: return ColumnRight;
    case Qt::Key_PageUp: return control ? PreviousPage : ScreenUp;
    case Qt::Key_PageDown: return control ? NextPage : ScreenDown;
    case Qt::Key_Home: return control ? Top : None;
    case Qt::Key_End: return control ? LastPage : None;
    case Qt::Key_Space: return ZoomMenu;
    case Qt::Key_Escape: return Close;
    case Qt::Key_F3: return control ? None : FindNext;
    case Qt::Key_O: return control ? Open : None;
    case Qt::Key_S: return control ? Save : None;
    case Qt::Key_P: return control ? Print : None;
    case Qt::Key_F: return control ? Find : None;
    case Qt::Key_E: return control ? EditPage : None;
    default: return None;
    }
}

}  // namespace orvane
