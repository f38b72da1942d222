// TrgEmbeddedPreview.h: a preview placed inside a host's own window, which a report names as
// its Preview so that ShowPrepared shows the finished pages there instead of in a preview
// window of their own.
//
// The report only names it (TrgReport::SetPreview): the component lives in the preview layer
// (preview/TrgPreview.h), above the report model.
//
// Not here: the preview window (preview/TrgPreviewForm.h), what ShowPrepared does
// (TrgReportPreviewer.h).
#pragma once

#include "engine/core/components/TrgComponent.h"

namespace orvane {

class TrgReport;

class TrgEmbeddedPreview : public TrgComponent {
public:
    using TrgComponent::TrgComponent;

    // Takes `report`'s finished pages (the report keeps an empty store meanwhile) and shows
    // them from the first page.
    virtual void Connect(TrgReport& report) = 0;
};

}  // namespace orvane
