// TrgReportPreviewer.h: what shows a report's finished pages on screen.
//
// The preview window lives in the preview layer above the report model. So TrgReport::
// ShowPrepared hands its work to the previewer the engine context holds
// (EngineContext::Previewer); preview/ installs its own (InstallPreview()), as the automation
// server, the orvane tool and tests do at start.
//
// Not here: the preview window itself (preview/TrgPreviewForm.h).
#pragma once

namespace orvane {

class TrgReport;

class TrgReportPreviewer {
public:
    virtual ~TrgReportPreviewer() = default;
    // Shows the finished pages of `report` as TrgReport::ShowPrepared describes; returns when
    // a modal preview is closed, or once a non-modal one is shown.
    virtual void ShowPrepared(TrgReport& report) = 0;
};

}  // namespace orvane
