// TrgProgressForm.h: the window that shows how far a build (or a print job) has got and lets
// the user cancel it: a dialog without a close box, centred on the screen, with two centred
// lines and a Cancel button.
//
// It is the building engine's progress window (TrgProgressWindow.h): the build's work runs
// inside the window's modal loop, and Cancel marks the report terminated and closes the window
// with the cancel result. InstallProgressWindows() makes builds use it when the process has a
// display; the automation server installs it, the headless tool does not.
#pragma once

#include "engine/build/TrgProgressWindow.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace orvane {

class TrgProgressForm final : public QDialog, public TrgProgressWindow {
public:
    TrgProgressForm();

    bool Run(const std::string& caption, const std::string& line, const std::function<void()>& work,
             const std::function<void()>& cancel) override;
    void SetLine(const std::string& text) override;
    void SetSecondLine(const std::string& text) override;
    void Close(bool ok) override;
    void ProcessMessages() override;

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;

private:
    std::function<void()> cancel_;
};

// Makes every build with a progress window use a TrgProgressForm.
void InstallProgressWindows();

}  // namespace orvane
