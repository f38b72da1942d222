// DialogPageRunner.h: a dialog page shown as a modal window before the report pages are built.
//
// ShowDialogPage moves the widgets of the page's controls onto a new window (DialogPageWindow.h)
// at the controls' places and, when the page is visible and has at least one visible control:
// runs the page's Script (its "OnActivate") once before anything is shown; unless that script
// set the window's modal result (MODALRESULT := n), shows the window modally until a button with
// a modal result, the close box or Escape on a cancel button ends it. A page without visible
// controls, or whose Visible is false, shows nothing: its Script runs and it is Completed.
//
// While the page runs the engine is in print mode, so scripts see and change what the user sees
// (EDIT1.TEXT, LABEL1.CAPTION := ...), a click on a control runs the control's Script, and
// MODALRESULT := n in any of those scripts ends the window with n. The report answers names and
// function calls when no build of it has installed that already. Afterwards the widgets go back
// to the hidden host window; the controls keep what was entered, readable by name.
//
// Answers given beforehand (DialogAnswers.h) stand for the user: when every visible, enabled
// control of the page that collects a value has one, the page is answered without a window
// (after its Script ran) and is Completed. With some answers missing the window is shown with
// the given ones filled in; where no window can be shown to anyone (no display:
// gui::promptsUseWidgets() is false), that is an error naming the page and the controls left
// unanswered.
//
//     DialogPageResult result = ShowDialogPage(report, *report.Pages.Find("Page1"));
//     if (result == DialogPageResult::Cancelled) ...   // abandon the build
//
// Errors throw DialogPageError "<page name>: <message>": a page that cannot be shown, an
// answer a control cannot take, an error of the page's script (the window is then not shown)
// or of a control's script (the window is closed).
//
// InstallDialogPages() makes this how builds show their dialog pages (the building engine's
// dialog page runner, TrgProgressWindow.h) and registers the control kinds; the automation
// server and the orvane tool call it once the engine has started.
//
// Not here: the build that calls the runner for each dialog page and abandons itself on a
// cancelled one (TrgReportBuild.h); hiding its progress window while a page is shown.
#pragma once

#include "dialogs/DialogAnswers.h"
#include "engine/expr/EngineErrors.h"

namespace orvane {

class TrgPage;
class TrgReport;
class TrgStdControl;

enum class DialogPageResult {
    Completed,  // ended with any result but cancel, or shown nothing
    Cancelled,  // ended with mrCancel (2): the build is abandoned
};

class DialogPageError : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "DialogPageError"; }
};

// Shows `page` of `report` as described above.
DialogPageResult ShowDialogPage(TrgReport& report, TrgPage& page,
                                const DialogAnswers& answers = DialogAnswers());

// Registers the control kinds in the engine (RegisterDialogControls) and installs the dialog page
// runner of builds: each dialog page of the report being built is shown by ShowDialogPage with
// `answers`; a cancelled page cancels the build. Call again to give other answers.
void InstallDialogPages(DialogAnswers answers = DialogAnswers());

// A control's widget was clicked: in print mode the control becomes the engine's CurrentView and
// its Script runs; the window of the page being shown takes the control's click modal result
// (a button's ModalResult) and ends when that, or a MODALRESULT the script set, is not 0.
// Outside print mode nothing happens.
void ControlClicked(TrgStdControl& control);

}  // namespace orvane
