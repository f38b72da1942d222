// TrgDesignerFormPages.cpp: the page tabs, the current page (a dialog page in a window of its
// own), adding, removing and moving pages, and the options dialogs.
#include "designer/TrgDesignerForm.h"

#include "designer/DesignPages.h"
#include "designer/DesignStacking.h"
#include "designer/TrgDesOptionsForm.h"
#include "designer/TrgDocOptForm.h"
#include "designer/TrgPgoptForm.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/UniqueNames.h"
#include "platform/gui/MessageBox.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvane {
namespace {

using resources::RgLocale;

// The window a dialog page is designed in: it shows the page's caption and colour at the
// page's place and size, writes moves and resizes back into the page, and cannot be closed
// by the user.
class TrgPageForm : public QWidget {
public:
    // A tool window over the designer, placed at the page's stored geometry with at least 40 by 40
    // pixels, so a page stored with zero size still opens as a usable window. ready_ is set last,
    // so geometry changes made while it is being built are not written back.
    TrgPageForm(TrgPage& page, QWidget* designer, std::function<void()> changed)
        : QWidget(designer, Qt::Tool), page_(page), changed_(std::move(changed)) {
        setObjectName("TrgPageForm");
        setWindowTitle(QString::fromStdString(page.Caption));
        setGeometry(page.FormLeft, page.FormTop, std::max(page.FormWidth, 40),
                    std::max(page.FormHeight, 40));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        ready_ = true;
    }

protected:
    // Ignoring the close request keeps the window alive; only leaveDialogPage removes it.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        writeBack();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        writeBack();
    }

private:
    // Writes the geometry into the page only when the window is visible and the geometry differs,
    // then calls changed_, which the designer uses to mark the design modified. A page stored with
    // FormWidth 0 opens 40 wide, so the first write-back stores 40 and marks the design modified.
    void writeBack() {
        if (!ready_ || !isVisible()) return;
        const QRect bounds = geometry();
        if (bounds == QRect(page_.FormLeft, page_.FormTop, page_.FormWidth, page_.FormHeight))
            return;
        page_.FormLeft = bounds.x();
        page_.FormTop = bounds.y();
        page_.FormWidth = bounds.width();
        page_.FormHeight = bounds.height();
        if (changed_) changed_();
    }

    TrgPage& page_;
    std::function<void()> changed_;
    bool ready_ = false;
};

}  // namespace

// Grows or shrinks the tab bar to the page count, renames every tab and selects the current page.
// Signals are blocked so these changes do not call SetPage again; the "linked" property makes the
// currentChanged connection happen only on the first call.
void TrgDesignerForm::refreshTabs() {
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > report_.Pages.Count()) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < report_.Pages.Count()) tabs_->addTab(QString());
    for (int i = 0; i < report_.Pages.Count(); ++i)
        tabs_->setTabText(i, QString::fromStdString(PageTabCaption(report_, i)));
    tabs_->setCurrentIndex(pageIndex_);
    if (!tabs_->property("linked").toBool()) {
        tabs_->setProperty("linked", true);
        QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
            // Only a switch to a different page reaches SetPage; -1, sent when the bar becomes
            // empty, is ignored.
            if (index >= 0 && index != pageIndex_) SetPage(index);
        });
    }
}

// An index out of range falls back to 0: after the last of three pages is deleted, SetPage(2)
// shows page 0. Requires at least one page. The dialog window is left before the surface gets the
// new page, because leaving hands the surface back to the scroll area.
void TrgDesignerForm::SetPage(int index) {
    if (index < 0 || index >= report_.Pages.Count()) index = 0;
    TrgPage& page = report_.Pages[index];
    pageIndex_ = index;
    leaveDialogPage();
    ReorderBands(page);
    Surface().SetPage(page, index);
    if (page.PageType == ptDialog) enterDialogPage();
    // The object tools: report objects on report pages, dialog controls on dialog pages.
    for (QAction* action : toolGroup_->actions()) {
        const bool control = action->property("isControl").toBool();
        const bool selectTool = action == Action("OB1");
        bool shown = selectTool || (page.PageType == ptDialog ? control : !control);
        if (mode_ == TrgDesignMode::PageEdit &&
            (action == Action("OB3") || action == Action("OB5")))
            shown = false;
        action->setVisible(shown);
    }
    // Each page change resets the tool to Select and scrolls back to the top left corner.
    Surface().SetTool(DesignTool::Select);
    scrollArea_->verticalScrollBar()->setValue(0);
    scrollArea_->horizontalScrollBar()->setValue(0);
    scrollArea_->LayoutSurface();
    refreshTabs();
    updateToolBars();
    updateCommands();
    updateStatus();
}

// Moves the shared design surface into a new page window's layout and lifts its size limits, so it
// fills the window; moves and resizes of the window then mark the design modified.
void TrgDesignerForm::enterDialogPage() {
    TrgPage& page = report_.Pages[pageIndex_];
    auto* window = new TrgPageForm(page, this, [this] { SetModified(true); });
    dialogWindow_ = window;
    TrgDesignSurface& surface = Surface();
    surface.setParent(window);
    window->layout()->addWidget(&surface);
    surface.setMinimumSize(0, 0);
    surface.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->show();
}

// The surface is taken back before the window is deleted; as the window's child it would otherwise
// be deleted with it.
void TrgDesignerForm::leaveDialogPage() {
    if (dialogWindow_ == nullptr) return;
    scrollArea_->HoldSurface();
    delete std::exchange(dialogWindow_, nullptr);
}

// The page is added before its options dialog opens; on cancel it is deleted again and the earlier
// page shown. Its index is the last one, read before the dialog runs.
void TrgDesignerForm::AddPage() {
    if (mode_ != TrgDesignMode::Full) return;
    Surface().Selection()->DeselectAll();
    TrgPage& page = report_.Pages.Add();
    CreateUniquePageName(page);
    const int index = report_.Pages.Count() - 1;
    bool unlimited = settings_.UnlimitedHeight;
    // The options dialog also edits the designer's unlimited-height setting, which is applied only
    // on OK.
    if (EditPageOptions(page, unlimited, this)) {
        settings_.UnlimitedHeight = unlimited;
        applySettings();
        SetModified(true);
        SetPage(index);
    } else {
        report_.Pages.Delete(index);
        SetPage(pageIndex_);
    }
}

// A dialog page is added without an options dialog and shown at once.
void TrgDesignerForm::AddDialogPage() {
    if (mode_ != TrgDesignMode::Full) return;
    TrgPage& page = report_.Pages.Add();
    CreateUniquePageName(page);
    page.PageType = ptDialog;
    SetModified(true);
    SetPage(report_.Pages.Count() - 1);
}

void TrgDesignerForm::RemovePageAsked() {
    // Refuses with fewer than two pages, so the report always keeps at least one page.
    if (mode_ != TrgDesignMode::Full || report_.Pages.Count() < 2) return;
    const int answer = gui::messageBox(RgLocale().LoadStr(resources::kStrRemovePageQuestion),
                                       RgLocale().LoadStr(resources::kStrConfirm),
                                       gui::MB_YESNO | gui::MB_ICONQUESTION);
    if (answer == gui::IDYES) DeletePage(pageIndex_);
}

void TrgDesignerForm::DeletePage(int index) {
    SetModified(true);
    leaveDialogPage();
    Surface().SetPage(report_.Pages[0], 0);  // nothing of the deleted page stays selected
    DeleteDesignPage(report_, index);
    // Undo and redo are emptied, so no undo step spans the deletion.
    Surface().History().ClearUndo();
    Surface().History().ClearRedo();
    SetPage(0);
}

// The moved page is shown at its new place; history is emptied as when deleting.
void TrgDesignerForm::MovePage(int from, int to) {
    if (mode_ != TrgDesignMode::Full) return;
    leaveDialogPage();
    MoveDesignPage(report_, from, to);
    Surface().History().ClearUndo();
    Surface().History().ClearRedo();
    SetModified(true);
    SetPage(to);
}

void TrgDesignerForm::PageOptions() {
    if (mode_ != TrgDesignMode::Full) return;
    TrgPage& page = report_.Pages[pageIndex_];
    bool unlimited = settings_.UnlimitedHeight;
    if (EditPageOptions(page, unlimited, this)) {
        settings_.UnlimitedHeight = unlimited;
        applySettings();
        SetModified(true);
    }
    // SetPage runs on cancel too, so the surface is rebuilt for the page either way.
    SetPage(pageIndex_);
}

void TrgDesignerForm::ReportOptions() {
    if (mode_ != TrgDesignMode::Full) return;
    if (EditReportOptions(report_, this)) SetModified(true);
    SetPage(pageIndex_);
}

void TrgDesignerForm::DesignerOptions() {
    // Designer options are open in every mode and are not part of the design, so they never mark
    // it modified.
    if (EditDesignerOptions(settings_, this)) applySettings();
    SetPage(pageIndex_);
}

}  // namespace orvane
