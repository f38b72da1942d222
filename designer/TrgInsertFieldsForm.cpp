// TrgInsertFieldsForm.cpp: the "Insert DB fields" dialog.
#include "designer/TrgInsertFieldsForm.h"

#include "engine/core/dictionary/TrgDataDictionary.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

QString stringOf(int id) { return QString::fromStdString(resources::RgLocale().LoadStr(id)); }

}  // namespace

// Builds every widget top to bottom in one vertical layout. The dataset box is filled once from
// the dictionary, so an open dialog does not see datasets added later. dictionary_ is kept as a
// reference, so the dictionary must outlive the form.
TrgInsertFieldsForm::TrgInsertFieldsForm(const TrgDataDictionary& dictionary, QWidget* parent)
    : QDialog(parent), dictionary_(dictionary) {
    setWindowTitle(stringOf(resources::kStrInsertDbFields));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(stringOf(resources::kStrDataset), this));
    DatasetCB = new QComboBox(this);
    DatasetCB->setObjectName("DatasetCB");
    for (const std::string& name : dictionary.GetDatasetList())
        DatasetCB->addItem(QString::fromStdString(name));
    layout->addWidget(DatasetCB);
    layout->addWidget(new QLabel(stringOf(resources::kStrFields), this));
    FieldsL = new QListWidget(this);
    FieldsL->setObjectName("FieldsL");
    // ExtendedSelection lets several fields be picked with Shift and Ctrl; Request collects them
    // afterwards.
    FieldsL->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FieldsL->setMinimumSize(240, 200);
    layout->addWidget(FieldsL);

    auto* group = new QGroupBox(stringOf(resources::kStrLayout), this);
    auto* groupLayout = new QHBoxLayout(group);
    HorzRB = new QRadioButton(stringOf(resources::kStrHorizontal), group);
    HorzRB->setObjectName("HorzRB");
    // Horizontal is the default layout, and since both radio buttons sit in one group box, exactly
    // one stays checked.
    HorzRB->setChecked(true);
    VertRB = new QRadioButton(stringOf(resources::kStrVertical), group);
    VertRB->setObjectName("VertRB");
    groupLayout->addWidget(HorzRB);
    groupLayout->addWidget(VertRB);
    layout->addWidget(group);
    HeaderCB = new QCheckBox(stringOf(resources::kStrIncludeHeaders), this);
    HeaderCB->setObjectName("HeaderCB");
    BandCB = new QCheckBox(stringOf(resources::kStrIncludeBands), this);
    BandCB->setObjectName("BandCB");
    layout->addWidget(HeaderCB);
    layout->addWidget(BandCB);

    gui::addOkCancelRow(*this, *layout, stringOf(resources::kStrOk),
                        stringOf(resources::kStrCancel));
    // Each change of dataset rebuilds the field list from scratch, which also drops the current
    // selection.
    QObject::connect(DatasetCB, &QComboBox::currentIndexChanged, this, [this] { listFields(); });
    // Fills the list for the dataset the combo box shows at start, which is its first entry when
    // there is one.
    listFields();
}

void TrgInsertFieldsForm::listFields() {
    FieldsL->clear();
    // With no datasets the index is -1, so the list stays empty instead of asking the dictionary
    // for the fields of an empty name.
    if (DatasetCB->currentIndex() < 0) return;
    for (const std::string& field :
         dictionary_.GetFieldList(DatasetCB->currentText().toStdString()))
        FieldsL->addItem(QString::fromStdString(field));
}

TrgInsertFieldsRequest TrgInsertFieldsForm::Request() const {
    TrgInsertFieldsRequest request;
    // Dataset stays empty when no dataset exists; AskInsertFields then returns nothing.
    if (DatasetCB->currentIndex() >= 0) request.Dataset = DatasetCB->currentText().toStdString();
    // Walks every row and keeps the selected ones, so fields come out in list order, not in the
    // order they were clicked.
    for (int i = 0; i < FieldsL->count(); ++i)
        if (FieldsL->item(i)->isSelected())
            request.Fields.push_back(FieldsL->item(i)->text().toStdString());
    request.Horizontal = HorzRB->isChecked();
    request.Headers = HeaderCB->isChecked();
    request.Bands = BandCB->isChecked();
    return request;
}

std::optional<TrgInsertFieldsRequest> AskInsertFields(const TrgDataDictionary& dictionary,
                                                      QWidget* parent) {
    TrgInsertFieldsForm form(dictionary, parent);
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    TrgInsertFieldsRequest request = form.Request();
    // OK without a dataset or without a selected field also yields nothing, so a caller never
    // receives an empty request.
    if (request.Dataset.empty() || request.Fields.empty()) return std::nullopt;
    return request;
}

}  // namespace orvane
