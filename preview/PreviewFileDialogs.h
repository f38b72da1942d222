// PreviewFileDialogs.h: the preview's Open and Save dialogs: what they offer, how a chosen name
// is completed, and running them.
//
// Open offers prepared reports ("Report file (*.rgp)"). Save offers prepared reports first,
// then every registered export filter in registration order (output/TrgExportFilter.h), the
// first filter marked Default preselected; the name chosen takes the extension of the entry.
//
//     const auto choices = SaveDialogChoices();
//     if (auto chosen = AskSaveFileName(window, choices)) { ... chosen->Choice ... }
//
// Both dialogs run through platform/gui's runModal(), so tests meet them with the modal hook;
// their object names are "OpenDialog" and "SaveDialog".
//
// Not here: saving, loading and exporting (TrgPreviewForm.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace orvane {

class TrgExportFilter;

// One entry of the Save dialog.
struct TrgSaveChoice {
    std::string Label;                  // as the dialog lists it, e.g. "Report file (*.rgp)"
    std::string Mask;                   // e.g. "*.rgp"
    TrgExportFilter* Filter = nullptr;  // none for the prepared report format
};

// The prepared report format, then the registered export filters.
std::vector<TrgSaveChoice> SaveDialogChoices();

// The entry preselected: the first filter whose Default is set, else the first entry.
std::size_t DefaultSaveChoice(const std::vector<TrgSaveChoice>& choices);

// `fileName` with its extension replaced by (or, without one, completed with) the extension
// `mask` names: "*.txt" gives ".txt". A mask that names no single extension ("*.*") leaves the
// name as it is.
std::string FileNameForMask(const std::string& fileName, const std::string& mask);

// A name and the entry it was chosen with.
struct TrgSaveAnswer {
    std::string FileName;  // as typed, not yet completed
    std::size_t Choice = 0;
};

// The Save dialog over `parent`; nothing when it was cancelled.
std::optional<TrgSaveAnswer> AskSaveFileName(QWidget* parent,
                                             const std::vector<TrgSaveChoice>& choices);

// The Open dialog for prepared reports over `parent`; nothing when it was cancelled.
std::optional<std::string> AskOpenFileName(QWidget* parent);

}  // namespace orvane
