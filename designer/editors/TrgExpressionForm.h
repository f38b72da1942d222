// TrgExpressionForm.h: the expression builder: an edit line for the expression and, to insert
// into it at the cursor, the functions of the engine's catalogue by category (with the chosen
// function's syntax and description below), the dictionary's variables by category, the
// datasets' fields, and buttons for the operators. A double click on an item, or "Insert",
// inserts it; a function comes with its parentheses and the cursor between them.
//
//     if (std::optional<std::string> expression = BuildExpression(this, items))
//         insert(*expression);
//
// Not here: where the expression goes (the editors that open the builder).
#pragma once

#include "designer/editors/TrgDictionaryItems.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace orvane {

// What inserting a catalogue function puts into an expression, and how many characters
// before its end the cursor is left.
struct TrgFunctionInsertion {
    std::string Text;
    int CursorBack = 0;
};

// From the function's name and its catalogue description ("syntax/explanation"): a call
// "NAME(" gives "NAME()" with the cursor inside, an infix operator ("<A> MOD <B>") " NAME ",
// a prefix one ("NOT <X>") "NAME ", anything else the bare name.
TrgFunctionInsertion FunctionInsertion(const std::string& name, const std::string& description);

class TrgExpressionForm : public QDialog {
public:
    TrgExpressionForm(const TrgDictionaryItems& items, const std::string& expression,
                      QWidget* parent = nullptr);

    // The expression as edited.
    std::string Expression() const;
    // Inserts the item chosen on the current page (nothing when none is chosen).
    void InsertChosenItem();

    QLineEdit* ExpressionEdit;
    QTabWidget* Pages;  // functions, variables, data fields
    QListWidget* FunctionCategories;
    QListWidget* Functions;
    QLabel* Syntax;
    QLabel* Description;
    QListWidget* VariableCategories;
    QListWidget* Variables;
    QListWidget* Datasets;
    QListWidget* Fields;
    QPushButton* InsertButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void insertText(const std::string& text, int cursorBack = 0);
    void showFunctions();
    void showFunctionDescription();
    void showVariables();
    void showFields();

    TrgDictionaryItems items_;
};

// Runs the builder modally on `expression`: the expression on OK (nullopt on Cancel, or when
// it is left empty).
std::optional<std::string> BuildExpression(QWidget* parent, const TrgDictionaryItems& items,
                                           const std::string& expression = {});

}  // namespace orvane
