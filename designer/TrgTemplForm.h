// TrgTemplForm.h: the "New report" dialog: the templates of the template directory
// (TemplateList.h) by name, with the chosen one's picture and description. A template that
// cannot be read is listed greyed, with the reason in place of its description, and cannot be
// chosen. A double click on a template, or OK, chooses it.
//
//     if (std::optional<std::string> file = ChooseTemplate(templateDir, this))
//         report.LoadTemplate(*file, description, picture, true);
//
// Not here: loading the chosen template into the report (the designer window), the "New
// template" dialog (TrgTemplNewForm.h).
#pragma once

#include "designer/TemplateList.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

class TrgPicturePreview;

class TrgTemplForm : public QDialog {
public:
    explicit TrgTemplForm(const std::string& directory, QWidget* parent = nullptr);

    const std::vector<TrgTemplateEntry>& Templates() const noexcept { return templates_; }
    // The file of the chosen template; empty when none, or a damaged one, is chosen.
    std::string ChosenFile() const;

    QListWidget* TemplateList;
    TrgPicturePreview* Picture;
    QPlainTextEdit* Description;
    QLabel* NoTemplatesLabel;  // shown when the directory holds none
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    const TrgTemplateEntry* chosenEntry() const;
    void showChosen();

    std::vector<TrgTemplateEntry> templates_;
};

// Runs the dialog on the templates of `directory`: the chosen file on OK, else nothing.
std::optional<std::string> ChooseTemplate(const std::string& directory, QWidget* parent = nullptr);

}  // namespace orvane
