// TrgProgressForm.cpp: the progress window of builds.
#include "output/TrgProgressForm.h"

#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane {

TrgProgressForm::TrgProgressForm() {
    // Only a title bar and no close box, so the window can be ended only by the Cancel button or
    // by Close.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    for (QLabel* label : {Label1, Label2}) {
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(280);
        layout->addWidget(label);
    }
    Button1 = new QPushButton(
        QString::fromStdString(resources::RgLocale().LoadStr(resources::kStrCancel)), this);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // Cancel first runs the cancel callback given to Run, which marks the report terminated, and
    // then ends the modal loop with the cancel result.
    QObject::connect(Button1, &QPushButton::clicked, this, [this] {
        if (cancel_) cancel_();
        gui::endModal(this, gui::mrCancel);
    });
}

bool TrgProgressForm::Run(const std::string& caption, const std::string& line,
                          const std::function<void()>& work, const std::function<void()>& cancel) {
    setWindowTitle(QString::fromStdString(caption));
    Label1->setText(QString::fromStdString(line));
    Label2->clear();
    cancel_ = cancel;
    // The work starts once the window's modal loop runs, so the window shows and its Cancel
    // button answers while the work goes on.
    QTimer::singleShot(0, this, [this, work] {
        // If the modal loop has already ended before the timer fires, the work is skipped.
        if (gui::isRunningModal(this)) work();
    });
    const int result = gui::runModal(this);
    // Dropped once the loop returns, so a later click calls no callback from an earlier run.
    cancel_ = nullptr;
    // True only when Close(true) ended the loop. Cancel, or Close(false) after an error, gives
    // false.
    return result == gui::mrOk;
}

void TrgProgressForm::SetLine(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
}

void TrgProgressForm::SetSecondLine(const std::string& text) {
    Label2->setText(QString::fromStdString(text));
}

void TrgProgressForm::Close(bool ok) { gui::endModal(this, ok ? gui::mrOk : gui::mrCancel); }

// The work runs inside one timer call, so it must call this for a Cancel click to be seen.
void TrgProgressForm::ProcessMessages() { QCoreApplication::processEvents(); }

void InstallProgressWindows() {
    SetProgressWindowFactory([]() -> std::unique_ptr<TrgProgressWindow> {
        // Without a display nobody would see it: builds then run without the window.
        if (!gui::hasDisplay() || !gui::ensureApplication()) return nullptr;
        return std::make_unique<TrgProgressForm>();
    });
}

}  // namespace orvane
