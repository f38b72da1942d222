// DialogButtons.cpp: the OK and Cancel row of a dialog.
#include "platform/gui/DialogButtons.h"

#include "platform/gui/ModalWindow.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include <utility>

namespace orvane::gui {

// Both buttons are created with `dialog` as their Qt parent, so the dialog owns and deletes them;
// the returned pointers stay valid only while the dialog lives.
DialogButtons addOkCancelRow(QDialog& dialog, QBoxLayout& layout, const QString& okText,
                             const QString& cancelText, const char* okName, const char* cancelName,
                             std::function<bool()> mayClose) {
    auto* row = new QHBoxLayout();
    // The stretch is added before the buttons, so it takes the spare width on the left and pushes
    // OK and Cancel to the right edge.
    row->addStretch();
    DialogButtons buttons{new QPushButton(okText, &dialog), new QPushButton(cancelText, &dialog)};
    buttons.Ok->setObjectName(QString::fromLatin1(okName));
    buttons.Ok->setDefault(true);
    buttons.Cancel->setObjectName(QString::fromLatin1(cancelName));
    row->addWidget(buttons.Ok);
    row->addWidget(buttons.Cancel);
    layout.addLayout(row);
    // `mayClose` is asked on every OK click; when it answers false the dialog stays open with no
    // result set. The connection's context object is the dialog, so the connection goes away with
    // the dialog and the captured reference is only used while it exists.
    QObject::connect(buttons.Ok, &QPushButton::clicked, &dialog,
                     [&dialog, mayClose = std::move(mayClose)] {
                         if (!mayClose || mayClose()) dialog.done(mrOk);
                     });
    QObject::connect(buttons.Cancel, &QPushButton::clicked, &dialog,
                     [&dialog] { dialog.done(mrCancel); });
    return buttons;
}

}  // namespace orvane::gui
