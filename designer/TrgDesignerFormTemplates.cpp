// TrgDesignerFormTemplates.cpp: reports made from templates, templates saved, and the data
// dictionary dialog.
#include "designer/TrgDesignerForm.h"

#include "designer/TrgDesigner.h"
#include "designer/TrgDictForm.h"
#include "designer/TrgInsFieldsForm.h"
#include "designer/TrgTemplForm.h"
#include "designer/TrgTemplNewForm.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/MessageBox.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <exception>
#include <filesystem>

namespace orvane {
namespace {

// The designer's template folder, or empty when there is no designer instance.
std::string templateDir() {
    TrgDesigner* designer = TrgDesigner::Instance();
    return designer != nullptr ? designer->TemplateDir : std::string();
}

void showError(const std::exception& error) {
    gui::messageBox(error.what(), resources::RgLocale().LoadStr(resources::kStrError),
                    gui::MB_OK | gui::MB_ICONERROR);
}

}  // namespace

void TrgDesignerForm::NewFromTemplate() {
    if (mode_ != TrgDesignMode::Full) return;
    std::string dir = templateDir();
    // Without a template folder, the process's working directory is offered.
    if (dir.empty()) dir = std::filesystem::current_path().string();
    const std::optional<std::string> chosen = ChooseTemplate(dir, this);
    if (!chosen) return;
    Surface().SetPage(report_.Pages[0]);  // nothing of the old design stays selected
    try {
        std::vector<std::string> description;
        TrgPictureData picture;
        // A failed load is reported, but the design is still treated as newly loaded below.
        report_.LoadTemplate(*chosen, description, picture, true);
    } catch (const std::exception& error) {
        showError(error);
    }
    // A load that left no pages gets one, so SetPage(0) in loaded finds a page.
    if (report_.Pages.Count() == 0) report_.Pages.Add();
    // The Untitled name makes the next save ask for a file instead of overwriting the template.
    loaded(resources::RgLocale().LoadStr(resources::kStrUntitled));
    if (fieldsWindow_ != nullptr) fieldsWindow_->Refresh();
}

// Keeps only the file name when a template folder is set: "work/list.rgt" with folder "tpl"
// becomes "tpl/list.rgt". Returns false when the description dialog is cancelled, leaving the
// modified flag as it was.
bool TrgDesignerForm::saveTemplate(const std::string& fileName) {
    std::string target = fileName;
    if (const std::string dir = templateDir(); !dir.empty())
        target = (std::filesystem::path(dir) / std::filesystem::path(fileName).filename()).string();
    const std::optional<TrgTemplateInfo> info = AskNewTemplate(this);
    if (!info) return false;
    report_.SaveTemplate(target, info->Description, info->Picture);
    SetModified(false);
    return true;
}

void TrgDesignerForm::EditDictionary() {
    if (mode_ != TrgDesignMode::Full) return;
    // Only an OK marks the design modified and refreshes the fields window so it lists the changed
    // dictionary.
    if (orvane::EditDictionary(report_, this)) {
        SetModified(true);
        if (fieldsWindow_ != nullptr) fieldsWindow_->Refresh();
    }
}

}  // namespace orvane
