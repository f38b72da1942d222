// TrgDesignerFormFiles.cpp: new, open, save, save as, the question about unsaved changes, and
// the preview of the report from the designer.
#include "designer/TrgDesignerForm.h"

#include "designer/TrgDesigner.h"
#include "engine/core/model/TrgCompositeReport.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/UniqueNames.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QFileDialog>

#include <exception>
#include <filesystem>

namespace orvane {
namespace {

using resources::RgLocale;

// Loads the localized string for a resource id; each call builds its own locale object.
std::string text(int id) { return RgLocale().LoadStr(id); }

// The Open and Save dialogs' filter lists.
QStringList openFilters() {
    // The order matters: runFileDialog reports the index of the chosen filter, and OpenReport
    // treats index 1, the dictionary entry, differently from index 0.
    return {QString::fromStdString(text(resources::kStrTavrixForm) + " (*.rgf)"),
            QString::fromStdString(text(resources::kStrTavrixDictionary) + " (*.rgd)")};
}
QStringList saveFilters() {
    // Index 0 is the form, 1 the template and 2 the dictionary, matching the cases of the switch
    // in SaveReportAs; any other index falls to its default and saves a form.
    return {QString::fromStdString(text(resources::kStrTavrixForm) + " (*.rgf)"),
            QString::fromStdString(text(resources::kStrTavrixTemplate) + " (*.rgt)"),
            QString::fromStdString(text(resources::kStrTavrixDictionary) + " (*.rgd)")};
}

// Runs a modal file dialog and returns the chosen path with the index of the chosen name filter,
// or nullopt when the dialog is not accepted with OK or nothing is selected.
std::optional<TrgDesignFileAnswer> runFileDialog(QWidget* parent, bool save, const std::string& dir,
                                                 const std::string& name) {
    QFileDialog dialog(parent);
    dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only an existing file, while saving accepts any name, so a new file can be
    // created.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = save ? saveFilters() : openFilters();
    dialog.setNameFilters(filters);
    // The first filter, the form type, is preselected, so a user who leaves the filter alone opens
    // or saves a form.
    dialog.selectNameFilter(filters.front());
    // Empty directory or file name leaves the dialog's own default in place.
    if (!dir.empty()) dialog.setDirectory(QString::fromStdString(dir));
    if (!name.empty()) dialog.selectFile(QString::fromStdString(name));
    if (gui::runModal(&dialog) != gui::mrOk || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf gives -1 if the selected filter text is not in the list; on save, -1 reaches the
    // default case and writes a form.
    return TrgDesignFileAnswer{dialog.selectedFiles().front().toStdString(),
                               int(filters.indexOf(dialog.selectedNameFilter()))};
}

// Replaces the last extension or adds one: "reports/sales.txt" with ".rgf" gives
// "reports/sales.rgf", and "reports/sales" also gives "reports/sales.rgf".
std::string withExtension(const std::string& fileName, const char* extension) {
    std::filesystem::path path(fileName);
    path.replace_extension(extension);
    return path.string();
}

// Shows the exception's message in a modal error box with the localized error caption.
void showError(const std::exception& error) {
    gui::messageBox(error.what(), text(resources::kStrError), gui::MB_OK | gui::MB_ICONERROR);
}

}  // namespace

// Builds the title as the designer text, " - ", then the file's name without its folder; outside
// Full mode the localized Untitled text is shown whatever DesignFileName holds.
std::string TrgDesignerForm::fileCaption() const {
    const std::string shown = mode_ == TrgDesignMode::Full
                                  ? std::filesystem::path(DesignFileName).filename().string()
                                  : text(resources::kStrUntitled);
    return text(resources::kStrDesigner) + " - " + shown;
}

// Returns true when the current design may be replaced: nothing is modified, the user answers No,
// or answers Yes and the save succeeds. Cancel, or a save that fails or is abandoned, returns
// false, and NewReport and OpenReport then stop.
bool TrgDesignerForm::askToSave() {
    if (!IsModified()) return true;
    const std::string question = text(resources::kStrSaveChanges) + " " + text(resources::kStrTo) +
                                 " " + std::filesystem::path(DesignFileName).filename().string() +
                                 "?";
    const int answer = gui::messageBox(question, text(resources::kStrConfirm),
                                       gui::MB_YESNOCANCEL | gui::MB_ICONQUESTION);
    if (answer == gui::IDCANCEL) return false;
    // When the design was never saved this goes through Save As, so cancelling that file dialog
    // also returns false and keeps the current design.
    if (answer == gui::IDYES) return SaveReport();
    return true;
}

// Shared ending once a design has been replaced: undo and redo are emptied so no step reaches into
// the previous design, the design counts as unmodified, page 0 is shown and the title follows the
// new name.
void TrgDesignerForm::loaded(const std::string& fileName) {
    Surface().History().ClearUndo();
    Surface().History().ClearRedo();
    DesignFileName = fileName;
    SetModified(false);
    SetPage(0);
    setWindowTitle(QString::fromStdString(fileCaption()));
}

void TrgDesignerForm::NewReport() {
    if (mode_ != TrgDesignMode::Full || !askToSave()) return;
    // One page is added after clearing so SetPage(0) in loaded always finds a page.
    report_.ClearReport();
    TrgPage& page = report_.Pages.Add();
    CreateUniquePageName(page);
    // The Untitled text as the file name is what later makes SaveReport go through Save As.
    loaded(text(resources::kStrUntitled));
}

void TrgDesignerForm::OpenReport() {
    if (mode_ != TrgDesignMode::Full || !askToSave()) return;
    TrgDesigner* designer = TrgDesigner::Instance();
    // A host load handler replaces the dialog entirely: it loads into report_ and fills the name;
    // opened starts true, so a handler that leaves it alone counts as a successful load.
    if (designer != nullptr && designer->OnLoadReport) {
        std::string name;
        bool opened = true;
        designer->OnLoadReport(report_, name, opened);
        if (opened) loaded(name);
        return;
    }
    const std::string dir = designer != nullptr ? designer->OpenDir : std::string();
    const std::optional<TrgDesignFileAnswer> answer =
        AskOpenFile ? AskOpenFile(dir) : runFileDialog(this, false, dir, {});
    if (!answer) return;
    if (answer->Filter == 1) {
        // A dictionary file goes into the report's dictionary; the design stays as it is.
        try {
            report_.Dictionary.LoadFromFile(answer->FileName);
        } catch (const std::exception& error) {
            showError(error);
        }
        return;
    }
    // Repaints are held off while the surface is moved to page 0 and the file is read, then turned
    // back on.
    Surface().setUpdatesEnabled(false);
    Surface().SetPage(report_.Pages[0]);  // nothing of the old design stays selected
    const bool found = report_.LoadFromFile(answer->FileName);
    Surface().setUpdatesEnabled(true);
    // A failed load keeps the old name, history and modified flag; SetPage(0) only shows page 0
    // again, since the surface was pointed at it above.
    if (found) loaded(answer->FileName);
    else SetPage(0);
}

bool TrgDesignerForm::SaveReport() {
    // The Untitled text as the file name marks a design never saved, so the name is asked for
    // first.
    if (DesignFileName == text(resources::kStrUntitled)) return SaveReportAs();
    bool saved = true;
    if (TrgDesigner* designer = TrgDesigner::Instance(); designer && designer->OnSaveReport) {
        std::string name = DesignFileName;
        // The host handler gets a copy of the name and false for "save as"; saved starts true, so
        // a handler that does not set it counts as success.
        designer->OnSaveReport(report_, name, false, saved);
    } else {
        try {
            report_.SaveToFile(DesignFileName);
        } catch (const std::exception& error) {
            showError(error);
            saved = false;
        }
    }
    // The outcome is also kept in LastSaveSucceeded for code that does not see the return value.
    LastSaveSucceeded = saved;
    // On failure the modified flag stays set, so the unsaved-changes question will come again.
    if (saved) SetModified(false);
    return saved;
}

bool TrgDesignerForm::SaveReportAs() {
    TrgDesigner* designer = TrgDesigner::Instance();
    // With a host handler, the name it returns becomes DesignFileName and the title, but only when
    // it reports success.
    if (designer != nullptr && designer->OnSaveReport) {
        std::string name = DesignFileName;
        bool saved = true;
        designer->OnSaveReport(report_, name, true, saved);
        LastSaveSucceeded = saved;
        if (saved) {
            DesignFileName = name;
            SetModified(false);
            setWindowTitle(QString::fromStdString(fileCaption()));
        }
        return saved;
    }
    const std::string dir = designer != nullptr ? designer->SaveDir : std::string();
    const std::optional<TrgDesignFileAnswer> answer =
        AskSaveFile ? AskSaveFile(dir, DesignFileName)
                    : runFileDialog(this, true, dir, DesignFileName);
    // A cancelled dialog counts as a failed save, which makes askToSave stop the operation waiting
    // on it.
    if (!answer) return LastSaveSucceeded = false;
    try {
        switch (answer->Filter) {
        // A template leaves DesignFileName and the title as they were; saveTemplate itself clears
        // the modified flag on success.
        case 1: return LastSaveSucceeded = saveTemplate(withExtension(answer->FileName, ".rgt"));
        case 2:
            // The dictionary alone: not a save of the report.
            report_.Dictionary.SaveToFile(withExtension(answer->FileName, ".rgd"));
            return LastSaveSucceeded = false;
        default: {
            // The extension follows the filter, not what was typed: "reports/sales.txt" saved as a
            // form is written as "reports/sales.rgf".
            const std::string fileName = withExtension(answer->FileName, ".rgf");
            report_.SaveToFile(fileName);
            DesignFileName = fileName;
            SetModified(false);
            setWindowTitle(QString::fromStdString(fileCaption()));
            return LastSaveSucceeded = true;
        }
        }
    } catch (const std::exception& error) {
        showError(error);
        return LastSaveSucceeded = false;
    }
}

void TrgDesignerForm::PreviewReport() {
    // Previewing is only offered in Full mode and never for a composite report.
    if (mode_ != TrgDesignMode::Full || dynamic_cast<TrgCompositeReport*>(&report_) != nullptr)
        return;
    Surface().Selection()->DeselectAll();
    Surface().setUpdatesEnabled(false);
    // ModalPreview is forced to true for the preview and its previous value restored afterwards,
    // also after an exception, since the catch handles it before the restore.
    const bool modal = std::exchange(report_.ModalPreview, true);
    try {
        report_.SetPreview(nullptr);
        // ShowPrepared is reached only when Prepare reports success.
        if (report_.Prepare()) report_.ShowPrepared();
    } catch (const std::exception& error) {
        showError(error);
    }
    report_.ModalPreview = modal;
    // The engine's current report is set back to this report after the preview.
    Engine().CurrentReport = &report_;
    Surface().setUpdatesEnabled(true);
    // Rebuilds the surface, tabs and tools for the page that was shown before, then lets the host
    // react through OnShow.
    SetPage(pageIndex_);
    updateToolBars();
    if (TrgDesigner* designer = TrgDesigner::Instance(); designer && designer->OnShow)
        designer->OnShow();
}

}  // namespace orvane
