// ReportPreviewer.h: what the report's ShowPrepared does, installed into the engine.
//
//     InstallPreview();          // once, at start (the automation server, the orvane tool)
//     report.ShowPrepared();     // the preview window, or the report's embedded Preview
//
// ShowPrepared makes the report the engine's current and master report and, when it has
// finished pages, connects its embedded preview or opens a preview window captioned "Preview"
// (" - " and the report's Title when it has one): modal while the report's ModalPreview is set
// (the call returns once the window is closed, which frees the pages it showed), else shown
// and left to the user. A window needs someone to see it: in a process without a display
// (and without widgets forced for tests, platform/gui/Application.h) ShowPrepared throws
// EngineError "No display to show the preview on" instead of waiting for a click that cannot
// come.
//
// Not here: the window (TrgPreviewForm.h), the embedded preview (TrgPreview.h).
#pragma once

namespace orvane {

// Makes TrgReport::ShowPrepared show finished pages through the preview of this layer.
void InstallPreview();

}  // namespace orvane
