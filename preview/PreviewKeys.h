// PreviewKeys.h: what a key does in the preview: the window sees every key before its
// controls, and a key that means something here is taken and goes no further.
//
//     switch (PreviewKeyCommand(Qt::Key_End, /*control=*/true)) { case TrgPreviewCommand::LastPage:
//     ... }
//
// Whether a command can run (a search text to continue, a printer to print on) is the
// window's to judge. Not here: the mouse (TrgPreviewForm.h).
#pragma once

namespace orvane {

enum class TrgPreviewCommand {
    None,          // not a preview key: the focused control gets it
    LineUp,        // vertical position -10
    LineDown,      // +10
    ColumnLeft,    // horizontal position -10
    ColumnRight,   // +10
    ScreenUp,      // vertical position -200
    ScreenDown,    // +200
    PreviousPage,  // as the PgUp button
    NextPage,      // as the PgDown button
    Top,           // vertical position 0
    LastPage,      // the last page, scrolled to
    ZoomMenu,      // the zoom menu under the zoom button
    Close,         // as the Exit button
    FindNext,      // the next find of the last search
    Open,
    Save,
    Print,
    Find,
    EditPage,
};

// The command of `key` (a Qt::Key) pressed with Ctrl (`control`) or without it.
TrgPreviewCommand PreviewKeyCommand(int key, bool control);

}  // namespace orvane
