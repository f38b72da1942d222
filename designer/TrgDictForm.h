// TrgDictForm.h: the "Data dictionary" dialog: the report's variables and the aliases under
// which the designer offers its datasets, fields and band data sources.
//
// Page "Variables": the categories (CategoryList) and the variables of the chosen one
// (VariableList), each list with New, Rename, Delete, Move up and Move down; the chosen
// variable's expression (ExpressionEdit) with the expression builder behind the "..." button.
// Names are asked for in an input box; an empty name, a variable name beginning with a blank
// and a name already used (letter case ignored) are refused with a message.
// Page "Field aliases": the datasets with their fields; a cleared check box hides the item in
// the designer, the Alias column gives the name shown instead of its own.
// Page "Band data sources": the band data sources, the same way.
//
// The dialog works on copies: the report's dictionary changes only when EditDictionary sees OK.
//
//     if (EditDictionary(report, this)) { refreshFieldsWindow(); setModified(true); }
//
// Not here: what the alias lists mean (DictionaryAliases.h), the categories' shape in the
// Variables list (DictionaryVariables.h).
#pragma once

#include "designer/DictionaryAliases.h"
#include "designer/DictionaryVariables.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace orvane {

class TrgDataDictionary;
class TrgReport;

class TrgDictForm : public QDialog {
public:
    explicit TrgDictForm(const TrgReport& report, QWidget* parent = nullptr);

    // Edits acting on the chosen category or variable, as the buttons do once they have a
    // name. A refused name shows its message and returns false. A new item is appended after
    // the chosen one and chosen.
    bool AddCategory(const std::string& name);
    bool RenameCategory(const std::string& name);
    // Asks first when the category still has variables; false when the answer is No.
    bool DeleteCategory();
    bool AddVariable(const std::string& name);
    bool RenameVariable(const std::string& name);
    void DeleteVariable();
    // Moves the chosen category or variable by `step` places (-1 up, 1 down) within its list.
    void MoveCategory(int step);
    void MoveVariable(int step);

    // The lists as edited.
    const TrgDictVariables& Variables() const noexcept { return variables_; }
    std::vector<TrgAliasRow> DatasetRows() const;
    std::vector<TrgAliasRow> SourceRows() const;
    // Writes the edited lists into `dictionary` (its other lists stay as they are).
    void WriteTo(TrgDataDictionary& dictionary) const;

    QTabWidget* Pages;
    QListWidget* CategoryList;
    QListWidget* VariableList;
    QLineEdit* ExpressionEdit;
    QToolButton* ExpressionButton;
    QPushButton* NewCategoryButton;
    QPushButton* RenameCategoryButton;
    QPushButton* DeleteCategoryButton;
    QPushButton* CategoryUpButton;
    QPushButton* CategoryDownButton;
    QPushButton* NewVariableButton;
    QPushButton* RenameVariableButton;
    QPushButton* DeleteVariableButton;
    QPushButton* VariableUpButton;
    QPushButton* VariableDownButton;
    QTreeWidget* FieldAliasTree;
    QTreeWidget* SourceAliasTree;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    QWidget* makeVariablesPage();
    QWidget* makeAliasPage(QTreeWidget*& tree, const char* objectName,
                           const std::vector<TrgAliasRow>& rows);
    TrgDictCategory* chosenCategory();
    TrgDictVariable* chosenVariable();
    bool acceptCategoryName(const std::string& name, const TrgDictCategory* except);
    bool acceptVariableName(const std::string& name, const TrgDictVariable* except);
    void askCategoryName(bool rename);
    void askVariableName(bool rename);
    void showCategories(int chosen);
    void showVariables(int chosen);
    void showExpression();
    void buildExpression();
    void updateButtons();

    const TrgReport& report_;
    TrgDictVariables variables_;
    std::vector<TrgAliasRow> datasetRows_;  // as read: the names behind the tree's rows
    std::vector<TrgAliasRow> sourceRows_;
};

// Runs the dialog on `report`'s dictionary; on OK writes the edited lists back (dropping the
// field bindings the dictionary cached) and returns true. Cancel leaves the dictionary as it
// was.
bool EditDictionary(TrgReport& report, QWidget* parent = nullptr);

}  // namespace orvane
