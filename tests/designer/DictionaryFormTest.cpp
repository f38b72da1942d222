// DictionaryFormTest.cpp: the "Data dictionary" dialog driven offscreen: categories and
// variables added, renamed, moved and deleted, names refused, an expression from the builder,
// field and band data source aliases set and hidden, and the report's dictionary changed only
// on OK.
#include "tests/designer/DictionaryFixture.h"

#include "designer/TrgDictForm.h"
#include "designer/editors/TrgExpressionForm.h"
#include "engine/expr/ValueText.h"
#include "platform/gui/InputBox.h"
#include "platform/gui/ModalWindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <deque>
#include <functional>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

// Fixture whose helpers open the dictionary dialog through the report, work it, and read the
// report's Variables list back; report_ and messages_ come from DictionaryFixture.
class DictionaryFormTest : public DictionaryFixture {
protected:
    // Runs EditDictionary with `act` working the dialog; `ok` ends it with OK, else Cancel.
    bool edit(const std::function<void(TrgDictForm&)>& act, bool ok = true) {
        // EditDictionary shows the dialog modally and blocks. The hook runs once the window starts
        // its modal loop, so `act` works a live dialog. Clicking OK or Cancel afterwards ends that
        // loop and lets EditDictionary return.
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgDictForm*>(window);
            // ASSERT_NE can only leave this lambda, which is why the lambda returns void.
            ASSERT_NE(form, nullptr);
            act(*form);
            (ok ? form->OkButton : form->CancelButton)->click();
        });
        // The return value is what the tests read as "accepted": true after OK, false after
        // Cancel. The hook is scoped, so it is gone once edit returns.
        return EditDictionary(*report_, nullptr);
    }

    // The Variables list as name=value lines.
    std::vector<std::string> variables() const {
        std::vector<std::string> lines;
        const TrgVariables& list = report_->Dictionary.Variables;
        // Entries are listed in stored order, categories included. In these tests a category shows
        // as its name after a blank with an empty value, for example " Totals=", and its variables
        // follow it.
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(list.GetName(i) + "=" + valueText(list.GetValue(i)));
        return lines;
    }

    // Exactly one match is required, so a missing or repeated name fails with the text in the
    // message. setCurrentItem emits Qt's current-item signals, so the form reacts as it would to a
    // user's pick.
    static void choose(QListWidget* list, const char* text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        list->setCurrentItem(found.front());
    }
    // Searches recursively so that nested field rows are found too. Gives null when nothing
    // matches or the text is ambiguous.
    static QTreeWidgetItem* item(QTreeWidget* tree, const char* text) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }
};

TEST_F(DictionaryFormTest, EditsCategoriesAndVariablesAndWritesThemBackOnOk) {
    std::deque<std::string> answers{"Dates", "Due", "Texts2"};
    gui::ScopedInputBoxHandler input([&](const gui::InputBoxRequest&) {
        std::string answer = answers.front();
        answers.pop_front();
        return std::optional<std::string>(answer);
    });
    const bool accepted = edit([&](TrgDictForm& form) {
        EXPECT_EQ(form.windowTitle(), "Data dictionary");
        ASSERT_EQ(form.CategoryList->count(), 2);
        // The first category, Totals, is current from the start. The edit shows the expression of
        // its first variable.
        EXPECT_EQ(form.VariableList->count(), 2);  // Totals is chosen first
        EXPECT_EQ(form.ExpressionEdit->text(), "Orders.\"Total\"");

        // A new category goes after the chosen one, a new variable into it; both by buttons.
        form.NewCategoryButton->click();
        // The new category is placed after Totals and becomes current, so the next new variable
        // goes into it.
        EXPECT_EQ(form.CategoryList->currentItem()->text(), "Dates");
        form.NewVariableButton->click();
        form.ExpressionEdit->setText("DATE + 30");
        // Qt emits textEdited only for user typing, not for setText. It is emitted by hand so that
        // the form stores the new expression for Due.
        emit form.ExpressionEdit->textEdited(form.ExpressionEdit->text());

        choose(form.CategoryList, "Texts");
        form.RenameCategoryButton->click();
        // Choosing Texts made its first variable current, so that variable is renamed to Hello.
        EXPECT_TRUE(form.RenameVariable("Hello"));
        // The order is now Totals, Dates, Texts2. Moving Texts2 up one place gives Totals, Texts2,
        // Dates, with Texts2 at row 1.
        form.MoveCategory(-1);  // Texts2 before Dates
        EXPECT_EQ(form.CategoryList->currentRow(), 1);

        choose(form.CategoryList, "Totals");
        choose(form.VariableList, "Tax");
        // Totals holds Net then Tax; moving Tax up makes it first, and deleting Net then leaves
        // only Tax.
        form.MoveVariable(-1);
        choose(form.VariableList, "Net");
        form.DeleteVariable();
    });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(answers.empty());
    // Each category entry is followed by its own variables, in the order left by the moves above.
    EXPECT_THAT(variables(), ElementsAre(" Totals=", "Tax=Net * 0.2", " Texts2=", "Hello='Hello'",
                                         " Dates=", "Due=DATE + 30"));
    EXPECT_THAT(report_->Dictionary.GetCategoryList(), ElementsAre("Totals", "Texts2", "Dates"));
    // Nothing went wrong along the way, so no message box was shown.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(DictionaryFormTest, CancelLeavesTheDictionaryAsItWas) {
    const std::vector<std::string> before = variables();
    report_->Dictionary.FieldAliases.SetVariable("Orders", Value::string("Sales"));
    const bool accepted = edit(
        [&](TrgDictForm& form) {
            EXPECT_TRUE(form.AddCategory("More"));
            EXPECT_TRUE(form.AddVariable("Extra"));
            choose(form.CategoryList, "Totals");
            // Totals holds variables, so this deletion asks for confirmation first, answered by
            // the fixture's message box handler.
            EXPECT_TRUE(form.DeleteCategory());
            // Column 1 holds an alias and the column 0 check box shows or hides a row. These edits
            // must vanish on Cancel along with the rest.
            item(form.FieldAliasTree, "Orders")->setText(1, "Orders2");
            item(form.SourceAliasTree, "Dataset1")->setCheckState(0, Qt::Unchecked);
        },
        false);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(variables(), before);
    EXPECT_THAT(namesOf(report_->Dictionary.FieldAliases), ElementsAre("Orders"));
    // Hiding a band data source would have written an entry on OK; after Cancel there is none.
    EXPECT_EQ(report_->Dictionary.BandDatasources.Count(), 0);
}

TEST_F(DictionaryFormTest, RefusesEmptyBlankLedAndDuplicateNamesWithAMessage) {
    // The form is built directly, with no modal loop, so its methods are called straight from the
    // test.
    TrgDictForm form(*report_);
    const struct {
        bool category;
        const char* name;
        const char* message;
    } cases[] = {{true, "", "The name must not be empty."},
                 {true, "TEXTS", "The name \"TEXTS\" is already used."},
                 {false, "", "The name must not be empty."},
                 {false, " Lead", "A name must not begin with a blank."},
                 {false, "greeting", "The name \"greeting\" is already used."}};
    // Each name is tried with both an add and a rename. Every refusal shows the same message, so
    // two are expected per case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        // The selection is reset each time so that the rename always targets Tax in Totals.
        choose(form.CategoryList, "Totals");
        choose(form.VariableList, "Tax");
        // Names clash regardless of case: "TEXTS" matches the category Texts. "greeting" matches a
        // variable that lives in another category, so variable names must be unique across
        // categories.
        EXPECT_FALSE(c.category ? form.AddCategory(c.name) : form.AddVariable(c.name));
        EXPECT_FALSE(c.category ? form.RenameCategory(c.name) : form.RenameVariable(c.name));
        EXPECT_THAT(messages_, ElementsAre(c.message, c.message));
    }
    // Renaming to its own name in another case is no clash.
    EXPECT_TRUE(form.RenameVariable("TAX"));
    EXPECT_TRUE(form.RenameCategory("TOTALS"));
    // The counts are unchanged, which shows that both calls renamed items instead of adding them.
    EXPECT_EQ(form.CategoryList->count(), 2);
    EXPECT_EQ(form.VariableList->count(), 2);

    // The input box asks again after a refused name, until a good one or Cancel.
    std::deque<std::optional<std::string>> answers{"Net", "Gross", std::nullopt};
    gui::ScopedInputBoxHandler input([&](const gui::InputBoxRequest&) {
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    });
    form.NewVariableButton->click();
    EXPECT_EQ(form.VariableList->currentItem()->text(), "Gross");
    form.RenameVariableButton->click();  // cancelled
    EXPECT_EQ(form.VariableList->currentItem()->text(), "Gross");
    EXPECT_TRUE(answers.empty());

    // An input box that keeps answering the same refused name is not asked forever.
    int asked = 0;
    // Each call answers back the box's own default text. The form refuses it, asks a second time,
    // and then gives up without adding a category.
    gui::ScopedInputBoxHandler repeating([&](const gui::InputBoxRequest& request) {
        ++asked;
        return std::optional<std::string>(request.defaultText);
    });
    form.NewCategoryButton->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form.CategoryList->count(), 2);
}

TEST_F(DictionaryFormTest, DeletingACategoryWithVariablesAsksFirst) {
    TrgDictForm form(*report_);
    // The answer can be changed between calls, and every question's text is kept in messages_.
    int answer = gui::IDNO;
    gui::ScopedMessageBoxHandler confirm([&](const gui::MessageBoxRequest& request) {
        messages_.push_back(request.text);
        return answer;
    });
    // With IDNO the category stays and DeleteCategory reports false.
    EXPECT_FALSE(form.DeleteCategory());
    EXPECT_THAT(messages_, ElementsAre("Delete the category \"Totals\" and its variables?"));
    answer = gui::IDYES;
    EXPECT_TRUE(form.DeleteCategory());
    // Once Totals is gone, Texts becomes current and its first variable's expression is shown.
    EXPECT_EQ(form.CategoryList->currentItem()->text(), "Texts");
    EXPECT_EQ(form.ExpressionEdit->text(), "'Hello'");
    // The new empty category becomes current, so the next delete targets it.
    EXPECT_TRUE(form.AddCategory("Empty"));
    messages_.clear();
    EXPECT_TRUE(form.DeleteCategory());  // no variables: no question
    EXPECT_TRUE(messages_.empty());
    // Variables() is the form's own copy, in which only Texts is left.
    EXPECT_EQ(form.Variables().Categories.size(), 1u);
}

TEST_F(DictionaryFormTest, TheBuilderButtonEditsTheChosenVariablesExpression) {
    std::vector<std::string> offeredVariables;
    // One hook serves both modal windows. The dictionary dialog opens first; clicking its builder
    // button opens the builder modally on top and calls the hook again. The builder is checked
    // first because the cast to TrgDictForm fails for it.
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        if (auto* builder = dynamic_cast<TrgExpressionForm*>(window)) {
            for (int i = 0; i < builder->Variables->count(); ++i)
                offeredVariables.push_back(builder->Variables->item(i)->text().toStdString());
            builder->ExpressionEdit->setText("Net * 0.25");
            builder->OkButton->click();
            return;
        }
        auto* form = dynamic_cast<TrgDictForm*>(window);
        ASSERT_NE(form, nullptr);
        choose(form->VariableList, "Tax");
        form->ExpressionButton->click();
        // The builder's text is shown in the edit once the builder closes with OK.
        EXPECT_EQ(form->ExpressionEdit->text(), "Net * 0.25");
        form->OkButton->click();
    });
    EXPECT_TRUE(EditDictionary(*report_, nullptr));
    EXPECT_EQ(valueText(report_->Dictionary.Variables.GetVariable("Tax")), "Net * 0.25");
    // The variable being defined is not offered to itself.
    EXPECT_THAT(offeredVariables, ElementsAre("Net"));
}

TEST_F(DictionaryFormTest, FieldAndSourceAliasesSetAndHiddenReachTheDesignersLists) {
    const bool accepted = edit([&](TrgDictForm& form) {
        // There are two dataset rows at the top level, with their fields beneath them.
        EXPECT_EQ(form.FieldAliasTree->topLevelItemCount(), 2);
        item(form.FieldAliasTree, "Total")->setText(1, "Amount");
        item(form.FieldAliasTree, "Internal")->setCheckState(0, Qt::Unchecked);
        // The source alias rows are the band data sources; here Dataset1 gets an alias and
        // Dataset2 is hidden.
        item(form.SourceAliasTree, "Dataset1")->setText(1, "Lines");
        item(form.SourceAliasTree, "Dataset2")->setCheckState(0, Qt::Unchecked);
    });
    EXPECT_TRUE(accepted);
    const TrgDataDictionary& dictionary = report_->Dictionary;
    // Hiding one field must not hide the datasets that have no alias.
    EXPECT_THAT(dictionary.GetDatasetList(), ElementsAre("Customers", "Orders"));
    EXPECT_THAT(dictionary.GetFieldList("Orders"), ElementsAre("OrderNo", "Amount"));
    EXPECT_THAT(dictionary.GetFieldList("Customers"), ElementsAre("CustNo", "Name"));
    // Only Dataset1 is listed, under its alias Lines; the hidden Dataset2 is left out.
    EXPECT_THAT(dictionary.GetBandDatasourceList(), ElementsAre("Lines"));

    // The dialog shows them so again.
    TrgDictForm again(*report_);
    EXPECT_EQ(item(again.FieldAliasTree, "Total")->text(1), "Amount");
    EXPECT_EQ(item(again.FieldAliasTree, "Internal")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(item(again.FieldAliasTree, "Orders")->checkState(0), Qt::Checked);
    EXPECT_EQ(item(again.SourceAliasTree, "Dataset2")->checkState(0), Qt::Unchecked);
}

// Rows are read from the alias list, changed, and written back. An unchanged row, or an alias
// equal to the name, writes nothing. Once anything differs, every shown dataset gets an entry,
// with an empty value when it has no alias. Hidden datasets get no entry. Fields get an entry only
// when aliased or hidden, and a hidden field's value is empty, as in "Customers.Name=".
TEST(DictionaryAliases, RowsWriteTheEntriesThatShowThem) {
    const std::vector<TrgDatasetFields> datasets{{"Orders", {"Id", "Total"}},
                                                 {"Customers", {"Name"}}};
    const struct {
        const char* what;
        std::function<void(std::vector<TrgAliasRow>&)> change;
        std::vector<std::string> entries;  // name=alias
    } cases[] = {
        {"nothing changed: no entries", [](auto&) {}, {}},
        {"an alias equal to the name says nothing",
         [](auto& rows) { rows[0].Alias = "Orders"; },
         {}},
        {"a dataset hidden: the others listed",
         [](auto& rows) { rows[1].Shown = false; },
         {"Orders="}},
        {"a field aliased: every dataset listed",
         [](auto& rows) { rows[0].Fields[1].Alias = "Amount"; },
         {"Orders=", "Orders.Total=Amount", "Customers="}},
        {"a dataset aliased, a field hidden",
         [](auto& rows) {
             rows[1].Alias = "Buyers";
             rows[1].Fields[0].Shown = false;
         },
         {"Orders=", "Customers=Buyers", "Customers.Name="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrgVariables aliases;
        // From an empty list every row reads as shown with no alias, so the first case writes
        // nothing.
        std::vector<TrgAliasRow> rows = ReadDatasetAliases(aliases, datasets);
        c.change(rows);
        WriteDatasetAliases(rows, aliases);
        std::vector<std::string> entries;
        for (int i = 0; i < aliases.Count(); ++i)
            entries.push_back(aliases.GetName(i) + "=" + valueText(aliases.GetValue(i)));
        EXPECT_EQ(entries, c.entries);
        // Read back, the rows are as they were set.
        const std::vector<TrgAliasRow> reread = ReadDatasetAliases(aliases, datasets);
        for (std::size_t d = 0; d < rows.size(); ++d) {
            EXPECT_EQ(reread[d].Shown, rows[d].Shown);
            for (std::size_t f = 0; f < rows[d].Fields.size(); ++f)
                EXPECT_EQ(reread[d].Fields[f].Shown, rows[d].Fields[f].Shown);
        }
    }
}

TEST(DictionaryAliases, EntriesOfDatasetsNotPresentAreKept) {
    TrgVariables aliases;
    aliases.SetVariable("Archive", Value::string("Old orders"));
    aliases.SetVariable("Archive.Code", Value::string(""));
    // Since the list already has entries and Orders has none, Orders reads as hidden.
    std::vector<TrgAliasRow> rows = ReadDatasetAliases(aliases, {{"Orders", {"Id"}}});
    // The list is not empty, so a dataset without an entry is hidden.
    EXPECT_FALSE(rows[0].Shown);
    rows[0].Shown = true;
    // Archive and Archive.Code belong to no listed dataset and are kept; Orders is added, which
    // makes 3 entries.
    WriteDatasetAliases(rows, aliases);
    EXPECT_EQ(aliases.Count(), 3);
    EXPECT_EQ(valueText(aliases.GetVariable("Archive")), "Old orders");
    EXPECT_NE(aliases.Find("Archive.Code"), nullptr);
    EXPECT_NE(aliases.Find("Orders"), nullptr);
    // With no datasets to show (no data access), nothing changes.
    WriteDatasetAliases({}, aliases);
    EXPECT_EQ(aliases.Count(), 3);
}

}  // namespace
}  // namespace orvane::testing
