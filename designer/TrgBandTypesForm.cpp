// TrgBandTypesForm.cpp: the "Insert new band" dialog.
#include "designer/TrgBandTypesForm.h"

#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {
namespace {

// Band type codes run from 0 to 21. Each code indexes both the string ids (kStrFirstBandTypeName +
// code) and buttons_.
constexpr int kBandTypeCount = 22;
// Codes 0 to 10 go in the left column and 11 to 21 in the right.
constexpr int kRowsPerColumn = 11;

QString stringOf(int id) { return QString::fromStdString(resources::RgLocale().LoadStr(id)); }

}  // namespace

TrgBandTypesForm::TrgBandTypesForm(const std::vector<std::uint16_t>& allowed, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(stringOf(resources::kStrInsertNewBand));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(stringOf(resources::kStrBandType), this);
    layout->addWidget(group);

    // Every name is measured, not just the enabled ones, so the second column always clears the
    // longest name.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int type = 0; type < kBandTypeCount; ++type)
        widest = std::max(
            widest, metrics.horizontalAdvance(stringOf(resources::kStrFirstBandTypeName + type)));
    // The radio mark and its gap come on top of the text.
    const int secondColumn = widest + 42 + 24;
    for (int type = 0; type < kBandTypeCount; ++type) {
        auto* button = new QRadioButton(stringOf(resources::kStrFirstBandTypeName + type), group);
        button->setObjectName(QStringLiteral("Type%1").arg(type));
        // For example, code 13 gives column 13 / 11 = 1 and row 13 % 11 = 2, so it sits at x =
        // secondColumn, y = 20 + 40 = 60.
        const int column = type / kRowsPerColumn;
        // The buttons are placed by hand, with no layout in the group. That is why the group's
        // minimum size has to be set explicitly further down.
        button->move(column == 0 ? 12 : secondColumn, 20 + 20 * (type % kRowsPerColumn));
        button->adjustSize();
        // A code is enabled only if it appears in `allowed`; a code listed twice makes no
        // difference.
        const bool enabled = std::find(allowed.begin(), allowed.end(),
                                       static_cast<std::uint16_t>(type)) != allowed.end();
        button->setEnabled(enabled);
        buttons_.push_back(button);
    }
    // The first enabled type is preselected.
    for (QRadioButton* button : buttons_) {
        // If `allowed` is empty, nothing gets checked, and CheckedType later returns nullopt.
        if (!button->isEnabled()) continue;
        button->setChecked(true);
        break;
    }
    // The width leaves room for the second column's widest name plus its radio mark. The height is
    // 20 + 20 × 11 + 12 = 252 pixels.
    group->setMinimumSize(secondColumn + widest + 48, 20 + 20 * kRowsPerColumn + 12);

    gui::addOkCancelRow(*this, *layout, stringOf(resources::kStrOk),
                        stringOf(resources::kStrCancel));
}

// A button counts only when it is both checked and enabled. The lowest matching code is returned.
std::optional<std::uint16_t> TrgBandTypesForm::CheckedType() const {
    for (int type = 0; type < kBandTypeCount; ++type)
        if (buttons_[type]->isChecked() && buttons_[type]->isEnabled())
            return static_cast<std::uint16_t>(type);
    return std::nullopt;
}

std::optional<std::uint16_t> ChooseBandTypeByDialog(const std::vector<std::uint16_t>& allowed,
                                                    QWidget* parent) {
    TrgBandTypesForm form(allowed, parent);
    // Even on OK the result can be nullopt, when no type was allowed.
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    return form.CheckedType();
}

}  // namespace orvane
