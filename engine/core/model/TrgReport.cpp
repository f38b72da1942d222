// TrgReport.cpp: the report: defaults, clearing, finding objects, printer selection and
// opening the designer.
#include "engine/core/model/TrgReport.h"

#include "engine/core/EngineContext_p.h"
#include "engine/core/model/TrgEmbeddedPreview.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <utility>

namespace orvane {

namespace {

// The help file the application's help commands open while the designer runs.
constexpr const char* kDesignerHelpFile = "RGuser.hlp";

// Puts the application's help file name back when Design() ends, however it ends.
class HelpFileRestorer {
public:
    explicit HelpFileRestorer(std::string saved) : saved_(std::move(saved)) {}
    // Puts the help file back only while the engine still exists; once it is gone, the saved name
    // is simply dropped.
    ~HelpFileRestorer() {
        if (EngineContext* engine = ExistingEngine(); engine != nullptr)
            engine->ApplicationHelpFile = std::move(saved_);
    }
    HelpFileRestorer(const HelpFileRestorer&) = delete;
    HelpFileRestorer& operator=(const HelpFileRestorer&) = delete;

private:
    std::string saved_;
};

}  // namespace

TrgReport::TrgReport()
    : Pages(*this), FileName(resources::RgLocale().LoadStr(resources::kStrUntitled)) {}

TrgReport::~TrgReport() {
    // Frees the pages and their objects before clearing the engine's pointers to this report.
    Pages.Clear();
    if (EngineContext* engine = ExistingEngine(); engine != nullptr) {
        if (engine->CurrentReport == this) engine->CurrentReport = nullptr;
        if (engine->MasterReport == this) engine->MasterReport = nullptr;
    }
}

void TrgReport::ClearReport() {
    Pages.Clear();
    Dictionary.ClearLists();
    TwoPass = 0;
}

// Drops the old component's free notification before taking the new one, so only the dataset held
// now reports its destruction to this report.
void TrgReport::setDataset(TrgDataset* dataset, TrgComponent* datasetComponent) {
    if (datasetComponent_ != nullptr) datasetComponent_->RemoveFreeNotification(*this);
    dataset_ = dataset;
    datasetComponent_ = datasetComponent;
    if (datasetComponent_ != nullptr) datasetComponent_->FreeNotification(*this);
}

void TrgReport::SetPreview(TrgEmbeddedPreview* preview) {
    if (preview_ != nullptr) preview_->RemoveFreeNotification(*this);
    preview_ = preview;
    if (preview_ != nullptr) preview_->FreeNotification(*this);
}

// On a removal, clears whichever of the dataset or the embedded preview is the destroyed
// component, so neither pointer is left dangling; the base class then does its own handling.
void TrgReport::Notification(TrgComponent& component, TOperation operation) {
    if (operation == TOperation::opRemove && &component == datasetComponent_) {
        dataset_ = nullptr;
        datasetComponent_ = nullptr;
    }
    if (operation == TOperation::opRemove && &component == preview_) preview_ = nullptr;
    TrgComponent::Notification(component, operation);
}

// Searches the pages in order and returns the first match, so an object on an earlier page hides a
// same-named one on a later page.
TrgView* TrgReport::FindObject(std::string_view name) const {
    for (int i = 0; i < Pages.Count(); ++i) {
        if (TrgView* view = Pages[i].FindObject(name); view != nullptr) return view;
    }
    return nullptr;
}

void TrgReport::SetPrinterName(const std::string& name) {
    // PrinterName is stored even when KeepPrinter leaves the selection unchanged.
    Engine().GlobalPrinter().SetPrinterName(name, KeepPrinter != 0);
    PrinterName = name;
}

bool TrgReport::ChangePrinter(std::int32_t oldIndex, std::int32_t newIndex) {
    return Engine().GlobalPrinter().ChangePrinter(
        oldIndex, newIndex, [this](const std::string& printerName) {
            PrinterName = printerName;
            for (int i = 0; i < Pages.Count(); ++i) {
                TrgPage& page = Pages[i];
                page.ChangePaper(page.PaperSize, page.PaperWidth, page.PaperHeight, page.PaperBin,
                                 page.Orientation);
            }
        });
}

int TrgReport::Design() {
    SetPrinterName(PrinterName);
    // Gives the designer at least one page to open.
    if (Pages.Count() == 0) Pages.Add();

    EngineContext& engine = Engine();
    engine.CurrentReport = this;

    // The guard holds the previous help file name and restores it on every exit from here,
    // including the early return below and any exception the designer throws.
    HelpFileRestorer restoreHelpFile(std::exchange(engine.ApplicationHelpFile, kDesignerHelpFile));
    if (!engine.HasDesigner()) return gui::mrCancel;
    // A copy: the designer may register another designer while it runs.
    const TrgDesignerClass designer = engine.DesignerClass();
    // The designer's modal result is passed straight back to the caller.
    return designer(*this, TrgDesignMode::Full);
}

}  // namespace orvane
