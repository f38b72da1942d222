// PreparedPageEditing.cpp: a finished page edited in the designer in place of the report's
// design, and an empty finished page inserted.
#include "preview/PreparedPageEditing.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/MessageBox.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCursor>
#include <QGuiApplication>

#include <memory>
#include <sstream>
#include <string>

namespace orvane {
namespace {

// The hourglass while the page is being made ready, until Release or the end of the scope.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { Release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void Release() {
        if (active_) QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

// A finished page standing in for the report's design. The design is kept as its report form
// stream and read back when this ends, however the edit ended; the page's objects go back to
// the finished page they were read from, never into the design's keeping, so that each is
// freed exactly once.
class PageStandIn {
public:
    // Keeps the design; a design that cannot be stored throws before anything changed.
    PageStandIn(TrgReport& report, int index)
        : report_(report),
          index_(index),
          fileName_(report.FileName),
          modified_(report.Modified),
          design_(storedDesign(report)) {}

    ~PageStandIn() {
        ReturnPage();
        TrgEMFPages& pages = report_.EMFPages;
        // Whatever the designer left in the live objects, the page shows its stream from now
        // on: what was not stored is dropped.
        if (index_ < pages.Count()) pages[index_].Page.reset();
        EngineContext& engine = Engine();
        if (engine.CurrentPage == page_) engine.CurrentPage = nullptr;
        try {
            std::istringstream design(design_);
            report_.LoadFromStream(design);  // tells the user itself when it cannot read
        } catch (...) {
            // A destructor cannot pass it on; the load has told what it could.
        }
        report_.FileName = fileName_;
        report_.Modified = modified_;
    }
    PageStandIn(const PageStandIn&) = delete;
    PageStandIn& operator=(const PageStandIn&) = delete;

    // Empties the design and makes finished page `index` its only page.
    void Begin() {
        report_.Pages.Clear();
        TrgEMFPages& pages = report_.EMFPages;
        pages.MaterializePage(index_);
        page_ = pages[index_].Page.get();
        report_.Pages.Add(std::move(pages[index_].Page));
        // The page's edit starts unchanged, whatever the design's state.
        report_.Modified = false;
    }

    // Takes the page out of the design and gives it back to its finished page. False when
    // the page is no longer in the design.
    bool ReturnPage() {
        if (page_ == nullptr) return false;
        const int at = report_.Pages.IndexOf(*page_);
        if (at < 0 || index_ >= report_.EMFPages.Count()) return false;
        report_.EMFPages[index_].Page = report_.Pages.Extract(at);
        return true;
    }

private:
    static std::string storedDesign(const TrgReport& report) {
        std::ostringstream design;
        report.SaveToStream(design);
        return design.str();
    }

    TrgReport& report_;
    int index_;
    std::string fileName_;
    bool modified_;
    std::string design_;
    TrgPage* page_ = nullptr;  // the finished page's objects while they stand in
};

bool askSaveChanges() {
    resources::TrgLocale& locale = resources::RgLocale();
    const std::string question = locale.LoadStr(resources::kStrSaveChanges) + "?";
    return gui::messageBox(question, locale.LoadStr(resources::kStrConfirm),
                           gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

}  // namespace

bool EditPreparedPage(TrgReport& report, int index) {
    EngineContext& engine = Engine();
    if (!engine.HasDesigner()) return false;
    (void)report.EMFPages[index];  // checks the index before anything changes
    // A copy: the designer may register another designer while it runs.
    const TrgDesignerClass designer = engine.DesignerClass();

    WaitCursor wait;
    PageStandIn standIn(report, index);
    standIn.Begin();
    engine.CurrentReport = &report;
    wait.Release();

    designer(report, TrgDesignMode::PageEdit);
    if (!report.Modified || !standIn.ReturnPage()) return false;
    if (!askSaveChanges()) return false;
    report.EMFPages.StorePage(index);
    return true;
}

void InsertEmptyPreparedPage(TrgEMFPages& pages, const TrgReport& report, int index) {
    if (report.Pages.Count() > 0) {
        pages.Insert(index, report.Pages[0]);
        return;
    }
    const TrgPage sheet(Engine().GlobalPrinter().StartupPaperCode, 0, 0, kDefaultPaperBin,
                        kPortrait);
    pages.Insert(index, sheet);
}

}  // namespace orvane
