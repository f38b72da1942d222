// DialogPageRunner.cpp: showing a dialog page, its scripts, the clicks of its controls and the
// answers given beforehand.
#include "dialogs/DialogPageRunner.h"

#include "dialogs/DialogControls.h"
#include "dialogs/DialogPageWindow.h"
#include "dialogs/TrgButtonControl.h"
#include "dialogs/TrgStdControl.h"
#include "engine/build/TrgProgressWindow.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/scripting/TInterpretator.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"

#include <QAbstractButton>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

namespace {

// The page being shown: the window's modal result as scripts and buttons set it, and the first
// error of a control's script. It stands in as the engine's build control while the page runs,
// taking MODALRESULT itself and passing every other request to the build around it, if any.
class DialogSession : public TrgBuildControl {
public:
    // `outer` is the build control that was in force when the page started, or null when no build
    // is running.
    DialogSession(TrgPage& page, TrgBuildControl* outer) : Page(page), outer_(outer) {}

    TrgPage& Page;
    // Set only while runModal runs, so a result set before the window is modal (by the page
    // script) cannot end it early.
    QWidget* Window = nullptr;  // while the window runs modally
    // Zero means no result; it is set by a script's MODALRESULT or by a clicked control's
    // ClickModalResult.
    std::int32_t PendingResult = 0;
    // Only the first error is kept; later ones from other clicks are dropped.
    std::optional<std::string> ScriptError;

    // Ends the window when a result is pending.
    void EndIfResultPending() {
        if (Window != nullptr && PendingResult != 0) gui::endModal(Window, PendingResult);
    }

    TrgPrintingBand PrintingBand() override {
        return outer_ != nullptr ? outer_->PrintingBand() : TrgPrintingBand{};
    }
    void NewPageRequested() override {
        if (outer_) outer_->NewPageRequested();
    }
    void NewColumnRequested() override {
        if (outer_) outer_->NewColumnRequested();
    }
    void ShowBand(const std::string& name) override {
        if (outer_) outer_->ShowBand(name);
    }
    // With no outer build, no break is ever pending.
    bool HasPendingBreak() override { return outer_ && outer_->HasPendingBreak(); }
    void KeepCurYAfterBreak() override {
        if (outer_) outer_->KeepCurYAfterBreak();
    }
    // Only records the result; the window ends after the clicked control's script (ControlClicked)
    // or, when set by the page script, ShowDialogPage returns without showing.
    void SetModalResult(std::int32_t result) override { PendingResult = result; }
    void ShowProgress(const std::string& text) override {
        if (outer_) outer_->ShowProgress(text);
    }

private:
    TrgBuildControl* outer_;
};

// The session of the innermost page being shown; each guard saves the previous one and puts it
// back, so a page shown while another runs does not lose it.
DialogSession* g_session = nullptr;

// The engine state a page changes while it runs, put back however it ends.
class EngineStateGuard {
public:
    // Every field is captured in the initializer list, before the body changes any of them.
    EngineStateGuard(TrgReport& report, TrgPage& page, DialogSession& session)
        : engine_(Engine()),
          currentReport_(engine_.CurrentReport),
          currentPage_(engine_.CurrentPage),
          currentView_(engine_.CurrentView),
          buildControl_(engine_.BuildControl),
          printMode_(engine_.PrintMode),
          previousSession_(g_session) {
        TrgParser& parser = engine_.GlobalParser();
        // Without a build of this report the report answers the page's names itself.
        ownEvaluation_ = engine_.CurrentReport != &report || !parser.OnValue;
        if (ownEvaluation_) {
            savedOnValue_ = parser.OnValue;
            savedOnFunction_ = parser.OnFunction;
            // The handlers hold the report by reference; the guard restores the old handlers
            // before ShowDialogPage returns, so they never outlive it.
            parser.OnValue = [&report](const std::string& name, Value& value) {
                report.LookupValue(name, value);
            };
            parser.OnFunction = [&report](const std::string& name, const Value& p1, const Value& p2,
                                          const Value& p3, Value& val) {
                report.CallFunction(name, p1, p2, p3, val);
            };
            // CurrentReport changes only with own evaluation; otherwise this report is already
            // current.
            engine_.CurrentReport = &report;
        }
        engine_.CurrentPage = &page;
        engine_.BuildControl = &session;
        // PrintMode true is what lets ControlClicked run scripts; in the designer it is false and
        // clicks do nothing.
        engine_.PrintMode = true;
        g_session = &session;
    }

    // CurrentView is restored too, because runPageScript and ControlClicked both change it.
    ~EngineStateGuard() {
        g_session = previousSession_;
        if (ownEvaluation_) {
            engine_.GlobalParser().OnValue = savedOnValue_;
            engine_.GlobalParser().OnFunction = savedOnFunction_;
        }
        engine_.CurrentReport = currentReport_;
        engine_.CurrentPage = currentPage_;
        engine_.CurrentView = currentView_;
        engine_.BuildControl = buildControl_;
        engine_.PrintMode = printMode_;
    }

    // Copying would restore the same state twice.
    EngineStateGuard(const EngineStateGuard&) = delete;
    EngineStateGuard& operator=(const EngineStateGuard&) = delete;

private:
    EngineContext& engine_;
    TrgReport* currentReport_;
    TrgPage* currentPage_;
    TrgView* currentView_;
    TrgBuildControl* buildControl_;
    bool printMode_;
    DialogSession* previousSession_;
    bool ownEvaluation_ = false;
    TValueEvent savedOnValue_;
    TFunctionEvent savedOnFunction_;
};

// The controls of a page that have a widget, in list order.
std::vector<TrgStdControl*> controlsOf(TrgPage& page) {
    std::vector<TrgStdControl*> controls;
    for (int i = 0; i < page.Objects.Count(); ++i) {
        // Objects that are not controls (no widget) are skipped.
        if (auto* control = dynamic_cast<TrgStdControl*>(&page.Objects[i]))
            controls.push_back(control);
    }
    return controls;
}

// Puts the widgets back on the hidden host window, whatever happened.
class WidgetsReturner {
public:
    explicit WidgetsReturner(std::vector<TrgStdControl*>& controls) : controls_(controls) {}
    ~WidgetsReturner() {
        // Runs on every way out, including exceptions from scripts, answers or the modal loop.
        for (TrgStdControl* control : controls_) control->ReturnToHostWindow();
    }
    WidgetsReturner(const WidgetsReturner&) = delete;
    WidgetsReturner& operator=(const WidgetsReturner&) = delete;

private:
    // A reference to ShowDialogPage's vector, which is declared before the returner and so
    // outlives it.
    std::vector<TrgStdControl*>& controls_;
};

[[noreturn]] void failPage(const TrgPage& page, const std::string& message) {
    // The message starts with the page's name, e.g. "Dialog1: Script error".
    throw DialogPageError(page.Name + ": " + message);
}

void runPageScript(TrgPage& page) {
    // A page with no script runs nothing and cannot set a modal result.
    if (page.Script.empty()) return;
    TInterpretator& interpreter = Engine().GlobalInterpreter();
    std::vector<std::string> compiled;
    std::vector<std::string> errors;
    try {
        if (!interpreter.PrepareScript(page.Script, compiled, errors))
            throw EParserError(errors.empty() ? "Script error" : errors.front());
        // No current view: the script runs at page level, not for a control.
        Engine().CurrentView = nullptr;
        interpreter.DoScript(compiled);
    } catch (const std::exception& error) {
        // Errors raised while preparing or running are reported as a DialogPageError carrying the
        // page's name.
        failPage(page, error.what());
    }
}

// The visible, enabled controls that collect a value and have no answer.
std::vector<const TrgStdControl*> unanswered(const std::vector<TrgStdControl*>& controls,
                                             const DialogAnswers& answers) {
    std::vector<const TrgStdControl*> missing;
    for (const TrgStdControl* control : controls) {
        // A hidden or disabled control, or one that collects no value, never counts as missing.
        if (control->CollectsValue() && control->Visible != 0 && control->Enabled &&
            answers.Find(control->Name()) == nullptr)
            missing.push_back(control);
    }
    return missing;
}

void applyAnswers(TrgPage& page, const std::vector<TrgStdControl*>& controls,
                  const DialogAnswers& answers) {
    for (TrgStdControl* control : controls) {
        const std::string* answer = answers.Find(control->Name());
        // Controls with no answer keep the value the page gave them.
        if (answer == nullptr) continue;
        try {
            control->SetAnswer(*answer);
        } catch (const std::exception& error) {
            // An answer the control cannot take ends the page with the control's error.
            failPage(page, error.what());
        }
    }
}

std::string namesOf(const std::vector<const TrgStdControl*>& controls) {
    std::string names;
    for (const TrgStdControl* control : controls) {
        if (!names.empty()) names += ", ";
        // Names joined by ", ", e.g. "Edit1, CheckBox1".
        names += control->Name();
    }
    return names;
}

}  // namespace

DialogPageResult ShowDialogPage(TrgReport& report, TrgPage& page, const DialogAnswers& answers) {
    // The engine's build control is read here, before the guard replaces it with the session.
    DialogSession session(page, Engine().BuildControl);
    // Declared before the window and the returner, so the engine state is put back only after the
    // widgets went home and the window is gone.
    EngineStateGuard state(report, page, session);

    std::vector<TrgStdControl*> controls = controlsOf(page);
    // The window is made only when there is something to show on it. It goes after its widgets
    // went back to the host window: destroying it would destroy the widgets still on it.
    std::unique_ptr<DialogPageWindow> window;
    WidgetsReturner returner(controls);
    // An invisible page, or one without controls, only runs its script and completes.
    const bool shows = page.Visible && !controls.empty();
    if (shows) {
        if (!gui::ensureApplication())
            failPage(page, "the process's Qt application cannot show windows");
        // The window is made and the controls placed before the page script, so the script sees
        // its controls already on the window.
        window = std::make_unique<DialogPageWindow>(page);
        for (TrgStdControl* control : controls) {
            control->PlaceOnWindow(*window);
            auto* button = dynamic_cast<TrgButtonControl*>(control);
            // Escape on the window then acts as that button.
            if (button != nullptr && button->Cancel)
                window->SetCancelButton(static_cast<QAbstractButton*>(button->Widget()));
        }
    }

    runPageScript(page);
    // A page that is not shown completes whatever result its script set.
    if (!shows) return DialogPageResult::Completed;
    // A result set by the page script ends the page without showing it: mrCancel cancels, any
    // other non-zero value completes.
    if (session.PendingResult != 0)
        return session.PendingResult == gui::mrCancel ? DialogPageResult::Cancelled
                                                      : DialogPageResult::Completed;

    // Answers are applied even when the window is then shown, so they also fill in the values the
    // user sees.
    applyAnswers(page, controls, answers);
    const std::vector<const TrgStdControl*> missing = unanswered(controls, answers);
    // Every collecting control answered and at least one answer given: the page completes without
    // the window; with no answers at all the window is always shown when it can be.
    if (missing.empty() && !answers.Empty()) return DialogPageResult::Completed;
    // Without widgets for prompts nobody can answer, so the page fails, naming the missing
    // controls when there are any.
    if (!gui::promptsUseWidgets()) {
        if (missing.empty()) failPage(page, "the dialog page cannot be shown without a display");
        failPage(page,
                 "the dialog page cannot be shown without a display, and no value was "
                 "given for " +
                     namesOf(missing));
    }

    // The session knows the window only while it runs modally, so clicks can end it; it is cleared
    // also when the loop throws.
    session.Window = window.get();
    int result = gui::mrCancel;
    try {
        result = gui::runModal(window.get());
    } catch (...) {
        session.Window = nullptr;
        throw;
    }
    session.Window = nullptr;
    // A click's script error is reported only after the window closed, since it could not leave
    // the event handler.
    if (session.ScriptError) failPage(page, *session.ScriptError);
    // Any result other than mrCancel, OK included, completes the page.
    return result == gui::mrCancel ? DialogPageResult::Cancelled : DialogPageResult::Completed;
}

void InstallDialogPages(DialogAnswers answers) {
    // Calling this again registers nothing more, so every install can do it.
    RegisterDialogControls();
    // The runner keeps its own copy of the answers, and every page it shows uses the same set.
    SetDialogPageRunner([answers = std::move(answers)](TrgPage& page) {
        TrgReport* report = Engine().CurrentReport;
        // A runner called outside any build has no report to evaluate the page against.
        if (report == nullptr) throw DialogPageError(page.Name + ": no report is being built");
        // The engine's runner answers true to go on with the build and false when the page was
        // cancelled.
        return ShowDialogPage(*report, page, answers) != DialogPageResult::Cancelled;
    });
}

void ControlClicked(TrgStdControl& control) {
    EngineContext& engine = Engine();
    // Outside a running page (in the designer) a click runs nothing.
    if (!engine.PrintMode) return;
    DialogSession* session = g_session;
    if (session != nullptr && control.ClickModalResult() != 0)
        session->PendingResult = control.ClickModalResult();
    try {
        // The control is the current view for its script; the page's guard puts the old view back
        // at the end.
        engine.CurrentView = &control;
        control.PrepareScript();
        control.RunScript();
    } catch (const std::exception& error) {
        // Nothing may leave a widget's event handler: the window ends and the page reports it.
        if (session == nullptr) return;
        if (!session->ScriptError) session->ScriptError = control.Name() + ": " + error.what();
        // A failing script cancels the window, and the first error is reported once it closed.
        session->PendingResult = gui::mrCancel;
    }
    // Does nothing when no result is pending or the window is not running modally.
    if (session != nullptr) session->EndIfResultPending();
}

}  // namespace orvane
