// DialogButtons.h: the row of OK and Cancel buttons at the bottom of a dialog, right-aligned:
// OK is the default button and ends the dialog with mrOk, Cancel ends it with mrCancel.
// A dialog that checks its values first gives the check.
//
//     const gui::DialogButtons buttons =
//         gui::addOkCancelRow(*this, *layout, stringOf(kStrOk), stringOf(kStrCancel));
//
// Not here: running the dialog (ModalWindow.h).
#pragma once

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;
class QString;

namespace orvane::gui {

struct DialogButtons {
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};

// Adds the row to the end of `layout`; the buttons are named `okName` and `cancelName`. When
// `mayClose` is given, OK closes the dialog only when it answers true (it tells the user why
// not itself).
DialogButtons addOkCancelRow(QDialog& dialog, QBoxLayout& layout, const QString& okText,
                             const QString& cancelText, const char* okName = "OkB",
                             const char* cancelName = "CancelB",
                             std::function<bool()> mayClose = {});

}  // namespace orvane::gui
