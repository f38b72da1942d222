// ReportPreviewer.cpp: ShowPrepared: the embedded preview or a preview window.
#include "preview/ReportPreviewer.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgEmbeddedPreview.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgReportPreviewer.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/Application.h"
#include "preview/TrgPreviewForm.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QPointer>

namespace orvane {
namespace {

class ReportPreviewer final : public TrgReportPreviewer {
public:
    void ShowPrepared(TrgReport& report) override {
        EngineContext& engine = Engine();
        engine.CurrentReport = &report;
        engine.MasterReport = &report;
        if (report.EMFPages.Count() == 0) return;
        if (TrgEmbeddedPreview* embedded = report.Preview()) {
            embedded->Connect(report);
            return;
        }
        if (!gui::hasDisplay() && !gui::forceWidgets())
            throw EngineError("No display to show the preview on");
        gui::ensureApplication();

        std::string caption = resources::RgLocale().LoadStr(resources::kStrPreview);
        if (!report.Title.empty()) caption += " - " + report.Title;
        QPointer<TrgPreviewForm> window = new TrgPreviewForm();
        window->setWindowTitle(QString::fromStdString(caption));
        // A multiple-document child shows in its normal state and keeps no placement.
        const bool storePlacement = !report.MDIPreview;
        try {
            window->ShowFor(report, storePlacement);
        } catch (...) {
            delete window.data();
            throw;
        }
        gui::processPendingEvents();
        // A modal window has been closed by now: it goes with its pages.
        if (report.ModalPreview) delete window.data();
    }
};

ReportPreviewer thePreviewer;

}  // namespace

void InstallPreview() { Engine().Previewer = &thePreviewer; }

}  // namespace orvane
