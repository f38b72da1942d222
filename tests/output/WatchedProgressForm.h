// WatchedProgressForm.h: the real progress window for tests of long jobs (exports, print
// jobs), keeping every line it shows and, when asked, pressing its Cancel as a given line
// appears, as a user watching it would.
#pragma once

#include "engine/build/TrgProgressWindow.h"
#include "output/TrgProgressForm.h"

#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {

class WatchedProgressForm final : public TrgProgressWindow {
public:
    // Keeps the caption and the lines in `lines`; presses Cancel when the line `cancelAt` is
    // shown (never when it is empty).
    explicit WatchedProgressForm(std::vector<std::string>& lines, std::string cancelAt = {})
        : lines_(lines), cancelAt_(std::move(cancelAt)) {}

    bool Run(const std::string& caption, const std::string& line, const std::function<void()>& work,
             const std::function<void()>& cancel) override {
        lines_.push_back(caption);
        lines_.push_back(line);
        return form_.Run(caption, line, work, cancel);
    }
    void SetLine(const std::string& text) override {
        lines_.push_back(text);
        form_.SetLine(text);
        if (!cancelAt_.empty() && text == cancelAt_) form_.Button1->click();
    }
    void SetSecondLine(const std::string& text) override { form_.SetSecondLine(text); }
    void Close(bool ok) override { form_.Close(ok); }
    void ProcessMessages() override { form_.ProcessMessages(); }

private:
    std::vector<std::string>& lines_;
    std::string cancelAt_;
    TrgProgressForm form_;
};

}  // namespace orvane::testing
