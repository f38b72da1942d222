// TrgDesignerForm.cpp: the window's layout, its link to the surface, the status bar, the
// settings, closing, and running the window modally.
#include "designer/TrgDesignerForm.h"

#include "designer/DesignEditorDialogs.h"
#include "designer/DesignUnits.h"
#include "designer/DesignerLayout.h"
#include "designer/TrgBandTypesForm.h"
#include "designer/TrgDesigner.h"
#include "designer/TrgInsFieldsForm.h"
#include "designer/inspector/PropertyEditors.h"
#include "designer/inspector/TrgInspForm.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "preview/FormPlacement.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace orvane {
namespace {

// Builds the designer main window around the design surface and keeps the two in step. The
// constructor lays out the page tabs, scroll area and status panels, wires the surface's callbacks
// to window methods, and creates the actions, menus, tool bars and two dock windows. It then loads
// the stored settings, placement and layout under kFormName, and the destructor writes them back.
// Surface changes flow back through selectionChanged and pageModified, which refresh the
// inspector, tool bars, commands and status bar. closeEvent decides the close result, and
// RunDesigner shows the window modally; InstallDesigner registers RunDesigner with the engine.
constexpr const char* kFormName = "TrgDesignerForm";

}  // namespace

TrgDesignerForm::TrgDesignerForm(TrgReport& report, TrgDesignMode mode, QWidget* parent)
    : QMainWindow(parent), report_(report), mode_(mode) {
    setObjectName(kFormName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A report with no pages gets one, so SetPage(0) below always has a page to show.
    if (report_.Pages.Count() == 0) report_.Pages.Add();
    Engine().CurrentReport = &report_;

    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs_ = new QTabBar(centre);
    tabs_->setObjectName("Tab1");
    tabs_->setExpanding(false);
    // Tab events pass through eventFilter, which handles tab dragging and the tab menu.
    tabs_->installEventFilter(this);
    layout->addWidget(tabs_);
    scrollArea_ = new TrgDesignScrollArea(centre);
    scrollArea_->setObjectName("ScrollBox1");
    layout->addWidget(scrollArea_, 1);
    setCentralWidget(centre);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    unitsPanel_ = new QLabel(bar);
    unitsPanel_->setObjectName("UnitsPanel");
    unitsPanel_->setFixedWidth(75);
    // Double-clicking the units panel cycles the units, through eventFilter.
    unitsPanel_->installEventFilter(this);
    positionPanel_ = new QLabel(bar);
    positionPanel_->setObjectName("PositionPanel");
    positionPanel_->setMinimumWidth(230);
    namePanel_ = new QLabel(bar);
    namePanel_->setObjectName("NamePanel");
    bar->addWidget(unitsPanel_);
    bar->addWidget(positionPanel_);
    bar->addWidget(namePanel_, 1);
    setStatusBar(bar);

    TrgDesignSurface& surface = Surface();
    surface.Report = &report_;
    // Mouse moves and leaves on the surface reach eventFilter, which tracks the pointer for the
    // status bar.
    surface.installEventFilter(this);
    surface.OnSelectionChanged = [this] { selectionChanged(); };
    surface.OnModified = [this] { pageModified(); };
    surface.OnToolBarsChanged = [this] { updateToolBars(); };
    surface.OnSettingsChanged = [this] {
        settings_.GridShow = Surface().GridShow;
        updateCommands();
    };
    surface.OnEditPage = [this] {
        // Page options open only in Full mode and never on dialog pages.
        if (mode_ == TrgDesignMode::Full && report_.Pages[pageIndex_].PageType != ptDialog)
            PageOptions();
    };
    surface.OnContextMenu = [this](QPoint global) { showContextMenu(global); };
    surface.ChooseBandType = [this](const std::vector<std::uint16_t>& allowed) {
        return ChooseBandTypeByDialog(allowed, this);
    };
    // The editor fonts are read from the current settings on each call. The sizes are stored as
    // text, and std::atoi gives 0 for text that is not a number.
    InstallEditorDialogs(surface, this, [this] {
        TrgEditorFonts fonts;
        fonts.TextFontName = settings_.TextFontName;
        fonts.TextFontSize = std::atoi(settings_.TextFontSize.c_str());
        fonts.ScriptFontName = settings_.ScriptFontName;
        fonts.ScriptFontSize = std::atoi(settings_.ScriptFontSize.c_str());
        fonts.UseDefaultFont = settings_.UseDefaultFont;
        return fonts;
    });
    // A page index out of range is ignored.
    surface.Editors.OpenPage = [this](int index) {
        if (index >= 0 && index < report_.Pages.Count()) SetPage(index);
    };

    createActions();
    createMenus();
    createToolBars();
    createToolWindows();

    // Showing the window: empty histories, not modified, the last-used font reset, page 0.
    settings_ = TrgDesignerSettings::Read();
    applySettings();
    DesignLastUsed().FontName = "Arial";
    DesignLastUsed().FontSize = 10;
    // In Full mode the report's file name is used when it has one; otherwise the localised
    // untitled name is used.
    DesignFileName = mode_ == TrgDesignMode::Full && !report_.FileName.empty()
                         ? report_.FileName
                         : resources::RgLocale().LoadStr(resources::kStrUntitled);
    Surface().History().ClearUndo();
    Surface().History().ClearRedo();
    SetPage(0);
    SetModified(false);
    setWindowTitle(QString::fromStdString(fileCaption()));
    // When RestoreFormPlacement returns true, the window is maximised on top of the restored
    // placement.
    if (RestoreFormPlacement(*this, kFormName)) setWindowState(windowState() | Qt::WindowMaximized);
    RestoreDesignerLayout(*this, layoutParts());
    applyModeEnabling();  // after the stored layout: what the mode hides stays hidden
}

// Gives the parts under which the layout is stored and restored; the inspector split is the width
// of the inspector grid's first column.
TrgDesignerLayoutParts TrgDesignerForm::layoutParts() {
    TrgDesignerLayoutParts parts;
    parts.ToolBars = toolBars_;
    parts.Windows = {{"TrgInspForm", inspectorDock_}, {"TrgInsFieldsForm", fieldsDock_}};
    parts.SplitPos = [this] { return inspector_->Grid->columnWidth(0); };
    parts.SetSplitPos = [this](int width) { inspector_->Grid->setColumnWidth(0, width); };
    return parts;
}

void TrgDesignerForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // After Qt's own handling, the host's OnShow handler runs if a TrgDesigner exists and has set
    // one.
    if (TrgDesigner* designer = TrgDesigner::Instance(); designer && designer->OnShow)
        designer->OnShow();
}

TrgDesignerForm::~TrgDesignerForm() {
    Surface().History().ClearUndo();
    Surface().History().ClearRedo();
    settings_.Write();
    StoreFormPlacement(*this, kFormName);
    StoreDesignerLayout(*this, layoutParts());
    // In Full mode the designer's file name is stored back into the report.
    if (mode_ == TrgDesignMode::Full) report_.FileName = DesignFileName;
    leaveDialogPage();
}

void TrgDesignerForm::createToolWindows() {
    // The object inspector at the right, the database fields window below it; each may float.
    inspector_ = new TrgInspForm(this);
    inspector_->Link(
        Surface(), [this] { return settings_.Units; }, &report_);
    // An inspector edit can change page names, fields and the selected object's status, so the
    // tabs, fields list and status bar are all refreshed.
    inspector_->OnEdited = [this] {
        refreshTabs();
        if (fieldsWindow_ != nullptr) fieldsWindow_->Refresh();
        updateStatus();
    };
    inspectorDock_ = new QDockWidget(
        QString::fromStdString(resources::RgLocale().LoadStr(resources::kStrObjectInspector)),
        this);
    inspectorDock_->setObjectName("TrgInspForm");
    inspectorDock_->setWidget(inspector_);
    addDockWidget(Qt::RightDockWidgetArea, inspectorDock_);

    fieldsWindow_ = new TrgInsFieldsForm(this);
    fieldsWindow_->SetDictionary(&report_.Dictionary);
    fieldsWindow_->OnInsert = [this](const std::string& reference) {
        // A double click puts the field at the top-left of the visible part of the page.
        const QPoint at = Surface().visibleRegion().boundingRect().topLeft() + QPoint(20, 20);
        Surface().DropField(reference, at);
    };
    fieldsDock_ = new QDockWidget(
        QString::fromStdString(resources::RgLocale().LoadStr(resources::kStrInsertDataField)),
        this);
    fieldsDock_->setObjectName("TrgInsFieldsForm");
    fieldsDock_->setWidget(fieldsWindow_);
    addDockWidget(Qt::RightDockWidgetArea, fieldsDock_);

    Surface().OnShowInspector = [this] {
        inspectorDock_->show();
        inspectorDock_->raise();
    };
    Surface().OnShowFieldsWindow = [this] {
        // The fields window opens only in Full mode, and its list is refreshed before it is shown.
        if (mode_ != TrgDesignMode::Full) return;
        fieldsWindow_->Refresh();
        fieldsDock_->show();
        fieldsDock_->raise();
    };
    // The docks' show and hide toggles are added to the Toolbars menu only if the menus created
    // one.
    if (QMenu* toolBars = menuBar()->findChild<QMenu*>("ToolbarsMenu")) {
        QAction* inspector = inspectorDock_->toggleViewAction();
        inspector->setText(QString::fromStdString(
            resources::RgLocale().LoadStr(resources::kStrMenuObjectInspector)));
        toolBars->addAction(inspector);
        QAction* fields = fieldsDock_->toggleViewAction();
        fields->setText(
            QString::fromStdString(resources::RgLocale().LoadStr(resources::kStrInsertDataField)));
        toolBars->addAction(fields);
    }
}

void TrgDesignerForm::applySettings() {
    TrgDesignSurface& surface = Surface();
    surface.GridShow = settings_.GridShow;
    surface.GridAlign = settings_.GridAlign;
    surface.GridSize = settings_.GridSize;
    surface.EditAfterInsert = settings_.EditAfterInsert;
    // A Selection setting of 1 shows contents while dragging; any other value turns this off.
    surface.ShowContentsWhileDragging = settings_.Selection == 1;
    surface.BandTitles = settings_.BandTitles;
    surface.UnlimitedHeight = settings_.UnlimitedHeight;
    scrollArea_->PagePosition = static_cast<DesignPagePosition>(settings_.PagePosition);
    surface.update();
    updateCommands();
    updateStatus();
}

void TrgDesignerForm::SetModified(bool modified) {
    // Editing a finished page, a change stays a change of the page even after the page was
    // saved as a report file: the preview still asks whether to keep it.
    if (modified && mode_ == TrgDesignMode::PageEdit) pageChanged_ = true;
    // saveNeeded_ tracks saving of the file, while pageChanged_ tracks the page. In PageEdit mode,
    // report_.Modified therefore stays true after a save once any change was made.
    saveNeeded_ = modified;
    report_.Modified = modified || pageChanged_;
    // The save action is enabled only while there is something to save.
    if (QAction* save = Action("FileBtn3")) save->setEnabled(modified);
}

bool TrgDesignerForm::IsModified() const { return saveNeeded_; }

void TrgDesignerForm::pageModified() {
    SetModified(true);
    updateStatus();
    updateCommands();
}

void TrgDesignerForm::selectionChanged() {
    if (inspector_ != nullptr) inspector_->Refresh();
    updateToolBars();
    updateCommands();
    updateStatus();
}

void TrgDesignerForm::updateStatus() {
    // Builds the status from the selection, the units and the last pointer position. The size and
    // scale are appended, each after three spaces, only when they are not empty.
    status_ = DesignStatusOf(Surface().Selection(), settings_.Units, std::nullopt, pointer_);
    unitsPanel_->setText(QString::fromStdString(status_.Units));
    QString position = QString::fromStdString(status_.Position);
    if (!status_.Size.empty())
        position += QStringLiteral("   ") + QString::fromStdString(status_.Size);
    if (!status_.Scale.empty())
        position += QStringLiteral("   ") + QString::fromStdString(status_.Scale);
    positionPanel_->setText(position);
    namePanel_->setText(QString::fromStdString(status_.Name));
}

void TrgDesignerForm::cycleUnits() {
    settings_.Units = NextUnits(settings_.Units);
    updateStatus();
}

bool TrgDesignerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == unitsPanel_ && event->type() == QEvent::MouseButtonDblClick) {
        cycleUnits();
        return true;
    }
    if (fontNameBox_ != nullptr && watched == fontNameBox_->lineEdit() &&
        event->type() == QEvent::MouseButtonDblClick) {
        if (ShowFontDialog(Surface(), this)) selectionChanged();
        return true;
    }
    // The surface branch always returns false, so the surface's own mouse handling still runs;
    // events that are consumed return true.
    if (watched == &Surface()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            pointer_ = canvas::Point{at.x(), at.y()};
            // The pointer position is shown only when nothing is selected; with a selection, the
            // status keeps describing the selection.
            if (Surface().Selection() == nullptr || Surface().Selection()->Count() == 0)
                updateStatus();
        } else if (event->type() == QEvent::Leave) {
            pointer_.reset();
        }
        return false;
    }
    if (watched == tabs_) {
        // Dragging a tab onto another moves its page there.
        if (event->type() == QEvent::MouseButtonPress) {
            dragTab_ = tabs_->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const int target = tabs_->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // dragTab_ is reset to -1 on every release. A release without a recorded press, onto
            // no tab, or onto the same tab moves nothing.
            const int from = std::exchange(dragTab_, -1);
            if (mode_ == TrgDesignMode::Full && from >= 0 && target >= 0 && target != from) {
                MovePage(from, target);
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu && mode_ == TrgDesignMode::Full) {
            showTabMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TrgDesignerForm::closeEvent(QCloseEvent* event) {
    // Once closing_ is set, any further close is accepted at once.
    if (closing_) {
        event->accept();
        return;
    }
    // result starts as exitResult_, which Exit sets to mrOk. exitResult_ is reset to mrCancel
    // after each decision, so the next close starts from Cancel.
    int result = exitResult_;
    TrgDesigner* designer = TrgDesigner::Instance();
    // The question is asked only in Full mode with unsaved changes; the host's TrgDesigner can
    // turn it off with CloseQuery.
    const bool ask = mode_ == TrgDesignMode::Full && IsModified() &&
                     (designer == nullptr || designer->CloseQuery);
    if (ask) {
        const std::string question = resources::RgLocale().LoadStr(resources::kStrSaveChanges) +
                                     " " + resources::RgLocale().LoadStr(resources::kStrTo) + " " +
                                     std::filesystem::path(DesignFileName).filename().string() +
                                     "?";
        const int answer =
            gui::messageBox(question, resources::RgLocale().LoadStr(resources::kStrConfirm),
                            gui::MB_YESNOCANCEL | gui::MB_ICONQUESTION);
        // Cancel, or Yes followed by a failed save, keeps the window open. No closes with
        // mrCancel, and Yes with a successful save keeps result.
        if (answer == gui::IDCANCEL || (answer == gui::IDYES && !SaveReport())) {
            event->ignore();
            exitResult_ = gui::mrCancel;
            return;
        }
        if (answer == gui::IDNO) result = gui::mrCancel;
    }
    CloseResult = result;
    exitResult_ = gui::mrCancel;
    if (gui::isRunningModal(this)) {
        // The modal loop ends with the result decided here, once this event is over.
        event->ignore();
        closing_ = true;
        QTimer::singleShot(0, this, [this, result] {
            // If ending the modal loop fails, closing_ is cleared so a later close is decided
            // again.
            if (!gui::endModal(this, result)) closing_ = false;
        });
        return;
    }
    event->accept();
}

void TrgDesignerForm::Exit() {
    exitResult_ = gui::mrOk;
    close();
}

int RunDesigner(TrgReport& report, TrgDesignMode mode) {
    // The window lives on this stack frame for the whole modal run, and the modal result is
    // returned.
    TrgDesignerForm window(report, mode);
    return gui::runModal(&window);
}

void InstallDesigner() {
    Engine().RegisterDesigner(
        [](TrgReport& report, TrgDesignMode mode) { return RunDesigner(report, mode); });
}

}  // namespace orvane
