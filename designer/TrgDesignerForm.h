// TrgDesignerForm.h: the designer window around the design surface: menus and tool bars
// (standard, text, rectangle, objects, alignment palette, tools), the page tabs, the status
// bar, the object inspector and the database fields window; opening, saving and creating
// reports; adding, removing, moving pages and their options; the report and designer options;
// a preview of the report; the settings kept per user.
//
// It edits `report` (the engine's current report) in one of two modes: Full (a whole report,
// opened by Design()) or PageEdit (a finished page the preview made the report's only page:
// no new, open, preview, band and sub-report tools, pages, page and report options, nor
// dictionary). Shown modally through RunDesigner, it returns its modal result: 1 after Exit,
// 2 after "No" to the question about unsaved changes.
//
//     TrgDesignerForm window(report, TrgDesignMode::Full);
//     window.SetPage(1);
//     window.Surface().SetTool(DesignTool::Text);
//     window.SaveReport();   // "Untitled": the Save dialog first
//
// Every action is a QAction named after its control (FileBtn1 … ExitB, FrB1 …, Align1 …), so
// that tests find them. A TrgDesigner component, when one exists, decides the closing question,
// the hidden buttons, the dialogs' folders and replaces loading and saving.
//
// Not here: the surface and its commands (TrgDesignSurface.h), the dialogs (TrgPgoptForm.h,
// TrgDocOptForm.h, TrgDesOptionsForm.h, ...), the pages' arithmetic (DesignPages.h).
#pragma once

#include "designer/DesignerSettings.h"
#include "designer/DesignerStatus.h"
#include "designer/TrgDesignScrollArea.h"
#include "engine/core/EngineContext.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QTabBar;
class QToolBar;

namespace orvane {

class TrgInsFieldsForm;
class TrgInspForm;
class TrgReport;

// The answer of a file dialog: the name and the entry of the filter list it was chosen with
// (from 0).
struct TrgDesignFileAnswer {
    std::string FileName;
    int Filter = 0;
};

class TrgDesignerForm : public QMainWindow {
public:
    TrgDesignerForm(TrgReport& report, TrgDesignMode mode, QWidget* parent = nullptr);
    ~TrgDesignerForm() override;

    TrgReport& Report() const { return report_; }
    TrgDesignMode Mode() const { return mode_; }
    TrgDesignSurface& Surface() { return scrollArea_->Surface(); }
    TrgDesignScrollArea& ScrollArea() { return *scrollArea_; }
    TrgDesignerSettings& Settings() { return settings_; }
    // The action named `name` (FileBtn1, CutB, Align3, ...), or nullptr.
    QAction* Action(const std::string& name) const;
    QTabBar& Tabs() const { return *tabs_; }
    TrgInspForm& Inspector() const { return *inspector_; }
    TrgInsFieldsForm& FieldsWindow() const { return *fieldsWindow_; }

    std::string DesignFileName;  // "Untitled" for a new report
    bool LastSaveSucceeded = false;

    // --- Files ---
    // Each asks first, when the report is modified, whether to save it (Yes, No, Cancel).
    void NewReport();
    void NewFromTemplate();  // does not ask
    void OpenReport();
    bool SaveReport();    // Save as for "Untitled"
    bool SaveReportAs();  // report, template or dictionary
    void PreviewReport();

    // --- Pages ---
    void SetPage(int index);
    int PageIndex() const { return pageIndex_; }
    void AddPage();
    void AddDialogPage();
    void DeletePage(int index);
    void RemovePageAsked();  // "Remove this page?"
    // Moves page `from` to `to` as dragging its tab does.
    void MovePage(int from, int to);
    void PageOptions();
    void ReportOptions();
    void DesignerOptions();
    void EditDictionary();

    // Closes the window as "Exit" does: modal result 1, unless the question about unsaved
    // changes is answered No (2) or Cancel (the window stays).
    void Exit();
    // The result the last close decided: 1 after Exit, 2 after No or the close box.
    int CloseResult = 0;

    // Whether the report has changes not yet saved (Save is enabled exactly then). The
    // report's Modified follows; editing a finished page it stays set once the page changed.
    void SetModified(bool modified);
    bool IsModified() const;

    // The file dialogs; tests replace them. Unset: the real dialogs. (Questions go through
    // platform/gui's message boxes, which tests answer with their handler.)
    std::function<std::optional<TrgDesignFileAnswer>(const std::string& dir)> AskOpenFile;
    std::function<std::optional<TrgDesignFileAnswer>(const std::string& dir,
                                                     const std::string& name)>
        AskSaveFile;

    // The status bar's texts as they stand.
    const TrgDesignStatus& Status() const { return status_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TrgDesignerFormActions.cpp
    void createActions();
    void createMenus();
    void createToolBars();
    QAction* addAction(const std::string& name, const QString& text, const QString& hint,
                       const QIcon& icon, std::function<void()> run);
    void updateCommands();     // enabling of the edit commands and the tool bars' state
    void updateToolBars();     // the property tool bars show the selection
    void applyModeEnabling();  // page-edit mode and HideDisabledButtons
    void showContextMenu(QPoint global);
    void showTabMenu(QPoint global);
    // TrgDesignerFormFiles.cpp
    bool askToSave();  // true: go on (saved or discarded); false: cancelled
    std::string fileCaption() const;
    void loaded(const std::string& fileName);
    // TrgDesignerFormTemplates.cpp: the template's description and picture asked for, then
    // the template written; false when cancelled or it failed.
    bool saveTemplate(const std::string& fileName);
    // TrgDesignerFormPages.cpp
    void refreshTabs();
    void enterDialogPage();
    void leaveDialogPage();
    // TrgDesignerForm.cpp
    void applySettings();
    void updateStatus();
    void selectionChanged();
    void pageModified();
    void cycleUnits();
    void createToolWindows();
    struct TrgDesignerLayoutParts layoutParts();

    TrgReport& report_;
    TrgDesignMode mode_;
    TrgDesignerSettings settings_;
    int pageIndex_ = 0;
    int exitResult_ = 2;    // the result a close gives: Exit makes it 1
    bool closing_ = false;  // the close was decided; the modal loop ends next
    bool saveNeeded_ = false;
    bool pageChanged_ = false;  // editing a finished page: the page was changed

    TrgDesignScrollArea* scrollArea_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QWidget* dialogWindow_ = nullptr;  // the window a dialog page is designed in
    QLabel* unitsPanel_ = nullptr;
    QLabel* positionPanel_ = nullptr;
    QLabel* namePanel_ = nullptr;
    TrgDesignStatus status_;
    std::optional<canvas::Point> pointer_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QToolBar*> toolBars_;
    QActionGroup* toolGroup_ = nullptr;
    QComboBox* fontNameBox_ = nullptr;
    QComboBox* fontSizeBox_ = nullptr;
    QComboBox* frameWidthBox_ = nullptr;
    QMenu* objectMenu_ = nullptr;
    TrgInspForm* inspector_ = nullptr;
    TrgInsFieldsForm* fieldsWindow_ = nullptr;
    QDockWidget* inspectorDock_ = nullptr;
    QDockWidget* fieldsDock_ = nullptr;
    bool updatingToolBars_ = false;
    int dragTab_ = -1;
};

// Shows a designer window on `report` modally and returns its modal result.
int RunDesigner(TrgReport& report, TrgDesignMode mode);

// Registers RunDesigner as the engine's designer (Design(), the preview's page editing).
void InstallDesigner();

}  // namespace orvane
