// TrgDictForm.cpp: the "Data dictionary" dialog.
#include "designer/TrgDictForm.h"

#include "designer/editors/EditorTexts_p.h"
#include "designer/editors/TrgDictionaryItems.h"
#include "designer/editors/TrgExpressionForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/dictionary/TrgDataAccess.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/ValueText.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/InputBox.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>

namespace orvane {

using editors::qText;
using editors::textOf;
using namespace resources;

namespace {

// Loads the localized string for a resource id.
std::string stringOf(int id) { return RgLocale().LoadStr(id); }

// Replaces only the first "%s": "Name %s is already used" with "Total" gives "Name Total is
// already used"; text without "%s" comes back unchanged.
std::string withName(int id, const std::string& name) {
    std::string text = stringOf(id);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}

// Shows a modal error box with the given message.
void refuse(const std::string& message) {
    gui::messageBox(message, stringOf(kStrError), gui::MB_OK | gui::MB_ICONERROR);
}

// The database datasets the report's owner holds, with their fields, as the data access
// lists them: real names, in their order, without those the host hides.
std::vector<TrgDatasetFields> reportDatasets(const TrgReport& report) {
    TrgDataAccess* access = Engine().DataAccess;
    const TrgComponent* owner = report.Owner();
    // No data access or a report without an owner yields an empty list, so no dataset rows are
    // offered.
    if (access == nullptr || owner == nullptr) return {};
    std::vector<TrgDatasetFields> datasets;
    try {
        for (std::string& name : access->DatabaseDatasetNames(*owner)) {
            if (IsDatasetDisabled(report.Dictionary.DisabledDatasets, name)) continue;
            std::vector<std::string> fields =
                access->FieldNames(*owner, name).value_or(std::vector<std::string>());
            datasets.push_back({std::move(name), std::move(fields)});
        }
    } catch (const std::exception&) {
        // A data source that cannot list itself must not keep the dictionary from opening:
        // its aliases are then kept as they are.
        return {};
    }
    return datasets;
}

// The owner's band dataset names as the data access lists them, empty when there is no data access
// or owner, or when listing throws.
std::vector<std::string> reportBandSources(const TrgReport& report) {
    TrgDataAccess* access = Engine().DataAccess;
    const TrgComponent* owner = report.Owner();
    if (access == nullptr || owner == nullptr) return {};
    try {
        return access->BandDatasetNames(*owner);
    } catch (const std::exception&) {
        return {};
    }
}

// Builds one tree row per alias row, with the name and check box in column 0 and the alias in
// column 1, and a child row for each field, recursively. The editable flag is what lets editItem
// open column 1.
QTreeWidgetItem* makeAliasItem(const TrgAliasRow& row) {
    auto* item = new QTreeWidgetItem({qText(row.Name), qText(row.Alias)});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                   Qt::ItemIsEditable);
    item->setCheckState(0, row.Shown ? Qt::Checked : Qt::Unchecked);
    for (const TrgAliasRow& field : row.Fields) item->addChild(makeAliasItem(field));
    return item;
}

// The row `item` shows for the row read as `read`: the name stays the real one.
TrgAliasRow rowOf(const QTreeWidgetItem& item, const TrgAliasRow& read) {
    // The alias is trimmed, so " Sum " is stored as "Sum". Children are paired with read.Fields by
    // position; extra rows on either side are dropped.
    TrgAliasRow row{
        read.Name, item.text(1).trimmed().toStdString(), item.checkState(0) == Qt::Checked, {}};
    for (int i = 0; i < item.childCount() && i < static_cast<int>(read.Fields.size()); ++i)
        row.Fields.push_back(rowOf(*item.child(i), read.Fields[static_cast<std::size_t>(i)]));
    return row;
}

// Top-level rows are paired with the read rows by position; the shorter of the two sets the count.
std::vector<TrgAliasRow> rowsOf(const QTreeWidget& tree, const std::vector<TrgAliasRow>& read) {
    std::vector<TrgAliasRow> rows;
    for (int i = 0; i < tree.topLevelItemCount() && i < static_cast<int>(read.size()); ++i)
        rows.push_back(rowOf(*tree.topLevelItem(i), read[static_cast<std::size_t>(i)]));
    return rows;
}

QPushButton* makeButton(QWidget* parent, int textId, const char* objectName) {
    auto* button = new QPushButton(textOf(textId), parent);
    button->setObjectName(objectName);
    // Without auto-default, a focused button does not become the default that Enter triggers.
    button->setAutoDefault(false);
    return button;
}

// Moves element `index` of `items` by `step` places; returns its new index (unchanged when it
// cannot move).
template <class T>
int moveElement(std::vector<T>& items, int index, int step) {
    // With three elements, index 2 and step 1 give target 3, which is out of range, so 2 is
    // returned and nothing moves; index -1 is returned unchanged too.
    const int target = index + step;
    if (index < 0 || target < 0 || target >= static_cast<int>(items.size())) return index;
    std::swap(items[static_cast<std::size_t>(index)], items[static_cast<std::size_t>(target)]);
    return target;
}

}  // namespace

// Variables and both alias lists are read into copies here; the report is left untouched, and only
// WriteTo writes the copies back.
TrgDictForm::TrgDictForm(const TrgReport& report, QWidget* parent)
    : QDialog(parent),
      report_(report),
      variables_(TrgDictVariables::Read(report.Dictionary.Variables)),
      datasetRows_(ReadDatasetAliases(report.Dictionary.FieldAliases, reportDatasets(report))),
      sourceRows_(ReadSourceAliases(report.Dictionary.BandDatasources, reportBandSources(report))) {
    setWindowTitle(textOf(kStrDataDictionary));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    Pages->addTab(makeVariablesPage(), textOf(kStrVariables));
    Pages->addTab(makeAliasPage(FieldAliasTree, "FieldAliasTree", datasetRows_),
                  textOf(kStrFieldAliases));
    Pages->addTab(makeAliasPage(SourceAliasTree, "SourceAliasTree", sourceRows_),
                  textOf(kStrBandDataSources));
    SourceAliasTree->setRootIsDecorated(false);  // a flat list
    layout->addWidget(Pages, 1);

    const gui::DialogButtons buttons =
        gui::addOkCancelRow(*this, *layout, textOf(kStrOk), textOf(kStrCancel));
    OkButton = buttons.Ok;
    CancelButton = buttons.Cancel;

    // The first category is chosen when there is any; -1 leaves all lists without a choice.
    showCategories(variables_.Categories.empty() ? -1 : 0);
    resize(560, 420);
}

QWidget* TrgDictForm::makeVariablesPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    grid->addWidget(new QLabel(textOf(kStrCategories), page), 0, 0);
    CategoryList = new QListWidget(page);
    CategoryList->setObjectName("CategoryList");
    grid->addWidget(CategoryList, 1, 0);
    auto* categoryButtons = new QVBoxLayout();
    NewCategoryButton = makeButton(page, kStrMenuNew, "NewCategoryB");
    RenameCategoryButton = makeButton(page, kStrRename, "RenameCategoryB");
    DeleteCategoryButton = makeButton(page, kStrMenuDelete, "DeleteCategoryB");
    CategoryUpButton = makeButton(page, kStrMoveUp, "CategoryUpB");
    CategoryDownButton = makeButton(page, kStrMoveDown, "CategoryDownB");
    for (QPushButton* button : {NewCategoryButton, RenameCategoryButton, DeleteCategoryButton,
                                CategoryUpButton, CategoryDownButton})
        categoryButtons->addWidget(button);
    categoryButtons->addStretch();
    grid->addLayout(categoryButtons, 1, 1);

    grid->addWidget(new QLabel(textOf(kStrVariables), page), 0, 2);
    VariableList = new QListWidget(page);
    VariableList->setObjectName("VariableList");
    grid->addWidget(VariableList, 1, 2);
    auto* variableButtons = new QVBoxLayout();
    NewVariableButton = makeButton(page, kStrMenuNew, "NewVariableB");
    RenameVariableButton = makeButton(page, kStrRename, "RenameVariableB");
    DeleteVariableButton = makeButton(page, kStrMenuDelete, "DeleteVariableB");
    VariableUpButton = makeButton(page, kStrMoveUp, "VariableUpB");
    VariableDownButton = makeButton(page, kStrMoveDown, "VariableDownB");
    for (QPushButton* button : {NewVariableButton, RenameVariableButton, DeleteVariableButton,
                                VariableUpButton, VariableDownButton})
        variableButtons->addWidget(button);
    variableButtons->addStretch();
    grid->addLayout(variableButtons, 1, 3);

    grid->addWidget(new QLabel(textOf(kStrExpression), page), 2, 0, 1, 4);
    auto* expressionRow = new QHBoxLayout();
    ExpressionEdit = new QLineEdit(page);
    ExpressionEdit->setObjectName("ExpressionE");
    ExpressionButton = new QToolButton(page);
    ExpressionButton->setObjectName("ExpressionB");
    ExpressionButton->setText(QStringLiteral("..."));
    ExpressionButton->setToolTip(textOf(kStrExpressionBuilder));
    expressionRow->addWidget(ExpressionEdit, 1);
    expressionRow->addWidget(ExpressionButton);
    grid->addLayout(expressionRow, 3, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    QObject::connect(CategoryList, &QListWidget::currentRowChanged, this,
                     [this](int row) { showVariables(row < 0 ? -1 : 0); });
    QObject::connect(VariableList, &QListWidget::currentRowChanged, this, [this] {
        showExpression();
        updateButtons();
    });
    // textEdited fires only for typing, not for setText in showExpression, so showing a variable
    // never rewrites its definition.
    QObject::connect(ExpressionEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (TrgDictVariable* variable = chosenVariable())
            variable->Definition = Value::string(text.toStdString());
    });
    QObject::connect(ExpressionButton, &QToolButton::clicked, this, [this] { buildExpression(); });
    QObject::connect(NewCategoryButton, &QPushButton::clicked, this,
                     [this] { askCategoryName(false); });
    QObject::connect(RenameCategoryButton, &QPushButton::clicked, this,
                     [this] { askCategoryName(true); });
    QObject::connect(DeleteCategoryButton, &QPushButton::clicked, this,
                     [this] { DeleteCategory(); });
    QObject::connect(CategoryUpButton, &QPushButton::clicked, this, [this] { MoveCategory(-1); });
    QObject::connect(CategoryDownButton, &QPushButton::clicked, this, [this] { MoveCategory(1); });
    QObject::connect(NewVariableButton, &QPushButton::clicked, this,
                     [this] { askVariableName(false); });
    QObject::connect(RenameVariableButton, &QPushButton::clicked, this,
                     [this] { askVariableName(true); });
    QObject::connect(DeleteVariableButton, &QPushButton::clicked, this,
                     [this] { DeleteVariable(); });
    QObject::connect(VariableUpButton, &QPushButton::clicked, this, [this] { MoveVariable(-1); });
    QObject::connect(VariableDownButton, &QPushButton::clicked, this, [this] { MoveVariable(1); });
    return page;
}

// The tree pointer is stored through the reference into the caller's member. Typing is off, so
// only a double-click opens an editor, and always on column 1.
QWidget* TrgDictForm::makeAliasPage(QTreeWidget*& tree, const char* objectName,
                                    const std::vector<TrgAliasRow>& rows) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    tree = new QTreeWidget(page);
    tree->setObjectName(objectName);
    tree->setColumnCount(2);
    tree->setHeaderLabels({textOf(kStrName), textOf(kStrAlias)});
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Only the alias is typed in; the name is the component's and the check box shows it.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const TrgAliasRow& row : rows) tree->addTopLevelItem(makeAliasItem(row));
    // The lambda captures a copy of the pointer; capturing the reference parameter would dangle
    // once this function returns.
    QTreeWidget* edited = tree;
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this,
                     [edited](QTreeWidgetItem* item) { edited->editItem(item, 1); });
    layout->addWidget(tree, 1);
    auto* note = new QLabel(textOf(kStrAliasesNote), page);
    note->setWordWrap(true);
    layout->addWidget(note);
    return page;
}

// Returns a pointer into variables_.Categories, valid until it is next inserted into or erased
// from; list row i shows element i, as showCategories keeps it.
TrgDictCategory* TrgDictForm::chosenCategory() {
    const int row = CategoryList->currentRow();
    if (row < 0 || row >= static_cast<int>(variables_.Categories.size())) return nullptr;
    return &variables_.Categories[static_cast<std::size_t>(row)];
}

TrgDictVariable* TrgDictForm::chosenVariable() {
    TrgDictCategory* category = chosenCategory();
    const int row = VariableList->currentRow();
    if (category == nullptr || row < 0 || row >= static_cast<int>(category->Variables.size()))
        return nullptr;
    return &category->Variables[static_cast<std::size_t>(row)];
}

// `except` lets a rename keep its own current name without counting as a duplicate.
bool TrgDictForm::acceptCategoryName(const std::string& name, const TrgDictCategory* except) {
    if (name.empty()) {
        refuse(stringOf(kStrNameMustNotBeEmpty));
        return false;
    }
    if (variables_.IsCategoryNameUsed(name, except)) {
        refuse(withName(kStrNameAlreadyUsed, name));
        return false;
    }
    return true;
}

bool TrgDictForm::acceptVariableName(const std::string& name, const TrgDictVariable* except) {
    if (name.empty()) {
        refuse(stringOf(kStrNameMustNotBeEmpty));
        return false;
    }
    // A leading blank is what marks a category in the stored list.
    if (name.front() == ' ') {
        refuse(stringOf(kStrNameMustNotBeginWithBlank));
        return false;
    }
    if (variables_.IsVariableNameUsed(name, except)) {
        refuse(withName(kStrNameAlreadyUsed, name));
        return false;
    }
    return true;
}

bool TrgDictForm::AddCategory(const std::string& name) {
    if (!acceptCategoryName(name, nullptr)) return false;
    // Inserts after the current row; with no row chosen, currentRow is -1, so the new category
    // goes first.
    const int at = CategoryList->currentRow() + 1;
    variables_.Categories.insert(variables_.Categories.begin() + at, {name, {}});
    showCategories(at);
    return true;
}

bool TrgDictForm::RenameCategory(const std::string& name) {
    TrgDictCategory* category = chosenCategory();
    if (category == nullptr || !acceptCategoryName(name, category)) return false;
    category->Name = name;
    CategoryList->currentItem()->setText(qText(name));
    return true;
}

bool TrgDictForm::DeleteCategory() {
    TrgDictCategory* category = chosenCategory();
    if (category == nullptr) return false;
    // Only a category holding variables needs a confirmation; an empty one is deleted at once.
    if (!category->Variables.empty() &&
        gui::messageBox(withName(kStrDeleteCategoryAndVariables, category->Name),
                        stringOf(kStrConfirm), gui::MB_YESNO | gui::MB_ICONQUESTION) != gui::IDYES)
        return false;
    const int row = CategoryList->currentRow();
    variables_.Categories.erase(variables_.Categories.begin() + row);
    const int count = static_cast<int>(variables_.Categories.size());
    // The same row stays chosen, or the last one if the deleted row was last: deleting row 2 of
    // three chooses row 1, and deleting the only category chooses -1.
    showCategories(row < count ? row : count - 1);
    return true;
}

bool TrgDictForm::AddVariable(const std::string& name) {
    TrgDictCategory* category = chosenCategory();
    if (category == nullptr || !acceptVariableName(name, nullptr)) return false;
    // Inserted after the current variable, or first when none is chosen, with an empty definition;
    // focus then goes to the expression box.
    const int at = VariableList->currentRow() + 1;
    category->Variables.insert(category->Variables.begin() + at, {name, Value::string("")});
    showVariables(at);
    ExpressionEdit->setFocus();
    return true;
}

bool TrgDictForm::RenameVariable(const std::string& name) {
    TrgDictVariable* variable = chosenVariable();
    if (variable == nullptr || !acceptVariableName(name, variable)) return false;
    variable->Name = name;
    VariableList->currentItem()->setText(qText(name));
    return true;
}

void TrgDictForm::DeleteVariable() {
    TrgDictCategory* category = chosenCategory();
    // A chosen variable implies a chosen category, so category is not null below.
    if (chosenVariable() == nullptr) return;
    const int row = VariableList->currentRow();
    category->Variables.erase(category->Variables.begin() + row);
    const int count = static_cast<int>(category->Variables.size());
    // Chooses the same row, the last one, or -1 when the category is now empty.
    showVariables(row < count ? row : count - 1);
}

void TrgDictForm::MoveCategory(int step) {
    // The list is rebuilt either way; when nothing can move, the same row stays chosen.
    showCategories(moveElement(variables_.Categories, CategoryList->currentRow(), step));
}

void TrgDictForm::MoveVariable(int step) {
    TrgDictCategory* category = chosenCategory();
    if (category == nullptr) return;
    showVariables(moveElement(category->Variables, VariableList->currentRow(), step));
}

void TrgDictForm::askCategoryName(bool rename) {
    const TrgDictCategory* category = chosenCategory();
    if (rename && category == nullptr) return;
    // A rename starts from the current name, a new one from empty text.
    std::string name = rename ? category->Name : std::string();
    const int caption = rename ? kStrRenameCategory : kStrNewCategory;
    // A refused name asks again, with the refused text to correct; the same refused name
    // twice ends the asking (an input box answered without a user repeats its default).
    std::optional<std::string> refused;
    while (gui::inputQuery(stringOf(caption), stringOf(kStrCategoryName), name)) {
        if (rename ? RenameCategory(name) : AddCategory(name)) return;
        if (name == refused) return;
        refused = name;
    }
}

void TrgDictForm::askVariableName(bool rename) {
    const TrgDictVariable* variable = chosenVariable();
    // Needs a chosen category; a rename also needs a chosen variable.
    if (chosenCategory() == nullptr || (rename && variable == nullptr)) return;
    std::string name = rename ? variable->Name : std::string();
    const int caption = rename ? kStrRenameVariable : kStrNewVariable;
    std::optional<std::string> refused;
    while (gui::inputQuery(stringOf(caption), stringOf(kStrVariableName), name)) {
        if (rename ? RenameVariable(name) : AddVariable(name)) return;
        if (name == refused) return;
        refused = name;
    }
}

// The list is rebuilt with signals blocked so no currentRowChanged arrives halfway; the variables
// are then shown directly, with the first one chosen when there is any.
void TrgDictForm::showCategories(int chosen) {
    const QSignalBlocker blocker(CategoryList);
    CategoryList->clear();
    for (const TrgDictCategory& category : variables_.Categories)
        CategoryList->addItem(qText(category.Name));
    CategoryList->setCurrentRow(chosen);
    showVariables(chosenCategory() != nullptr && !chosenCategory()->Variables.empty() ? 0 : -1);
}

void TrgDictForm::showVariables(int chosen) {
    {
        const QSignalBlocker blocker(VariableList);
        VariableList->clear();
        if (const TrgDictCategory* category = chosenCategory()) {
            for (const TrgDictVariable& variable : category->Variables)
                VariableList->addItem(qText(variable.Name));
        }
        VariableList->setCurrentRow(chosen);
    }
    showExpression();
    updateButtons();
}

// Shows the chosen variable's definition as text; without a chosen variable the box is emptied and
// both the box and its builder button are disabled.
void TrgDictForm::showExpression() {
    const TrgDictVariable* variable = chosenVariable();
    ExpressionEdit->setText(variable != nullptr ? qText(valueText(variable->Definition))
                                                : QString());
    ExpressionEdit->setEnabled(variable != nullptr);
    ExpressionButton->setEnabled(variable != nullptr);
}

void TrgDictForm::buildExpression() {
    TrgDictVariable* variable = chosenVariable();
    if (variable == nullptr) return;
    // The builder offers the variables as edited here, and the fields as the designer shows
    // them.
    TrgDictionaryItems items = TrgDictionaryItems::From(&report_.Dictionary);
    // The builder's categories are rebuilt from the edited copies, leaving out the variable being
    // defined so its expression cannot name itself.
    items.Categories.clear();
    for (const TrgDictCategory& category : variables_.Categories) {
        TrgDictionaryItems::Category shown{category.Name, {}};
        for (const TrgDictVariable& each : category.Variables) {
            if (&each != variable) shown.Variables.push_back(each.Name);
        }
        items.Categories.push_back(std::move(shown));
    }
    if (std::optional<std::string> expression =
            BuildExpression(this, items, valueText(variable->Definition))) {
        // A built expression is stored as a string value; a cancelled builder leaves the
        // definition unchanged.
        variable->Definition = Value::string(*expression);
        showExpression();
    }
}

// Up is disabled on the first row and Down on the last; new variables need a chosen category, and
// rename and delete need a chosen row.
void TrgDictForm::updateButtons() {
    const int categories = CategoryList->count();
    const int category = CategoryList->currentRow();
    RenameCategoryButton->setEnabled(category >= 0);
    DeleteCategoryButton->setEnabled(category >= 0);
    CategoryUpButton->setEnabled(category > 0);
    CategoryDownButton->setEnabled(category >= 0 && category + 1 < categories);
    const int variables = VariableList->count();
    const int variable = VariableList->currentRow();
    NewVariableButton->setEnabled(category >= 0);
    RenameVariableButton->setEnabled(variable >= 0);
    DeleteVariableButton->setEnabled(variable >= 0);
    VariableUpButton->setEnabled(variable > 0);
    VariableDownButton->setEnabled(variable >= 0 && variable + 1 < variables);
}

// The dataset alias rows as the tree now shows them, with names taken from the rows read at
// construction.
std::vector<TrgAliasRow> TrgDictForm::DatasetRows() const {
    return rowsOf(*FieldAliasTree, datasetRows_);
}

std::vector<TrgAliasRow> TrgDictForm::SourceRows() const {
    return rowsOf(*SourceAliasTree, sourceRows_);
}

// Writes all three copies into the given dictionary; the dialog itself stays unchanged.
void TrgDictForm::WriteTo(TrgDataDictionary& dictionary) const {
    variables_.Write(dictionary.Variables);
    WriteDatasetAliases(DatasetRows(), dictionary.FieldAliases);
    WriteSourceAliases(SourceRows(), dictionary.BandDatasources);
}

// Returns true only on OK; Cancel leaves the dictionary as it was, since the form edits copies.
bool EditDictionary(TrgReport& report, QWidget* parent) {
    TrgDictForm form(report, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    form.WriteTo(report.Dictionary);
    // Names bound to fields under the old definitions must be looked up afresh.
    report.Dictionary.ClearCache();
    return true;
}

}  // namespace orvane
