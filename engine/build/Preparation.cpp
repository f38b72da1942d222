// Preparation.cpp: TrgReport::Prepare from end to end: design saved and restored, events, one or
// two passes, composite reports, progress and the error report.
#include "engine/build/Preparation.h"

#include "engine/build/TrgProgressWindow.h"
#include "engine/build/TrgReportBuild.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgCompositeReport.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgReportPreparer.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/data/DataAccess.h"
#include "engine/data/TrgDataset.h"
#include "platform/canvas/MeasuringCanvas.h"
#include "platform/gui/MessageBox.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Function-local static that holds the factory installed by SetProgressWindowFactory; it stays
// empty until a factory is set, and CreateProgressWindow then returns null.
TrgProgressWindowFactory& progressWindowFactory() {
    static TrgProgressWindowFactory factory;
    return factory;
}

// Function-local static that holds the runner installed by SetDialogPageRunner and handed out by
// DialogPageRunner.
TrgDialogPageRunner& dialogPageRunner() {
    static TrgDialogPageRunner runner;
    return runner;
}

std::string loadString(int id) { return resources::RgLocale().LoadStr(id); }

// One run of Prepare on one report.
class Preparation {
public:
    // composite_ is non-null only when the report is a TrgCompositeReport. The callbacks in state_
    // capture this, so state_ and the builds sharing it must not outlive the Preparation.
    // ProgressText reaches the window only while window_->Run is executing.
    explicit Preparation(TrgReport& report)
        : report_(report), composite_(dynamic_cast<TrgCompositeReport*>(&report)) {
        state_.Master = &report;
        state_.Progress = [this](std::int32_t page) { reportProgress(page); };
        state_.ProgressText = [this](const std::string& text) {
            if (window_ != nullptr && windowOpen_) window_->SetSecondLine(text);
        };
    }

    bool run();

private:
    // A plain report builds only itself. A composite builds each entry of its Reports list, in
    // order, and the designs saved in run are matched to this list by index.
    std::vector<TrgReport*> builtReports() const {
        if (composite_ == nullptr) return {&report_};
        return composite_->Reports;
    }
    bool runPasses();
    void passStep();
    void buildReport();
    void buildComposite();
    TrgReportBuild& buildOf(std::size_t index);
    void reportProgress(std::int32_t page);
    // Runs `step` in the progress window when the report wants one and a window can be made;
    // else directly. False when the window was cancelled.
    bool inWindow(const std::string& line, const std::function<void()>& step);

    TrgReport& report_;
    TrgCompositeReport* composite_;
    TrgBuildState state_;
    // One build per index of builtReports, created lazily by buildOf and shared with state_; run
    // clears them before the designs are reloaded.
    std::vector<std::unique_ptr<TrgReportBuild>> builds_;
    // The report's original TwoPass request. runPasses overwrites report_.TwoPass with 0 or -1
    // during the build, so later decisions read this copy instead.
    bool twoPassRequest_ = false;
    std::unique_ptr<TrgProgressWindow> window_;
    // True only while window_->Run executes the step; progress text and Close are sent only then.
    bool windowOpen_ = false;
    // Text placed before the page number in the progress line: the first-pass text, or the
    // processing-page text.
    std::string linePrefix_;
};

// Band-aligned objects take their aligned place once before the build.
void placeBandAlignedObjects(TrgReport& report) {
    for (int p = 0; p < report.Pages.Count(); ++p) {
        TrgPage& page = report.Pages[p];
        for (int i = 0; i < page.Objects.Count(); ++i) {
            TrgView& view = page.Objects[i];
            if (view.BandAlign != baNone) view.PlaceByBandAlign(canvas::measuringCanvas());
        }
    }
}

// Order matters here: global engine state is set, then designs are saved, the passes run, the
// error report is kept, and the designs are reloaded before the result is settled.
bool Preparation::run() {
    EngineContext& engine = Engine();
    // 1.-4. Printer, print mode, the build's date and time, the current report.
    if (report_.KeepPrinter == 0) report_.SetPrinterName(report_.PrinterName);
    engine.PrintMode = true;
    SetBuildDateAndTime();
    for (TrgReport* built : builtReports()) placeBandAlignedObjects(*built);
    engine.CurrentPage = nullptr;
    engine.CurrentBand = nullptr;
    engine.MasterReport = &report_;
    engine.CurrentReport = &report_;
    engine.ErrorOccurred = false;
    engine.ErrorMessage.clear();
    engine.DialogCancelled = false;
    // Read before runPasses, because runPasses rewrites report_.TwoPass.
    twoPassRequest_ = report_.TwoPass != 0;

    // 5. The designs are saved; the build moves their objects into bands.
    std::vector<std::string> designs;
    for (TrgReport* built : builtReports()) {
        std::ostringstream design;
        built->SaveToStream(design);
        designs.push_back(design.str());
        // For a composite, each member's OnBeginDoc runs here. The composite's own OnBeginDoc runs
        // just before the passes.
        if (composite_ != nullptr && built->OnBeginDoc) built->OnBeginDoc();
    }

    // 6. The passes.
    bool result = false;
    {
        // The destructor clears builds_ even if runPasses throws. Each build holds a reference to
        // its report and to state_, so the builds are gone before the designs are reloaded.
        struct EndOfBuild {
            Preparation& preparation;
            ~EndOfBuild() { preparation.builds_.clear(); }
        } endOfBuild{*this};
        if (report_.OnBeginDoc) report_.OnBeginDoc();
        result = runPasses();
        if (report_.OnEndDoc) report_.OnEndDoc();
    }

    // The build's error report, kept: reloading the design starts a load's own.
    const bool errorOccurred = engine.ErrorOccurred;
    const std::string errorMessage = engine.ErrorMessage;

    // 7. The designs are restored.
    const std::vector<TrgReport*> reports = builtReports();
    // designs[i] pairs with reports[i], which relies on the composite's Reports list being the
    // same as when the designs were saved.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (composite_ != nullptr && reports[i]->OnEndDoc) reports[i]->OnEndDoc();
        std::istringstream design(designs[i]);
        reports[i]->LoadFromStream(design);
    }
    engine.PrintMode = false;
    engine.CurrentReport = &report_;
    engine.ErrorOccurred = errorOccurred;
    engine.ErrorMessage = errorMessage;

    // 8.-10.
    report_.FinalPass = false;
    // A cancelled dialog page or a failed build overrides a true result from the passes. In both
    // cases the finished pages are cleared, and an error is also shown once in a message box.
    if (engine.DialogCancelled) result = false;
    if (engine.ErrorOccurred) {
        // A build that failed is not reported as built, window or not.
        result = false;
        gui::messageBox(engine.ErrorMessage, loadString(resources::kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
        report_.EMFPages.Clear();
    } else if (engine.DialogCancelled) {
        report_.EMFPages.Clear();
    }
    engine.FirstPass = false;
    engine.CurrentBand = nullptr;
    return result;
}

// When OnProgress is set or ShowProgress is off, the step runs directly and the call returns true.
// window_ is created once and reused by later calls; its cancel callback sets Terminated so the
// build stops.
bool Preparation::inWindow(const std::string& line, const std::function<void()>& step) {
    if (report_.OnProgress || !report_.ShowProgress) {
        step();
        return true;
    }
    if (window_ == nullptr) window_ = CreateProgressWindow();
    if (window_ == nullptr) {
        step();
        return true;
    }
    std::string caption = loadString(resources::kStrPreparingReport);
    // The caption is the preparing text alone for an untitled report, else that text, " - " and
    // the title.
    if (!report_.Title.empty()) caption += " - " + report_.Title;
    windowOpen_ = true;
    const bool ok = window_->Run(caption, line, step, [this] { report_.Terminated = true; });
    windowOpen_ = false;
    return ok;
}

// Reentrant: passStep calls this again after a first pass. Trace with TwoPass set: FirstPass true,
// the window runs passStep, the page count becomes TotalPages, TwoPass becomes 0, then this runs
// again with FinalPass true and pages cleared. It reaches the branch at 203, sets TwoPass to -1
// and runs passStep directly inside the same window. The nested call's result is ignored.
bool Preparation::runPasses() {
    EngineContext& engine = Engine();
    report_.Terminated = false;
    state_.AppendToPrevious = false;
    engine.FirstPass = false;
    report_.FinalPass = true;
    engine.PageNo = 0;
    report_.EMFPages.Clear();

    if (report_.TwoPass != 0) {
        // The first pass counts the pages.
        engine.FirstPass = true;
        report_.FinalPass = false;
        linePrefix_ = loadString(resources::kStrPerforming1stPass);
        // A cancel in the first pass is a cancel: the caller gets false, not an empty report
        // that looks built.
        return inWindow(linePrefix_ + "  1", [this] { passStep(); });
    }
    linePrefix_ = loadString(resources::kStrProcessingPage);
    // Without a window, a two-pass request runs its final pass with TwoPass -1; a single pass runs
    // with TwoPass 0.
    if (report_.OnProgress || !report_.ShowProgress) {
        report_.TwoPass = twoPassRequest_ ? -1 : 0;
        passStep();
        return true;
    }
    if (twoPassRequest_) {
        // The final pass, inside the first pass's window when there is one.
        report_.TwoPass = -1;
        passStep();
        return true;
    }
    // A single pass knows no total, so TotalPages is zero and reportProgress adds no "from" part.
    engine.TotalPages = 0;
    return inWindow(linePrefix_ + "  1", [this] { passStep(); });
}

// The final pass closes the window, as succeeded unless it was terminated. After a first pass, the
// page count is kept and the final pass is started. After a terminated first pass, the pages are
// dropped and the window is closed as cancelled.
void Preparation::passStep() {
    EngineContext& engine = Engine();
    if (composite_ != nullptr) buildComposite();
    else buildReport();
    if (report_.FinalPass) {
        if (window_ != nullptr && windowOpen_) window_->Close(!report_.Terminated);
        return;
    }
    // The first pass has ended: its page count is the total of the final pass.
    engine.TotalPages = report_.EMFPages.Count();
    report_.TwoPass = 0;
    if (report_.Terminated) {
        report_.EMFPages.Clear();
        if (window_ != nullptr && windowOpen_) window_->Close(false);
    } else {
        runPasses();
    }
    // Restores the two-pass marker once the nested final pass has returned, or after a cancel.
    report_.TwoPass = -1;
}

// Grows builds_ in index order until index is valid. Each new build takes the report at its
// position in builtReports and the shared state_.
TrgReportBuild& Preparation::buildOf(std::size_t index) {
    const std::vector<TrgReport*> reports = builtReports();
    while (builds_.size() <= index)
        builds_.push_back(std::make_unique<TrgReportBuild>(*reports[builds_.size()], state_));
    return *builds_[index];
}

void Preparation::buildReport() { buildOf(0).BuildReport(); }

// A composite with a Dataset repeats the whole chain of reports once per record, from First until
// Next reaches Eof. Without a dataset the chain runs once. Termination stops both loops.
void Preparation::buildComposite() {
    EngineContext& engine = Engine();
    report_.CanRebuild = true;
    engine.PageNo = 0;
    TrgDataset* dataset = report_.Dataset();
    if (dataset != nullptr) {
        dataset->Init();
        dataset->First();
    }
    const std::vector<TrgReport*>& reports = composite_->Reports;
    while (!report_.Terminated) {
        for (std::size_t i = 0; i < reports.size() && !report_.Terminated; ++i) {
            TrgReport& built = *reports[i];
            std::string design;
            // With a dataset, each member's design is saved here and reloaded after its build, and
            // its build is replaced by a fresh one, so the next record starts from the unbuilt
            // design.
            if (dataset != nullptr) {
                std::ostringstream stream;
                built.SaveToStream(stream);
                design = stream.str();
            }
            // The next report starts on this one's last sheet when its first page asks to and
            // the sheets agree in orientation and paper.
            state_.NextAppends = false;
            if (i + 1 < reports.size() && reports[i + 1]->Pages.Count() > 0 &&
                reports[i + 1]->Pages[0].PrintToPrevPage != 0) {
                // Example: the last finished sheet is landscape with paper 9, and the next
                // report's first page is landscape with paper 9 and has PrintToPrevPage set, so
                // NextAppends is true. With no finished sheet yet, the member's own last design
                // page is compared instead.
                const TrgPage& next = reports[i + 1]->Pages[0];
                bool same = false;
                if (report_.EMFPages.Count() > 0) {
                    const TrgPreparedPage& last = report_.EMFPages[report_.EMFPages.Count() - 1];
                    same = last.Orientation == next.Orientation &&
                           last.PaperSize == static_cast<std::uint16_t>(next.PaperSize);
                } else if (built.Pages.Count() > 0) {
                    const TrgPage& last = built.Pages[built.Pages.Count() - 1];
                    same = last.Orientation == next.Orientation && last.PaperSize == next.PaperSize;
                }
                state_.NextAppends = same;
            }
            built.Terminated = false;
            buildOf(i).BuildReport();
            if (dataset != nullptr) {
                builds_[i].reset();
                builds_[i] = std::make_unique<TrgReportBuild>(built, state_);
                std::istringstream stream(design);
                built.LoadFromStream(stream);
            }
            // The decision made for the next report becomes its AppendToPrevious when its build
            // starts.
            state_.AppendToPrevious = state_.NextAppends;
            state_.NextAppends = false;
        }
        if (dataset == nullptr) break;
        dataset->Next();
        if (dataset->Eof()) break;
    }
    if (dataset != nullptr) dataset->Exit();
}

// OnProgress takes precedence over the window. The line reads prefix, two spaces and the page,
// e.g. prefix + "  3". In the final pass of a two-pass request, the from-text and TotalPages
// follow, e.g. prefix + "  3 <from> 12". ProcessMessages lets the window handle input, such as its
// cancel, during the build.
void Preparation::reportProgress(std::int32_t page) {
    if (report_.OnProgress) {
        report_.OnProgress(page);
        return;
    }
    if (!report_.ShowProgress || window_ == nullptr || !windowOpen_) return;
    std::string line = linePrefix_ + "  " + std::to_string(page);
    if (twoPassRequest_ && report_.FinalPass)
        line += " " + loadString(resources::kStrFrom) + " " + std::to_string(Engine().TotalPages);
    window_->SetLine(line);
    window_->ProcessMessages();
}

class BuildingPreparer final : public TrgReportPreparer {
public:
    // Each Prepare uses a new Preparation, so no builds, window or pass state carry over between
    // runs.
    bool Prepare(TrgReport& report) override { return Preparation(report).run(); }
};

BuildingPreparer g_preparer;

}  // namespace

void SetDialogPageRunner(TrgDialogPageRunner runner) { dialogPageRunner() = std::move(runner); }

const TrgDialogPageRunner& DialogPageRunner() { return dialogPageRunner(); }

void SetProgressWindowFactory(TrgProgressWindowFactory factory) {
    progressWindowFactory() = std::move(factory);
}

// Returns null when no factory is set or the factory is empty; inWindow then runs the step without
// a window.
std::unique_ptr<TrgProgressWindow> CreateProgressWindow() {
    const TrgProgressWindowFactory& factory = progressWindowFactory();
    return factory ? factory() : nullptr;
}

void InstallReportBuilding() {
    InstallDataAccess();
    // g_preparer has static lifetime, so the pointer stays valid for the life of the program.
    Engine().Preparer = &g_preparer;
}

}  // namespace orvane
