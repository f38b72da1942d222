// Dialogs.h: the dialog-page layer in one include: the controls placed on dialog pages, the
// hidden host window of their widgets, and a dialog page shown as a modal window. Qt Widgets
// stand behind it; the engine never includes it.
//
//   DialogControls.h     RegisterDialogControls(): the kinds made known to the engine
//   TrgStdControl.h      the base of the visible controls: fields, widget, painting
//   TrgLabelControl.h, TrgEditControl.h, TrgMemoControl.h, TrgButtonControl.h,
//   TrgCheckControls.h (check box, radio button), TrgListBoxControl.h, TrgComboBoxControl.h,
//   TrgDateEditControl.h, TrgDBLookupControl.h
//                        the ten kinds
//   DialogHostWindow.h   the hidden window "DialogForm" that holds the widgets at design time
//   DialogPageRunner.h   ShowDialogPage(): a page as a modal window; Completed or Cancelled
//   DialogAnswers.h      values for the controls given beforehand, for builds without a display
//   DialogPageWindow.h   the window a page becomes
//
//     RegisterDialogControls();                      // once the engine has started
//     report.LoadFromFile("orders.rgf");
//     DialogAnswers answers;
//     answers.Set("Edit1", "Smith");                 // used when nobody can see a window
//     if (ShowDialogPage(report, report.Pages[0], answers) == DialogPageResult::Cancelled)
//         return;                                    // the build is abandoned
//
// Not here: the database components of dialog pages (database/), the designer's editors of
// the controls' fonts and lists (designer/).
#pragma once

#include "dialogs/DialogAnswers.h"
#include "dialogs/DialogControls.h"
#include "dialogs/DialogHostWindow.h"
#include "dialogs/DialogPageRunner.h"
#include "dialogs/TrgButtonControl.h"
#include "dialogs/TrgCheckControls.h"
#include "dialogs/TrgComboBoxControl.h"
#include "dialogs/TrgDBLookupControl.h"
#include "dialogs/TrgDateEditControl.h"
#include "dialogs/TrgEditControl.h"
#include "dialogs/TrgLabelControl.h"
#include "dialogs/TrgListBoxControl.h"
#include "dialogs/TrgMemoControl.h"
#include "dialogs/TrgStdControl.h"
