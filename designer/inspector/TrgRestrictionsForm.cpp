// TrgRestrictionsForm.cpp: the "Object's restrictions" dialog.
#include "designer/inspector/TrgRestrictionsForm.h"

#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

using namespace resources;

// Loads the string-table entry `id` through the current locale and hands it to Qt as a QString.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// The seven low bits, one for each check box; AskRestrictions replaces only these and keeps every
// bit above them.
constexpr std::uint16_t kRestrictionBits = 0x7F;

}  // namespace

TrgRestrictionsForm::TrgRestrictionsForm(std::uint16_t restrictions, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(stringOf(kStrObjectRestrictions));
    auto* layout = new QVBoxLayout(this);
    // In bit order: entry i labels the box for bit 1 << i, so the first text goes with 1 and the
    // seventh with 64.
    constexpr int kTexts[] = {kStrDontEditMemo, kStrDontEditScript, kStrDontEditContents,
                              kStrDontModify,   kStrDontSize,       kStrDontMove,
                              kStrDontDelete};
    for (std::size_t i = 0; i < CB.size(); ++i) {
        CB[i] = new QCheckBox(stringOf(kTexts[i]), this);
        // Object names count from one (CB1 … CB7) while the index counts from zero.
        CB[i]->setObjectName(QStringLiteral("CB%1").arg(i + 1));
        // Each box starts checked when its bit is set in the restrictions passed in.
        CB[i]->setChecked((restrictions & (1u << i)) != 0);
        layout->addWidget(CB[i]);
    }
    const gui::DialogButtons buttons =
        gui::addOkCancelRow(*this, *layout, stringOf(kStrOk), stringOf(kStrCancel));
    OkB = buttons.Ok;
    CancelB = buttons.Cancel;
}

std::uint16_t TrgRestrictionsForm::Restrictions() const {
    std::uint16_t bits = 0;
    for (std::size_t i = 0; i < CB.size(); ++i)
        if (CB[i]->isChecked()) bits |= static_cast<std::uint16_t>(1u << i);
    return bits;
}

std::optional<std::uint16_t> AskRestrictions(std::uint16_t restrictions, QWidget* parent) {
    TrgRestrictionsForm form(restrictions, parent);
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    // The high bits come from the old value and the low seven from the boxes: 133 (128 + 4 + 1)
    // with every box cleared gives 128.
    return static_cast<std::uint16_t>((restrictions & ~kRestrictionBits) | form.Restrictions());
}

}  // namespace orvane
