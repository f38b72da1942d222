// ExportOptionsForm.cpp: the shared frame of the export options dialogs.
#include "output/ExportOptionsForm.h"

#include "platform/gui/Application.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

namespace orvane {
namespace {

// Loads string `id` from the current locale's resources and turns it into a QString, so every
// caption, check box text and label of the dialog follows the user's language.
QString stringOf(int id) { return QString::fromStdString(resources::RgLocale().LoadStr(id)); }

}  // namespace

// The dialog is a vertical layout holding the group box and then the OK/Cancel row; the group's
// grid is filled row by row by AddCheckBox, AddScaleEdit and AddEdit, each taking the row in row_
// and moving it on, so controls appear in the order they are added.
TrgExportOptionsForm::TrgExportOptionsForm(int captionId, int width, int height) {
    setWindowTitle(stringOf(captionId));
    setMinimumSize(width, height);
    auto* layout = new QVBoxLayout(this);
    Group = new QGroupBox(this);
    groupLayout_ = new QGridLayout(Group);
    // Column 0 is kept at least 16 pixels wide, so a control that starts in column 1 (an indented
    // check box, a scale edit's caption) shows an indent even where nothing else fills column 0.
    groupLayout_->setColumnMinimumWidth(0, 16);
    layout->addWidget(Group);
    const gui::DialogButtons buttons =
        gui::addOkCancelRow(*this, *layout, stringOf(resources::kStrOk),
                            stringOf(resources::kStrCancel), "Button1", "Button2");
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
}

QCheckBox* TrgExportOptionsForm::AddCheckBox(const char* name, int textId, bool checked,
                                             bool indented) {
    auto* box = new QCheckBox(stringOf(textId), Group);
    box->setObjectName(name);
    box->setChecked(checked);
    // A plain check box starts in column 0 and spans all four columns; an indented one starts in
    // column 1 and spans three, so it sits in by the width of column 0.
    groupLayout_->addWidget(box, row_++, indented ? 1 : 0, 1, indented ? 3 : 4);
    return box;
}

QLineEdit* TrgExportOptionsForm::AddScaleEdit(const char* labelName, const char* name,
                                              const char* caption, double scale) {
    // The "Scaling factor" heading is made only by the first scale edit and takes a row of its
    // own; later scale edits find scaleLabel_ set and reuse it, so X and Y stand under one
    // heading.
    if (scaleLabel_ == nullptr) {
        scaleLabel_ = new QLabel(stringOf(resources::kStrTxtExportScalingFactor), Group);
        scaleLabel_->setObjectName("Label1");
        groupLayout_->addWidget(scaleLabel_, row_++, 0, 1, 4);
    }
    auto* label = new QLabel(QString::fromLatin1(caption), Group);
    label->setObjectName(labelName);
    auto* edit = new QLineEdit(QString::fromStdString(ScaleText(scale)), Group);
    edit->setObjectName(name);
    label->setBuddy(edit);
    // Caption and edit share one row, the caption in column 1 under the indent and the edit in
    // column 2; row_ moves on only after both are placed.
    groupLayout_->addWidget(label, row_, 1);
    groupLayout_->addWidget(edit, row_++, 2);
    return edit;
}

QLineEdit* TrgExportOptionsForm::AddEdit(const char* labelName, int labelTextId, const char* name,
                                         const std::string& text) {
    auto* label = new QLabel(stringOf(labelTextId), Group);
    label->setObjectName(labelName);
    auto* edit = new QLineEdit(QString::fromStdString(text), Group);
    edit->setObjectName(name);
    label->setBuddy(edit);
    // Here the label spans columns 0 and 1, so the edit lands in column 2, the same column as the
    // scale edits.
    groupLayout_->addWidget(label, row_, 0, 1, 2);
    groupLayout_->addWidget(edit, row_++, 2);
    return edit;
}

int TrgExportOptionsForm::Execute() { return gui::runModal(this); }

bool ExportOptionsWindowsAvailable() { return gui::ensureApplication(); }

std::string ScaleText(double scale) {
    char buffer[32];
    // Without a format argument, to_chars writes the shortest text that reads back as the same
    // double: 1.0 gives "1" and 1.3 gives "1.3". If the conversion fails, the edit shows "1".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, scale);
    return error == std::errc() ? std::string(buffer, end) : std::string("1");
}

std::optional<double> TryParseScale(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // A comma becomes a point because from_chars reads only "." as the decimal separator: " 1,5 "
    // is trimmed to "1,5", turned into "1.5" and read as 1.5.
    std::string number(text);
    for (char& c : number)
        if (c == ',') c = '.';
    double scale = 0;
    const char* end = number.data() + number.size();
    // from_chars stops at the first character that cannot continue the number; the check of `last`
    // against `end` below rejects text such as "2x". Text it reads as infinity is caught by
    // isfinite.
    const auto [last, error] = std::from_chars(number.data(), end, scale);
    // A scale divides the page into columns and lines: zero or a negative one would put every
    // text into one cell or outside the page, a huge one millions of blanks between two texts.
    if (number.empty() || error != std::errc() || last != end || !std::isfinite(scale) ||
        scale <= 0 || scale > kMaxScale)
        return std::nullopt;
    return scale;
}

// An edit holding "0", "abc" or "150" is read as 1.
double ParseScale(std::string_view text) { return TryParseScale(text).value_or(1.0); }

}  // namespace orvane
