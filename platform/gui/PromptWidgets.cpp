// PromptWidgets.cpp: QMessageBox and QInputDialog for the prompts of MessageBox.h and InputBox.h.
// Not here: the decision to show a window at all (MessageBox.cpp, InputBox.cpp).
#include "platform/gui/PromptWidgets_p.h"

#include "platform/gui/ModalWindow.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <algorithm>

namespace orvane::gui::detail {
namespace {

struct ButtonCode {
    int answer;
    QMessageBox::StandardButton button;
};

constexpr ButtonCode kButtonCodes[] = {
    {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

QMessageBox::StandardButton standardButtonFor(int answer) {
    for (const ButtonCode& code : kButtonCodes) {
        if (code.answer == answer) return code.button;
    }
    return QMessageBox::NoButton;
}

int answerFor(QMessageBox::StandardButton button) {
    for (const ButtonCode& code : kButtonCodes) {
        if (code.button == button) return code.answer;
    }
    return 0;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A prompt belongs to the window the user is working in, so that it stays above it.
QWidget* promptOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// Owns a prompt window for one call, exceptions included. Guarded: the owner window may be
// released while the prompt is open, taking the prompt along.
template <typename Window>
class PromptWindow {
public:
    PromptWindow() : window_(new Window(promptOwner())) {}
    ~PromptWindow() { delete window_.data(); }
    PromptWindow(const PromptWindow&) = delete;
    PromptWindow& operator=(const PromptWindow&) = delete;

    Window* get() const { return window_.data(); }
    Window* operator->() const { return window_.data(); }

private:
    QPointer<Window> window_;
};

}  // namespace

int showMessageBoxWidget(const MessageBoxRequest& request) {
    PromptWindow<QMessageBox> box;
    box->setWindowTitle(QString::fromStdString(request.caption));
    // Engine texts are plain: "a < b" must not be read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(request.text));
    box->setIcon(qtIcon(request.icon));
    for (int answer : request.buttons) box->addButton(standardButtonFor(answer));
    box->setDefaultButton(standardButtonFor(request.defaultButton));
    box->setEscapeButton(box->button(standardButtonFor(request.escapeResult)));

    const int modalResult = runModal(box.get());

    int answer = 0;
    if (box.get() != nullptr) {
        if (QAbstractButton* clicked = box->clickedButton())
            answer = answerFor(box->standardButton(clicked));
    }
    // Ended by endModal() or released without a click: the modal result when it names one of
    // the buttons (the numbers agree), otherwise as if closed.
    if (answer == 0) {
        const bool isButton = std::find(request.buttons.begin(), request.buttons.end(),
                                        modalResult) != request.buttons.end();
        answer = isButton ? modalResult : request.escapeResult;
    }
    return answer;
}

std::optional<std::string> showInputDialog(const InputBoxRequest& request) {
    PromptWindow<QInputDialog> dialog;
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(QString::fromStdString(request.caption));
    dialog->setLabelText(QString::fromStdString(request.prompt));
    dialog->setTextValue(QString::fromStdString(request.defaultText));

    const int modalResult = runModal(dialog.get());

    std::optional<std::string> answer;
    if (dialog.get() != nullptr && modalResult == mrOk) answer = dialog->textValue().toStdString();
    return answer;
}

}  // namespace orvane::gui::detail
