// DialogPageWindow.h: the modal window a dialog page becomes while it is shown.
//
// The window takes the page's Caption, Color, BorderStyle (bsDialog 3: fixed size; bsSizeable
// 2: the user may resize it), its size FormWidth x FormHeight (the client area) and its
// Position (0: at FormLeft, FormTop; 4: centred on the screen). Escape presses the cancel
// button when there is one and does nothing otherwise; Enter presses the default button; the
// close box ends the window with mrCancel.
//
// Not here: moving the controls onto it and running it (DialogPageRunner.h).
#pragma once

#include <QDialog>
#include <QPointer>

class QAbstractButton;

namespace orvane {

class TrgPage;

class DialogPageWindow : public QDialog {
public:
    explicit DialogPageWindow(const TrgPage& page);

    // The button Escape presses (none: Escape does nothing).
    void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QAbstractButton> cancelButton_;
};

}  // namespace orvane
