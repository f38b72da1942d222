// ExpressionFormTest.cpp: the expression builder driven offscreen: the engine's function
// catalogue by category with the chosen function's syntax and description, functions,
// variables, fields and operators inserted at the cursor, and the expression it returns.
#include "EditorFixture.h"

#include "designer/editors/TrgExpressionForm.h"
#include "engine/expr/TrgInstalledFunctions.h"
#include "platform/gui/ModalWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace orvane::testing {
namespace {

using ExpressionFormTest = EditorFixture;

// Requires exactly one item with the text, then makes it current so the form's selection handlers
// run.
void choose(QListWidget* list, const char* text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    list->setCurrentItem(found.front());
}

// The insertion is derived from the syntax, which is the part of the description before "/". SUM
// has parentheses, so it becomes "SUM()" with the cursor one character back. MOD has an operand
// before its name, so it becomes an operator with blanks on both sides. NOT gets a trailing blank.
// PAGE# and a function with no description are inserted as the bare name.
TEST(FunctionInsertion, CallsGetParenthesesOperatorsBlanks) {
    const struct {
        const char* name;
        const char* description;
        const char* text;
        int cursorBack;
    } cases[] = {{"SUM", "SUM(<Expression> [,BandName [,1]])/Calculates", "SUM()", 1},
                 {"MOD", "<Number1> MOD <Number2>/Returns the remainder", " MOD ", 0},
                 {"NOT", "NOT <Expression>/Returns true", "NOT ", 0},
                 {"PAGE#", "PAGE#/Returns the number", "PAGE#", 0},
                 {"MYFUNC", "", "MYFUNC", 0}};
    for (const auto& c : cases) {
        const TrgFunctionInsertion insertion = FunctionInsertion(c.name, c.description);
        EXPECT_EQ(insertion.Text, c.text) << c.name;
        EXPECT_EQ(insertion.CursorBack, c.cursorBack) << c.name;
    }
}

TEST_F(ExpressionFormTest, ListsTheCatalogueAndDescribesTheChosenFunction) {
    TrgExpressionForm form(items_, "");
    ASSERT_GT(form.FunctionCategories->count(), 1);
    // The first category lists every installed function; Aggregate lists fewer.
    EXPECT_EQ(form.FunctionCategories->item(0)->text(), "All functions");
    EXPECT_EQ(form.Functions->count(), InstalledFunctions().Count());
    choose(form.FunctionCategories, "Aggregate");
    EXPECT_LT(form.Functions->count(), InstalledFunctions().Count());
    choose(form.Functions, "SUM");
    // The syntax label shows the part of the description before "/", and the description label
    // shows what follows it.
    EXPECT_EQ(form.Syntax->text(), "SUM(<Expression> [,BandName [,1]])");
    EXPECT_TRUE(form.Description->text().startsWith("Calculates the sum"));

    choose(form.VariableCategories, "Empty");
    EXPECT_EQ(form.Variables->count(), 0);
    choose(form.VariableCategories, "Totals");
    EXPECT_EQ(form.Variables->count(), 2);
    EXPECT_EQ(form.Fields->count(), 2);  // the first dataset is chosen from the start
}

TEST_F(ExpressionFormTest, BuildsTheExpressionFromInsertedItems) {
    // The lambda scope removes the hook as soon as BuildExpression returns.
    const std::optional<std::string> built = [&] {
        gui::ScopedModalStartedHook hook([](QWidget* window) {
            auto* form = dynamic_cast<TrgExpressionForm*>(window);
            ASSERT_NE(form, nullptr);
            // The form starts with the expression passed to BuildExpression.
            EXPECT_EQ(form->Expression(), "1");
            form->ExpressionEdit->clear();
            // A function comes with the cursor between its parentheses...
            choose(form->Functions, "ROUND");
            // A double click inserts ROUND with the cursor between its parentheses.
            emit form->Functions->itemDoubleClicked(form->Functions->currentItem());
            // ...so that what follows goes inside.
            form->Pages->setCurrentIndex(2);
            choose(form->Fields, "Amount");
            form->InsertButton->click();
            form->findChild<QToolButton*>("Op*")->click();
            form->Pages->setCurrentIndex(1);
            choose(form->VariableCategories, "Totals");
            choose(form->Variables, "Unit Price");
            form->InsertButton->click();
            form->OkButton->click();
        });
        return BuildExpression(nullptr, items_, "1");
    }();
    // The field is inserted as dataset."field". A variable whose name contains a blank is inserted
    // in square brackets.
    EXPECT_EQ(built, "ROUND(Orders.\"Amount\" * [Unit Price])");
}

TEST_F(ExpressionFormTest, CancelOrAnEmptyExpressionBuildsNothing) {
    for (const bool cancel : {true, false}) {
        gui::ScopedModalStartedHook hook([cancel](QWidget* window) {
            auto* form = dynamic_cast<TrgExpressionForm*>(window);
            ASSERT_NE(form, nullptr);
            if (cancel) {
                form->CancelButton->click();
            } else {
                // Text made only of blanks counts as empty and builds nothing.
                form->ExpressionEdit->setText("  ");
                form->OkButton->click();
            }
        });
        EXPECT_EQ(BuildExpression(nullptr, items_, "X"), std::nullopt) << cancel;
    }
}

}  // namespace
}  // namespace orvane::testing
