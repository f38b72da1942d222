// TrgCrossForm.cpp: the cross-tab editor dialog.
#include "addins/crosstab/TrgCrossForm.h"

#include "addins/crosstab/CrossFieldList.h"
#include "addins/crosstab/TDrawPanel.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {
namespace {

using namespace resources;

QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// Collects the item texts in list order. Settings, listFields and SwapRowsAndColumns use it to
// read a list as plain strings.
std::vector<std::string> itemsOf(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
}

// Replaces the whole content. Clearing also drops the list's selection and current item.
void fill(QListWidget* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) list->addItem(QString::fromStdString(item));
}

bool isRowOrColumn(TrgCrossForm::FieldList list) {
    return list == TrgCrossForm::FieldList::Rows || list == TrgCrossForm::FieldList::Columns;
}

}  // namespace

TrgCrossForm::TrgCrossForm(const TrgDataDictionary& dictionary,
                           const std::vector<std::string>& memo, QWidget* parent)
    : QDialog(parent), dictionary_(dictionary) {
    setObjectName("TrgCrossForm");
    setWindowTitle(stringOf(kStrCrossTabEditor));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout();
    layout->addLayout(groups, 1);

    // The dataset and its fields.
    auto* datasetGroup = new QGroupBox(stringOf(kStrCrossTabDataset), this);
    datasetGroup->setObjectName("DatasetGB");
    auto* datasetLayout = new QVBoxLayout(datasetGroup);
    DatasetCB = new QComboBox(datasetGroup);
    DatasetCB->setObjectName("DatasetCB");
    datasetLayout->addWidget(DatasetCB);
    // dropField finds a drag's source list by comparing object names, so each of the four lists
    // needs its own name.
    FieldsL = new CrossFieldList("FieldsL", datasetGroup);
    FieldsL->setMinimumWidth(150);
    datasetGroup->setMaximumWidth(240);
    datasetLayout->addWidget(FieldsL, 1);
    groups->addWidget(datasetGroup);

    // The view: the column fields across the top, the row fields down the left, the cell
    // fields where they meet, the swap button in the corner; below, the marks and the preview.
    auto* viewGroup = new QGroupBox(stringOf(kStrCrossTabCaption), this);
    viewGroup->setObjectName("ViewGB");
    auto* viewLayout = new QVBoxLayout(viewGroup);
    auto* pivot = new QGridLayout();
    SwapB = new QPushButton(QStringLiteral("\u21C4"), viewGroup);
    SwapB->setObjectName("SwapB");
    ColumnsL = new CrossFieldList("ColumnsL", viewGroup);
    RowsL = new CrossFieldList("RowsL", viewGroup);
    CellsL = new CrossFieldList("CellsL", viewGroup);
    ColumnsL->setFixedHeight(70);
    for (CrossFieldList* list : {ColumnsL, RowsL, CellsL}) list->setMinimumWidth(150);
    for (CrossFieldList* list : {RowsL, CellsL}) list->setMinimumHeight(110);
    pivot->addWidget(SwapB, 0, 0, Qt::AlignCenter);
    pivot->addWidget(ColumnsL, 0, 1);
    pivot->addWidget(RowsL, 1, 0);
    pivot->addWidget(CellsL, 1, 1);
    viewLayout->addLayout(pivot, 2);
    auto* marks = new QHBoxLayout();
    SubtotalsCB = new QCheckBox(stringOf(kStrCrossTabSubtotals), viewGroup);
    SubtotalsCB->setObjectName("SubtotalsCB");
    marks->addWidget(SubtotalsCB);
    marks->addStretch();
    auto* functionLabel = new QLabel(stringOf(kStrCrossTabFunction), viewGroup);
    FunctionCB = new QComboBox(viewGroup);
    FunctionCB->setObjectName("FunctionCB");
    // The combo index is cast straight to CellFunction in showSelectedField and setFunction, so
    // the captions must come in the order of that enum's values.
    for (const std::string& caption : CellFunctionCaptions())
        FunctionCB->addItem(QString::fromStdString(caption));
    functionLabel->setBuddy(FunctionCB);
    marks->addWidget(functionLabel);
    marks->addWidget(FunctionCB);
    viewLayout->addLayout(marks);
    Preview = new TDrawPanel(viewGroup);
    Preview->setMinimumSize(420, 200);
    viewLayout->addWidget(Preview, 3);
    groups->addWidget(viewGroup, 1);
    gui::addOkCancelRow(*this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "OkB", "CancelB");
    resize(760, 620);

    // The settings from the Memo: without a complete one, the first dataset and no fields.
    for (const std::string& name : dictionary.GetDatasetList())
        DatasetCB->addItem(QString::fromStdString(name));
    // Without complete settings, the three field lists stay empty and only the dataset choice is
    // set.
    if (HasCrossTabSettings(memo)) {
        const CrossTabSettings settings = ReadCrossTabSettings(memo);
        const QString dataset = QString::fromStdString(settings.Dataset);
        // A dataset the dictionary no longer lists stays chosen, so OK does not lose it.
        if (DatasetCB->findText(dataset) < 0) DatasetCB->addItem(dataset);
        // The signal connections come later in the constructor, so this change of dataset does not
        // run chooseDataset and clear the lists just filled.
        DatasetCB->setCurrentText(dataset);
        fill(RowsL, settings.Rows);
        fill(ColumnsL, settings.Columns);
        fill(CellsL, settings.Cells);
    } else if (DatasetCB->count() > 0) {
        DatasetCB->setCurrentIndex(0);
    }
    datasetFields_ = dictionary_.GetFieldList(DatasetCB->currentText().toStdString());
    // The field list offers only the dataset fields that are not already row or column fields.
    listFields();
    showSelectedField();
    // The preview shows the loaded settings before any edit.
    Preview->SetSettings(Settings());

    // Connecting only now keeps the initial filling above from triggering chooseDataset,
    // setSubtotals or setFunction.
    QObject::connect(DatasetCB, &QComboBox::currentIndexChanged, this, [this] { chooseDataset(); });
    for (FieldList kind :
         {FieldList::Fields, FieldList::Rows, FieldList::Columns, FieldList::Cells}) {
        auto* list = static_cast<CrossFieldList*>(List(kind));
        // `kind` is the list dropped onto. The callback's result tells the list whether MoveField
        // accepted the drop.
        list->OnDrop = [this, kind](const QString& source, int sourceRow, int targetRow) {
            return dropField(kind, source, sourceRow, targetRow);
        };
        QObject::connect(list, &QListWidget::itemSelectionChanged, this,
                         [this, list] { selectionChanged(list); });
    }
    // Only row and column fields carry a subtotals mark, so only those two lists react to a double
    // click.
    for (FieldList kind : {FieldList::Rows, FieldList::Columns})
        QObject::connect(
            List(kind), &QListWidget::itemDoubleClicked, this,
            [this, kind](QListWidgetItem* item) { ToggleSubtotals(kind, List(kind)->row(item)); });
    QObject::connect(SubtotalsCB, &QCheckBox::toggled, this,
                     [this](bool checked) { setSubtotals(checked); });
    QObject::connect(FunctionCB, &QComboBox::currentIndexChanged, this,
                     [this](int index) { setFunction(index); });
    QObject::connect(SwapB, &QPushButton::clicked, this, [this] { SwapRowsAndColumns(); });
}

QListWidget* TrgCrossForm::List(FieldList list) const {
    switch (list) {
    case FieldList::Fields: return FieldsL;
    case FieldList::Rows: return RowsL;
    case FieldList::Columns: return ColumnsL;
    case FieldList::Cells: return CellsL;
    }
    // Reached only for a value outside the four enumerators; the field list is returned so callers
    // never get null.
    return FieldsL;
}

QStringList TrgCrossForm::Items(FieldList list) const {
    QStringList items;
    const QListWidget* widget = List(list);
    for (int i = 0; i < widget->count(); ++i) items << widget->item(i)->text();
    return items;
}

CrossTabSettings TrgCrossForm::Settings() const {
    // The members are given in the struct's order: dataset, rows, columns, cells.
    return {DatasetCB->currentText().toStdString(), itemsOf(RowsL), itemsOf(ColumnsL),
            itemsOf(CellsL)};
}

std::vector<std::string> TrgCrossForm::Memo() const { return WriteCrossTabSettings(Settings()); }

void TrgCrossForm::chooseDataset() {
    // The fields of another dataset mean nothing here: the lists start afresh.
    for (QListWidget* list : {RowsL, ColumnsL, CellsL}) list->clear();
    datasetFields_ = dictionary_.GetFieldList(DatasetCB->currentText().toStdString());
    listFields();
    changed();
}

// Row and column items carry a "+" mark, so RowFieldName reduces them to the bare field name
// before matching. Cell fields are not taken, which keeps a cell field offered. For example,
// dataset fields A, B, C with row "A+" offer B and C. The list is refilled only when it differs,
// so a drag in another list does not lose the field list's selection.
void TrgCrossForm::listFields() {
    std::vector<std::string> taken;
    for (const QListWidget* list : {RowsL, ColumnsL})
        for (const std::string& item : itemsOf(list)) taken.push_back(RowFieldName(item));
    std::vector<std::string> offered;
    for (const std::string& field : datasetFields_)
        if (std::find(taken.begin(), taken.end(), field) == taken.end()) offered.push_back(field);
    if (offered != itemsOf(FieldsL)) fill(FieldsL, offered);
}

bool TrgCrossForm::AddField(FieldList list, const QString& field, int row) {
    // Only the first exact match is used. A name not in the field list, including one already
    // taken as a row or column field, gives false.
    const QList<QListWidgetItem*> found = FieldsL->findItems(field, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    return MoveField(FieldList::Fields, FieldsL->row(found.first()), list, row);
}

bool TrgCrossForm::MoveField(FieldList from, int fromRow, FieldList to, int toRow) {
    QListWidget* source = List(from);
    QListWidget* target = List(to);
    // A bad source row is rejected, but a bad target row is clamped to the end, which is how -1
    // means "append".
    if (fromRow < 0 || fromRow >= source->count()) return false;
    if (from == FieldList::Fields && to == FieldList::Fields) return false;
    if (toRow < 0 || toRow > target->count()) toRow = target->count();
    const std::string item = source->item(fromRow)->text().toStdString();

    std::string moved = item;
    // A field from the field list arrives as "name+". A cell field going to rows or columns loses
    // its function suffix and gets "+". Every other move keeps the text as it is.
    if (from == FieldList::Fields) moved = item + "+";
    else if (from == FieldList::Cells && isRowOrColumn(to)) moved = SplitCellField(item).Name + "+";
    // Within one list the item leaves its old place first.
    if (from == to && toRow > fromRow) --toRow;
    // A field from the field list used as a cell field stays offered there.
    if (from != FieldList::Fields || isRowOrColumn(to)) delete source->takeItem(fromRow);
    // A drop onto the field list only removes the item from its list. listFields then offers the
    // field again if the dataset has it.
    if (to != FieldList::Fields) {
        target->insertItem(toRow, QString::fromStdString(moved));
        target->setCurrentRow(toRow);
    }
    // Refreshes the field list after every move, since a row or column field may have been added
    // or removed.
    listFields();
    changed();
    return true;
}

bool TrgCrossForm::dropField(FieldList target, const QString& sourceName, int sourceRow,
                             int targetRow) {
    // A source whose name matches none of the four lists is refused.
    for (FieldList kind :
         {FieldList::Fields, FieldList::Rows, FieldList::Columns, FieldList::Cells})
        if (List(kind)->objectName() == sourceName)
            return MoveField(kind, sourceRow, target, targetRow);
    return false;
}

void TrgCrossForm::ToggleSubtotals(FieldList list, int row) {
    QListWidget* widget = List(list);
    // Cell items and out-of-range rows are ignored, because subtotals apply only to row and column
    // fields.
    if (!isRowOrColumn(list) || row < 0 || row >= widget->count()) return;
    const std::string field = widget->item(row)->text().toStdString();
    widget->item(row)->setText(QString::fromStdString(WithSubtotals(field, !HasSubtotals(field))));
    // The subtotals box mirrors the selected item, so it is refreshed only when the toggled item
    // is the current one.
    if (widget->currentRow() == row) showSelectedField();
    changed();
}

void TrgCrossForm::SwapRowsAndColumns() {
    const std::vector<std::string> rows = itemsOf(RowsL);
    fill(RowsL, itemsOf(ColumnsL));
    fill(ColumnsL, rows);
    // Refilling clears both lists' selections, so the subtotals box is refreshed from what is left
    // selected.
    showSelectedField();
    changed();
}

void TrgCrossForm::SelectField(FieldList list, int row) { List(list)->setCurrentRow(row); }

void TrgCrossForm::selectionChanged(QListWidget* list) {
    // One field at a time is selected, across the lists.
    if (!list->selectedItems().isEmpty())
        for (QListWidget* other : {FieldsL, RowsL, ColumnsL, CellsL})
            if (other != list) {
                const QSignalBlocker blocker(other);
                other->clearSelection();
            }
    showSelectedField();
}

void TrgCrossForm::showSelectedField() {
    // The blockers stop setChecked and setCurrentIndex from firing setSubtotals and setFunction,
    // which would rewrite the selected items' texts.
    const QSignalBlocker subtotalsBlocker(SubtotalsCB);
    const QSignalBlocker functionBlocker(FunctionCB);
    const auto selected = [](const QListWidget* list) -> const QListWidgetItem* {
        const QList<QListWidgetItem*> items = list->selectedItems();
        return items.isEmpty() ? nullptr : items.first();
    };
    // Selection is kept to one list, so at most one of the row and column lists has a selected
    // item here.
    const QListWidgetItem* rowOrColumn = selected(RowsL) ? selected(RowsL) : selected(ColumnsL);
    SubtotalsCB->setEnabled(rowOrColumn != nullptr);
    SubtotalsCB->setChecked(rowOrColumn != nullptr &&
                            HasSubtotals(rowOrColumn->text().toStdString()));
    const QListWidgetItem* cell = selected(CellsL);
    FunctionCB->setEnabled(cell != nullptr);
    // Index -1 leaves the combo blank when no cell field is selected.
    FunctionCB->setCurrentIndex(
        cell != nullptr
            ? static_cast<int>(FunctionOfSuffix(SplitCellField(cell->text().toStdString()).Suffix))
            : -1);
}

void TrgCrossForm::setSubtotals(bool subtotals) {
    // Every selected row and column item gets the new mark, then the preview follows.
    for (QListWidget* list : {RowsL, ColumnsL})
        for (QListWidgetItem* item : list->selectedItems())
            item->setText(
                QString::fromStdString(WithSubtotals(item->text().toStdString(), subtotals)));
    changed();
}

void TrgCrossForm::setFunction(int function) {
    // Rejects -1 from a blank combo and any index beyond the known functions.
    if (function < 0 || function >= kCellFunctionCount) return;
    for (QListWidgetItem* item : CellsL->selectedItems()) {
        const CellField cell = SplitCellField(item->text().toStdString());
        // Sum read from "+sum" stays as written until another function is chosen.
        if (FunctionOfSuffix(cell.Suffix) == static_cast<CellFunction>(function)) continue;
        item->setText(QString::fromStdString(
            cell.Name + SuffixOfFunction(static_cast<CellFunction>(function))));
    }
    changed();
}

// Every edit rebuilds the preview from the dialog's full current settings.
void TrgCrossForm::changed() { Preview->SetSettings(Settings()); }

bool EditCrossTabSettings(QWidget* parent, const TrgDataDictionary& dictionary,
                          std::vector<std::string>& memo) {
    TrgCrossForm form(dictionary, memo, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    std::vector<std::string> edited = form.Memo();
    // OK without any effective change returns false, so the caller stores nothing.
    if (edited == memo) return false;
    memo = std::move(edited);
    return true;
}

}  // namespace orvane
