// PreviewFileDialogs.cpp: the Save dialog's entries, completing names, and the two dialogs.
#include "preview/PreviewFileDialogs.h"

#include "output/TrgExportFilter.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QFileDialog>
#include <QStringList>

#include <filesystem>
#include <memory>

namespace orvane {
namespace {

// The one pattern used in both places: the Open dialog's only filter and the Save dialog's first
// entry. Its "*.ext" form is what FileNameForMask can complete a name with.
constexpr const char* kPreparedReportMask = "*.rgp";

// The locale's label with the pattern in trailing parentheses, the part of a name filter that
// QFileDialog reads. The Open filter and the first Save entry both use this text, so they read
// alike.
std::string preparedReportLabel() {
    return resources::RgLocale().LoadStr(resources::kStrReportFile) + " (" + kPreparedReportMask +
           ")";
}

// A filter's description as a name filter: the dialog reads the patterns from the last
// parentheses, which a filter's description usually ends with already.
std::string labelOf(const TrgExportFilterInfo& info) {
    // For example, Mask "*.txt" with Description "Text file (*.txt)" is kept as it is. A plain
    // "Text file" becomes "Text file (*.txt)". Either way the dialog matches on "*.txt".
    const std::string patterns = "(" + info.Mask + ")";
    if (info.Description.ends_with(patterns)) return info.Description;
    return info.Description + " " + patterns;
}

// One filter per choice, in the same order. AskSaveFileName depends on that order: a filter's
// position in this list is the index of its choice.
QStringList nameFilters(const std::vector<TrgSaveChoice>& choices) {
    QStringList filters;
    for (const TrgSaveChoice& choice : choices) filters << QString::fromStdString(choice.Label);
    return filters;
}

// The dialog of the preview's own, run modally; the chosen name, or nothing.
std::optional<std::string> runFileDialog(QFileDialog& dialog) {
    // Qt's own widget dialog rather than the platform's, so that it runs through gui::runModal
    // like the preview's other windows.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (gui::runModal(&dialog) != gui::mrOk) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // A selection that is empty, or whose first name is empty, counts as a cancel.
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return files.front().toStdString();
}

}  // namespace

// Entry 0 has no Filter and stands for the prepared report format. The export filters follow in
// the order ExportFilters() gives them.
std::vector<TrgSaveChoice> SaveDialogChoices() {
    std::vector<TrgSaveChoice> choices{{preparedReportLabel(), kPreparedReportMask, nullptr}};
    for (const TrgExportFilterInfo& info : ExportFilters())
        choices.push_back({labelOf(info), info.Mask, info.Filter});
    return choices;
}

// Entries without a Filter are skipped. For [rgp, PDF, Text], with Default set only on Text, the
// result is 2. With no Default anywhere it is 0, the prepared report entry.
std::size_t DefaultSaveChoice(const std::vector<TrgSaveChoice>& choices) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].Filter != nullptr && choices[i].Filter->Default) return i;
    return 0;
}

// Takes only a mask of the form "*.ext" with no wildcard after the dot. "*.*" fails the find from
// position 2, and "*." fails the size test; both return the name unchanged.
std::string FileNameForMask(const std::string& fileName, const std::string& mask) {
    if (!mask.starts_with("*.") || mask.size() < 3 ||
        mask.find_first_of("*?", 2) != std::string::npos)
        return fileName;
    std::filesystem::path path(fileName);
    // substr(1) of "*.txt" is ".txt". This replaces the last extension ("a.rgp" gives "a.txt") or
    // appends one ("report" gives "report.txt").
    path.replace_extension(mask.substr(1));
    return path.string();
}

std::optional<TrgSaveAnswer> AskSaveFileName(QWidget* parent,
                                             const std::vector<TrgSaveChoice>& choices) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName("SaveDialog");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(choices);
    dialog->setNameFilters(filters);
    // Skipped for an empty list. Otherwise the index is in range, because the filters parallel the
    // choices.
    if (!filters.isEmpty())
        dialog->selectNameFilter(filters[qsizetype(DefaultSaveChoice(choices))]);
    std::optional<std::string> fileName = runFileDialog(*dialog);
    if (!fileName) return std::nullopt;
    // indexOf gives -1 when the selected filter's text is not in the list. The test below maps -1
    // as well as 0 to entry 0. Two entries with the same label resolve to the first.
    const qsizetype chosen = filters.indexOf(dialog->selectedNameFilter());
    return TrgSaveAnswer{*fileName, chosen > 0 ? std::size_t(chosen) : 0};
}

std::optional<std::string> AskOpenFileName(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName("OpenDialog");
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QString::fromStdString(preparedReportLabel()));
    return runFileDialog(*dialog);
}

}  // namespace orvane
