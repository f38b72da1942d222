// TrgExpressionForm.cpp: the expression builder.
#include "designer/editors/TrgExpressionForm.h"

#include "designer/editors/EditorTexts_p.h"
#include "engine/expr/TrgInstalledFunctions.h"
#include "platform/gui/ModalWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace orvane {

using editors::qText;
using editors::textOf;
using namespace resources;

namespace {

// The syntax part of a catalogue description: the text before its first "/".
std::string syntaxOf(const std::string& description) {
    // find gives npos when there is no "/", and substr(0, npos) keeps the whole text, so a
    // description without a slash is all syntax: "ABS(<X>)/Absolute value" gives "ABS(<X>)", while
    // "ABS(<X>)" alone gives itself.
    return description.substr(0, description.find('/'));
}

// Clearing first makes a new choice on the left replace the right list instead of adding to it.
void fillList(QListWidget& list, const std::vector<std::string>& names) {
    list.clear();
    for (const std::string& name : names) list.addItem(qText(name));
}

// Empty when no item is current; callers take an empty text as "nothing chosen", so an item whose
// text is empty is never inserted either.
std::string chosenText(const QListWidget& list) {
    const QListWidgetItem* item = list.currentItem();
    return item != nullptr ? item->text().toStdString() : std::string();
}

// A page of two lists side by side under their captions: the left one chooses what the right
// one shows.
QWidget* listPairPage(int leftCaption, QListWidget* left, int rightCaption, QListWidget* right) {
    // The lists become children of the page through its layout, and InsertChosenItem tells the
    // pages apart by that parent; the stretches give the right list three fifths of the width.
    auto* page = new QWidget();
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(textOf(leftCaption)), 0, 0);
    grid->addWidget(new QLabel(textOf(rightCaption)), 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(right, 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    return page;
}

QListWidget* namedList(const char* name) {
    auto* list = new QListWidget();
    list->setObjectName(name);
    return list;
}

}  // namespace

// The order of the tests matters: a call is recognised before the operator forms. Example: "ABS"
// with "ABS(<X>)/..." gives {"ABS()", 1}, leaving the cursor between the parentheses; "MOD" with
// "<A> MOD <B>/..." gives {" MOD ", 0}; "NOT" with "NOT <X>/..." gives {"NOT ", 0}.
TrgFunctionInsertion FunctionInsertion(const std::string& name, const std::string& description) {
    const std::string syntax = syntaxOf(description);
    if (syntax.starts_with(name + "(")) return {name + "()", 1};
    if (syntax.starts_with("<")) return {" " + name + " ", 0};
    if (syntax.starts_with(name + " ")) return {name + " ", 0};
    return {name, 0};
}

// items_ is the form's own copy; showVariables and showFields index it by list row, so the rows
// filled below must stay in its order.
TrgExpressionForm::TrgExpressionForm(const TrgDictionaryItems& items, const std::string& expression,
                                     QWidget* parent)
    : QDialog(parent), items_(items) {
    setWindowTitle(textOf(kStrExpressionBuilder));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel(textOf(kStrExpression), this));
    ExpressionEdit = new QLineEdit(qText(expression), this);
    ExpressionEdit->setObjectName("ExpressionE");
    layout->addWidget(ExpressionEdit);

    auto* operators = new QHBoxLayout();
    for (const char* op : {"+", "-", "*", "/", "=", "<>", "<", "<=", ">", ">=", "(", ")", "AND",
                           "OR", "NOT", "MOD"}) {
        auto* button = new QToolButton(this);
        // A single "&" would be taken as a shortcut marker on the button; "&&" shows it as text.
        button->setText(QString::fromLatin1(op).replace("&", "&&"));
        // Object names such as "Op+" or "OpAND" tell the buttons apart.
        button->setObjectName(QStringLiteral("Op%1").arg(QString::fromLatin1(op)));
        const std::string code(op);
        // Binary operators get a blank on each side, NOT one after it; parentheses none.
        const std::string inserted = code == "(" || code == ")" ? code
                                     : code == "NOT"            ? code + " "
                                                                : " " + code + " ";
        // The text is captured by value, so each button keeps its own after the loop's locals are
        // gone.
        QObject::connect(button, &QToolButton::clicked, this,
                         [this, inserted] { insertText(inserted); });
        operators->addWidget(button);
    }
    operators->addStretch();
    layout->addLayout(operators);

    Pages = new QTabWidget(this);
    FunctionCategories = namedList("FunctionCategoriesL");
    Functions = namedList("FunctionsL");
    QWidget* functionPage =
        listPairPage(kStrCategories, FunctionCategories, kStrFunctions, Functions);
    // The cast holds because listPairPage gives the page a QGridLayout; rows 2 and 3 under the two
    // lists take the syntax and description across both columns.
    auto* functionGrid = static_cast<QGridLayout*>(functionPage->layout());
    Syntax = new QLabel();
    Syntax->setObjectName("SyntaxL");
    QFont bold = Syntax->font();
    bold.setBold(true);
    Syntax->setFont(bold);
    // Plain text, so a syntax such as "<A> MOD <B>" is not read as markup.
    Syntax->setTextFormat(Qt::PlainText);
    Description = new QLabel();
    Description->setObjectName("DescriptionL");
    Description->setTextFormat(Qt::PlainText);
    Description->setWordWrap(true);
    // Three lines are reserved so the layout does not jump as longer or shorter descriptions are
    // shown.
    Description->setMinimumHeight(Description->fontMetrics().lineSpacing() * 3);
    Description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    functionGrid->addWidget(Syntax, 2, 0, 1, 2);
    functionGrid->addWidget(Description, 3, 0, 1, 2);
    Pages->addTab(functionPage, textOf(kStrFunctions));

    VariableCategories = namedList("VariableCategoriesL");
    Variables = namedList("VariablesL");
    Pages->addTab(listPairPage(kStrCategories, VariableCategories, kStrVariables, Variables),
                  textOf(kStrVariables));
    Datasets = namedList("DatasetsL");
    Fields = namedList("FieldsL");
    Pages->addTab(listPairPage(kStrDatasets, Datasets, kStrFields, Fields), textOf(kStrDataFields));
    layout->addWidget(Pages, 1);

    auto* buttons = new QHBoxLayout();
    InsertButton = new QPushButton(textOf(kStrInsert), this);
    InsertButton->setObjectName("InsertB");
    // Insert does not become the default button when it has focus, so Enter keeps going to OK.
    InsertButton->setAutoDefault(false);
    OkButton = new QPushButton(textOf(kStrOk), this);
    OkButton->setObjectName("OkB");
    OkButton->setDefault(true);
    CancelButton = new QPushButton(textOf(kStrCancel), this);
    CancelButton->setObjectName("CancelB");
    buttons->addWidget(InsertButton);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    // The first row is the string table's "all functions" entry; its text reaches the catalogue
    // like any other category name.
    FunctionCategories->addItem(textOf(kStrCategoryAllFunctions));
    for (const std::string& category : InstalledFunctions().GetCategoryList())
        FunctionCategories->addItem(qText(category));
    // Row i of each list stands for items_.Categories[i] or items_.Datasets[i].
    for (const TrgDictionaryItems::Category& category : items_.Categories)
        VariableCategories->addItem(qText(category.Name));
    for (const TrgDictionaryItems::Dataset& dataset : items_.Datasets)
        Datasets->addItem(qText(dataset.Name));

    // These are connected before the first rows are chosen below, so choosing them fills the
    // right-hand lists.
    QObject::connect(FunctionCategories, &QListWidget::currentRowChanged, this,
                     [this] { showFunctions(); });
    QObject::connect(Functions, &QListWidget::currentRowChanged, this,
                     [this] { showFunctionDescription(); });
    QObject::connect(VariableCategories, &QListWidget::currentRowChanged, this,
                     [this] { showVariables(); });
    QObject::connect(Datasets, &QListWidget::currentRowChanged, this, [this] { showFields(); });
    for (QListWidget* list : {Functions, Variables, Fields})
        QObject::connect(list, &QListWidget::itemDoubleClicked, this,
                         [this] { InsertChosenItem(); });
    QObject::connect(InsertButton, &QPushButton::clicked, this, [this] { InsertChosenItem(); });
    QObject::connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // A list without rows, such as Datasets when the dictionary gave none, stays unchosen and its
    // right-hand list stays empty.
    for (QListWidget* list : {FunctionCategories, VariableCategories, Datasets})
        if (list->count() > 0) list->setCurrentRow(0);
    resize(560, 440);
    ExpressionEdit->setFocus();
}

std::string TrgExpressionForm::Expression() const { return ExpressionEdit->text().toStdString(); }

// Each list's parent widget is its page, so this finds the current tab; the last branch is the
// data fields page, which needs both a dataset and a field.
void TrgExpressionForm::InsertChosenItem() {
    QWidget* page = Pages->currentWidget();
    if (page == Functions->parentWidget()) {
        const std::string name = chosenText(*Functions);
        if (name.empty()) return;
        // The description decides the form, e.g. "ABS()" with the cursor stepped back 1 into the
        // parentheses.
        const TrgFunctionInsertion insertion =
            FunctionInsertion(name, InstalledFunctions().GetFunctionDescription(name));
        insertText(insertion.Text, insertion.CursorBack);
    } else if (page == Variables->parentWidget()) {
        const std::string name = chosenText(*Variables);
        if (!name.empty()) insertText(VariableReference(name));
    } else {
        const std::string dataset = chosenText(*Datasets);
        const std::string field = chosenText(*Fields);
        if (!dataset.empty() && !field.empty()) insertText(FieldReference(dataset, field));
    }
}

// insert replaces any selected text; cursorBackward with false moves without selecting, cursorBack
// characters to the left.
void TrgExpressionForm::insertText(const std::string& text, int cursorBack) {
    ExpressionEdit->insert(qText(text));
    ExpressionEdit->cursorBackward(false, cursorBack);
    ExpressionEdit->setFocus();
}

// The first function is chosen and the labels are updated explicitly, so they follow the new list
// even when it has no rows.
void TrgExpressionForm::showFunctions() {
    fillList(*Functions, InstalledFunctions().GetFunctionList(chosenText(*FunctionCategories)));
    if (Functions->count() > 0) Functions->setCurrentRow(0);
    showFunctionDescription();
}

// Text before the first slash goes to the bold syntax label, text after it to the description;
// with no slash the description stays empty.
void TrgExpressionForm::showFunctionDescription() {
    const std::string name = chosenText(*Functions);
    const std::string description =
        name.empty() ? std::string() : InstalledFunctions().GetFunctionDescription(name);
    const std::size_t slash = description.find('/');
    Syntax->setText(qText(syntaxOf(description)));
    Description->setText(slash == std::string::npos ? QString()
                                                    : qText(description.substr(slash + 1)));
}

// Row -1, nothing chosen, gives an empty list; otherwise the row indexes items_.Categories in the
// order it was filled.
void TrgExpressionForm::showVariables() {
    const int row = VariableCategories->currentRow();
    fillList(*Variables, row >= 0 ? items_.Categories[static_cast<std::size_t>(row)].Variables
                                  : std::vector<std::string>());
}

// Same as showVariables, for items_.Datasets and their fields.
void TrgExpressionForm::showFields() {
    const int row = Datasets->currentRow();
    fillList(*Fields, row >= 0 ? items_.Datasets[static_cast<std::size_t>(row)].Fields
                               : std::vector<std::string>());
}

std::optional<std::string> BuildExpression(QWidget* parent, const TrgDictionaryItems& items,
                                           const std::string& expression) {
    TrgExpressionForm form(items, expression, parent);
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    std::string built = form.Expression();
    // An expression of only blanks and tabs, or an empty one, has no other character, so it counts
    // as not built.
    if (built.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    return built;
}

}  // namespace orvane
