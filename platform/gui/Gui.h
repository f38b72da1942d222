// Gui.h: the window-system layer of the engine, in one include. The engine shows message boxes
// and the input box and runs its modal windows through these functions, never through Qt.
//
//   Application.h     the Qt application made on first need; is there a display?
//   MessageBox.h      messageBox() with the MB_ flags and ID answers; interception
//   InputBox.h        inputBox() and inputQuery(); interception
//   ModalWindow.h     runModal(), endModal(), releaseLater(), the modal hook for tests
//   PromptRecorder.h  a stand-in user that records prompts and answers them, for tests
//
// Without a display (and without a handler) prompts become lines on standard error and take
// their default answers, so nothing waits for a user who is not there.
#pragma once

#include "platform/gui/Application.h"
#include "platform/gui/InputBox.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "platform/gui/PromptRecorder.h"
