// DialogPageWindow.cpp: a dialog page's window settings as a Qt dialog.
#include "dialogs/DialogPageWindow.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/model/TrgPage.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace orvane {

namespace {

// A window at least this big, at most this big, whatever a file asks for.
constexpr int kMinWindowSide = 1;
constexpr int kMaxWindowSide = 16384;

}  // namespace

// The window has no parent, and its title-bar hints give it a system menu and a close box. Widgets
// are moved onto it after construction.
DialogPageWindow::DialogPageWindow(const TrgPage& page)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(ToQString(page.Name));
    setWindowTitle(ToQString(page.Caption));
    // The page colour is used only when QtColorOf maps it to a QColor. Auto-fill is needed so that
    // the palette's Window colour actually paints the background.
    if (const std::optional<QColor> color = QtColorOf(page.Color)) {
        QPalette colors = palette();
        colors.setColor(QPalette::Window, *color);
        setPalette(colors);
        setAutoFillBackground(true);
    }
    // A FormWidth of 0 becomes 1 and 20000 becomes 16384, so a damaged or odd file still yields a
    // window Qt can size.
    const QSize size(std::clamp(page.FormWidth, kMinWindowSide, kMaxWindowSide),
                     std::clamp(page.FormHeight, kMinWindowSide, kMaxWindowSide));
    if (page.BorderStyle == kBorderStyleSizeable) {
        resize(size);
        setSizeGripEnabled(true);
    } else {
        // For any border style other than sizeable, the size is fixed, so the user cannot resize
        // the window.
        setFixedSize(size);
    }
    if (page.Position == kPositionDesigned) {
        move(page.FormLeft, page.FormTop);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void DialogPageWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is accepted even without an enabled cancel button, so QDialog's own Escape handling
    // (reject) never runs. Escape with a modifier, and every other key, such as Enter for the
    // default button, goes to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButton_ != nullptr && cancelButton_->isEnabled()) cancelButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
