// ExportOptionsForm.h: what the export filters' options dialogs share: a dialog centred on the
// screen with its controls in one group box, check boxes bound to the filter's switches, the
// "Scaling factor" edits, and OK and Cancel below (modal results 1 and 2). Every control
// carries its name (CB1, E1, Button1, ...) as its object name, so that a test finds it.
//
// A filter's AskOptions fills its dialog from its properties, runs it modally and reads the
// values back whatever button closed it; the result is the dialog's modal result.
//
// Not here: the dialogs of the single filters (TrgTXTExportForm.h, ...).
#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

// True when options dialogs can be shown (the process has or can make a widget application).
bool ExportOptionsWindowsAvailable();

class TrgExportOptionsForm : public QDialog {
public:
    // A dialog with the caption of string `captionId` whose client area is at least
    // width x height.
    TrgExportOptionsForm(int captionId, int width, int height);

    // Adds the check box `name` with the text of string `textId` to the group box; `indented`
    // sets it in under the one before.
    QCheckBox* AddCheckBox(const char* name, int textId, bool checked, bool indented = false);
    // Adds the "Scaling factor" label (Label1) and the edit `name` labelled `caption` ("X" or
    // "Y") showing `scale`; call once per edit.
    QLineEdit* AddScaleEdit(const char* labelName, const char* name, const char* caption,
                            double scale);
    // Adds a labelled edit of its own line (such as the CSV delimiter).
    QLineEdit* AddEdit(const char* labelName, int labelTextId, const char* name,
                       const std::string& text);

    // Runs the dialog modally: 1 for OK, 2 for Cancel.
    int Execute();

    QGroupBox* Group;
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Cancel"

private:
    QGridLayout* groupLayout_;
    QLabel* scaleLabel_ = nullptr;
    int row_ = 0;
};

// What a filter's AskOptions does with its dialog `Form`: without ShowDialog, or without a
// window system, the export goes on with the options as they are (1); otherwise the dialog,
// filled from `filter`, runs modally and its values count whatever button closed it. The
// result is the dialog's modal result.
template <class Form, class Filter>
std::int16_t AskOptionsWith(Filter& filter) {
    if (!filter.ShowDialog || !ExportOptionsWindowsAvailable()) return 1;
    Form form(filter);
    const int result = form.Execute();
    form.ReadInto(filter);
    return static_cast<std::int16_t>(result);
}

// A scale as an edit shows it: the shortest decimal form ("1", "1.3").
std::string ScaleText(double scale);
// The largest scale a filter takes.
inline constexpr double kMaxScale = 100.0;

// A scale as typed: "," or "." as the decimal separator, surrounding spaces ignored; none for
// text that is no number or a scale that is not above zero and at most kMaxScale.
std::optional<double> TryParseScale(std::string_view text);
// The same, with 1 for what is no scale (as the dialogs read their edits).
double ParseScale(std::string_view text);

}  // namespace orvane
