// DialogControls.h: making the dialog-page control kinds known to the engine.
//
// RegisterDialogControls() enters the ten kinds into the engine's add-in registry as dialog
// controls, each with its tool button bitmap name and hint (a string-table id), so that report
// files naming them load and the designer offers them. It registers into the engine context
// that exists when it is called; a new context (ResetEngine) starts without them, so the
// automation server, the orvane tool and tests call it after the engine starts, as they call
// InstallDataAccess(). Calling it again does nothing more. UnregisterDialogControls() removes
// them again.
//
// Not here: the kinds (TrgStdControl.h and the kinds' headers).
#pragma once

namespace orvane {

void RegisterDialogControls();
void UnregisterDialogControls();

}  // namespace orvane
