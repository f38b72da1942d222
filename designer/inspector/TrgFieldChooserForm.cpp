// TrgFieldChooserForm.cpp: the data field chooser.
#include "designer/inspector/TrgFieldChooserForm.h"

#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

using namespace resources;

// Loads the localized text for a string id.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

}  // namespace

TrgFieldChooserForm::TrgFieldChooserForm(const TrgDictionaryItems& items,
                                         const std::string& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(stringOf(kStrDataField));
    auto* layout = new QVBoxLayout(this);
    FieldsLB = new QListWidget(this);
    FieldsLB->setObjectName("FieldsLB");
    // Rows follow dataset order, then field order within each dataset. `current` must equal a
    // reference exactly to be selected; if it appears more than once, the last match stays
    // current.
    for (const TrgDictionaryItems::Dataset& dataset : items.Datasets) {
        for (const std::string& field : dataset.Fields) {
            const QString reference = QString::fromStdString(FieldReference(dataset.Name, field));
            FieldsLB->addItem(reference);
            if (reference.toStdString() == current) FieldsLB->setCurrentRow(FieldsLB->count() - 1);
        }
    }
    layout->addWidget(FieldsLB);
    const gui::DialogButtons buttons =
        gui::addOkCancelRow(*this, *layout, stringOf(kStrOk), stringOf(kStrCancel));
    OkB = buttons.Ok;
    CancelB = buttons.Cancel;
    // Double-clicking a field closes the dialog as OK would.
    QObject::connect(FieldsLB, &QListWidget::itemDoubleClicked, this, [this] { done(gui::mrOk); });
}

std::optional<std::string> TrgFieldChooserForm::Chosen() const {
    const QListWidgetItem* item = FieldsLB->currentItem();
    // With no current row, nothing is returned, even after OK.
    if (item == nullptr) return std::nullopt;
    return item->text().toStdString();
}

std::optional<std::string> ChooseDataField(const TrgDictionaryItems& items,
                                           const std::string& current, QWidget* parent) {
    TrgFieldChooserForm form(items, current, parent);
    // Cancel gives nothing. OK with no row selected also gives nothing, through Chosen.
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    return form.Chosen();
}

}  // namespace orvane
