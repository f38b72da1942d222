// TrgExportFilter.cpp: the registration table, the base filter, and exporting finished pages.
#include "output/TrgExportFilter.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/FileReplacement.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/prepared/TrgEMFPages.h"

#include "engine/build/TrgProgressWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <exception>
#include <memory>
#include <sstream>

namespace orvane {
namespace {

// A function-local static, so the table exists before the first filter registers itself from its
// constructor, whichever file builds that filter first.
std::vector<TrgExportFilterInfo>& registrationTable() {
    static std::vector<TrgExportFilterInfo> table;
    return table;
}

}  // namespace

// Duplicates are judged by class name, not by object. A second object of a registered class is
// ignored, and the first object's description and mask stay. A filter past the 32nd is ignored
// too, with no error either way.
void RegisterExportFilter(TrgExportFilter& filter, std::string description, std::string mask) {
    std::vector<TrgExportFilterInfo>& table = registrationTable();
    for (const TrgExportFilterInfo& info : table)
        if (info.Filter->FilterClassName() == filter.FilterClassName()) return;
    if (table.size() >= kMaxExportFilters) return;
    table.push_back({&filter, std::move(description), std::move(mask)});
}

// This matches by class name, so unregistering any object of a class removes the entry, even when
// another object of that class registered it.
void UnregisterExportFilter(const TrgExportFilter& filter) {
    std::vector<TrgExportFilterInfo>& table = registrationTable();
    std::erase_if(table, [&filter](const TrgExportFilterInfo& info) {
        return info.Filter->FilterClassName() == filter.FilterClassName();
    });
}

const std::vector<TrgExportFilterInfo>& ExportFilters() { return registrationTable(); }

TrgExportFilter::TrgExportFilter(std::string name) : TrgComponent(std::move(name)) {}

// Unlike UnregisterExportFilter this matches by address. Destroying a second, unregistered object
// of a registered class leaves the first object's entry in place.
TrgExportFilter::~TrgExportFilter() {
    // A filter destroyed while registered leaves no entry behind.
    std::erase_if(registrationTable(),
                  [this](const TrgExportFilterInfo& info) { return info.Filter == this; });
}

void TrgExportFilter::FreeLineBuckets() { LineBuckets.clear(); }

// Only the object's top-left corner goes on to AddObject; its width and height are dropped.
void TrgExportFilter::OnBeginView(TrgView& view, std::int32_t left, std::int32_t top, std::int32_t,
                                  std::int32_t) {
    AddObject(left, top, view);
}

// The inner rectangle is ignored. AddText gets the view's outer rectangle instead: Left 10, Top
// 20, Width 100, Height 30 gives (10, 20, 110, 50). frameLines becomes AddText's sides.
void TrgExportFilter::OnText(TrgView& view, const canvas::Rect&, std::int32_t x, std::int32_t y,
                             std::string_view line, std::uint16_t frameLines) {
    const canvas::Rect objectRect{view.Left, view.Top, view.Left + view.Width,
                                  view.Top + view.Height};
    AddText(objectRect, x, y, std::string(line), frameLines, &view);
}

void TrgExportFilter::ExportPage(TrgEMFPages& pages, int index) {
    pages.ExportPage(index, [this](TrgView& view) { view.ExportText(*this); });
}

namespace {

// One export run: the page loop, its progress and the file it writes.
class ExportRun {
public:
    ExportRun(TrgReport& report, TrgExportFilter& filter, std::vector<int> pages)
        : report_(report), filter_(filter), pages_(std::move(pages)) {}

    // Writes the file; false when the user cancelled in the progress window.
    bool run() {
        // The file takes OutFileName only on Commit. An early return or a thrown error destroys it
        // before Commit.
        TrgFileReplacement file(filter_.OutFileName);
        file_ = &file;
        // The filter writes into the in-memory stream, and passOn moves that on to the file.
        // ExportPrepared's Restore clears OutStream afterwards, not this class.
        filter_.OutStream = &output_;
        filter_.StartDocument();
        if (!runInWindow()) return false;
        // What FinishDocument writes reaches the file through the last passOn, just before Commit.
        filter_.FinishDocument();
        passOn();
        file.Commit();
        return true;
    }

private:
    // Runs the page loop inside the progress window when the report wants one and one can be
    // made, else directly. An error inside the window closes it and is thrown on here.
    bool runInWindow() {
        std::unique_ptr<TrgProgressWindow> window;
        // A report with an OnProgress handler never gets a window, even with ShowProgress set. A
        // null window from CreateProgressWindow makes the loop run without one.
        if (!report_.OnProgress && report_.ShowProgress) window = CreateProgressWindow();
        if (window == nullptr) {
            exportPages(nullptr);
            return true;
        }
        const resources::TrgLocale& locale = resources::RgLocale();
        std::string caption = locale.LoadStr(resources::kStrPreparingReport);
        if (!report_.Title.empty()) caption += " - " + report_.Title;
        linePrefix_ = locale.LoadStr(resources::kStrProcessingPage);
        from_ = locale.LoadStr(resources::kStrFrom);
        // The error is caught inside the window callback and thrown on only after Run returns, so
        // the window is closed first.
        std::exception_ptr error;
        bool finished = false;
        window->Run(
            caption, linePrefix_ + "  1",
            [&] {
                try {
                    finished = exportPages(window.get());
                } catch (...) {
                    error = std::current_exception();
                }
                // Close is reached on success, on cancel and on error alike; finished is true only
                // for the first.
                window->Close(finished);
            },
            [this] { cancelRequested_ = true; });
        if (error) std::rethrow_exception(error);
        return finished;
    }

    // Feeds every page to the filter and its output on to the file; false when the window's
    // Cancel stopped it.
    bool exportPages(TrgProgressWindow* window) {
        TrgEMFPages& pages = report_.EMFPages;
        const int total = static_cast<int>(pages_.size());
        // position counts selected pages, not page indexes: with pages_ {4, 7} the window shows "1
        // from 2", then "2 from 2".
        for (int position = 0; position < total; ++position) {
            filter_.StartPage();
            filter_.ExportPage(pages, pages_[static_cast<std::size_t>(position)]);
            if (report_.OnProgress) {
                report_.OnProgress(position + 1);
            } else if (window != nullptr) {
                window->SetLine(linePrefix_ + "  " + std::to_string(position + 1) + " " + from_ +
                                " " + std::to_string(total));
                // ProcessMessages lets the window repaint and deliver a Cancel click while the
                // loop runs.
                window->ProcessMessages();
            }
            filter_.FinishPage();
            passOn();
            // The flag is checked only with a window, the only thing that can set it.
            if (window != nullptr && cancelRequested_) return false;
        }
        return true;
    }

    // What the filter wrote goes on to the file, so that only a page's output is held.
    void passOn() {
        file_->Write(output_.view());
        // Emptying the buffer after each write keeps only one page's output in memory.
        output_.str(std::string());
    }

    TrgReport& report_;
    TrgExportFilter& filter_;
    std::vector<int> pages_;
    std::ostringstream output_;
    TrgFileReplacement* file_ = nullptr;
    std::string linePrefix_;
    std::string from_;
    bool cancelRequested_ = false;
};

}  // namespace

bool ExportPrepared(TrgReport& report, TrgExportFilter& filter, const std::string& fileName,
                    const std::vector<int>& pages) {
    EngineContext& engine = Engine();
    filter.OutFileName = fileName;
    bool proceed = true;
    // The handler gets OutFileName itself, so a rename there is the name used from here on.
    if (filter.OnBeforeExport) filter.OnBeforeExport(filter.OutFileName, proceed);
    // The options are asked before any engine state changes, so a refusal or a cancelled dialog
    // leaves the engine untouched.
    if (!proceed || filter.AskOptions() != 1) return false;

    const bool printMode = engine.PrintMode;
    TrgReport* const current = engine.CurrentReport;
    TrgReport* const master = engine.MasterReport;
    // Restore runs on every exit below, including a thrown error and a cancel. It puts back print
    // mode and both report pointers, and it clears OutStream.
    struct Restore {
        EngineContext& engine;
        bool printMode;
        TrgReport* current;
        TrgReport* master;
        TrgExportFilter& filter;
        ~Restore() {
            engine.PrintMode = printMode;
            engine.CurrentReport = current;
            engine.MasterReport = master;
            filter.OutStream = nullptr;
        }
    } restore{engine, printMode, current, master, filter};
    // While the pages are replayed, the engine is in print mode with the exported report as both
    // current and master report.
    engine.PrintMode = true;
    engine.CurrentReport = &report;
    engine.MasterReport = &report;

    // An empty selection means pages 0 to Count()-1. A given list is kept as it is, with its order
    // and any repeats.
    std::vector<int> selected = pages;
    if (selected.empty())
        for (int i = 0; i < report.EMFPages.Count(); ++i) selected.push_back(i);
    if (!ExportRun(report, filter, std::move(selected)).run()) return false;
    // OnAfterExport runs only after a committed file, and before Restore puts the engine state
    // back.
    if (filter.OnAfterExport) filter.OnAfterExport(filter.OutFileName);
    return true;
}

}  // namespace orvane
