// TrgFieldChooserForm.cpp: the data field chooser.
#include "designer/inspector/TrgFieldChooserForm.h"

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

QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

}  // namespace

TrgFieldChooserForm::TrgFieldChooserForm(const TrgDictionaryItems& items,
                                         const std::string& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(stringOf(kStrDataField));
    auto* layout = new QVBoxLayout(this);
    FieldsLB = new QListWidget(this);
    FieldsLB->setObjectName("FieldsLB");
    for (const TrgDictionaryItems::Dataset& dataset : items.Datasets) {
        for (const std::string& field : dataset.Fields) {
            const QString reference = QString::fromStdString(FieldReference(dataset.Name, field));
            FieldsLB->addItem(reference);
            if (reference.toStdString() == current) FieldsLB->setCurrentRow(FieldsLB->count() - 1);
        }
    }
    layout->addWidget(FieldsLB);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    OkB = new QPushButton(stringOf(kStrOk), this);
    OkB->setObjectName("OkB");
    OkB->setDefault(true);
    CancelB = new QPushButton(stringOf(kStrCancel), this);
    CancelB->setObjectName("CancelB");
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    layout->addLayout(buttons);
    QObject::connect(OkB, &QPushButton::clicked, this, [this] { done(gui::mrOk); });
    QObject::connect(CancelB, &QPushButton::clicked, this, [this] { done(gui::mrCancel); });
    QObject::connect(FieldsLB, &QListWidget::itemDoubleClicked, this, [this] { done(gui::mrOk); });
}

std::optional<std::string> TrgFieldChooserForm::Chosen() const {
    const QListWidgetItem* item = FieldsLB->currentItem();
    if (item == nullptr) return std::nullopt;
    return item->text().toStdString();
}

std::optional<std::string> ChooseDataField(const TrgDictionaryItems& items,
                                           const std::string& current, QWidget* parent) {
    TrgFieldChooserForm form(items, current, parent);
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    return form.Chosen();
}

}  // namespace orvane
