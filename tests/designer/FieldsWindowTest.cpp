// FieldsWindowTest.cpp: the database fields window: the dictionary's variables by category and
// the datasets' fields as the designer shows them, the drag data of each item, a double click
// that inserts, and a refresh that keeps the open groups open.
#include "tests/designer/DictionaryFixture.h"

#include "designer/DesignFieldInsertion.h"
#include "designer/TrgInsFieldsForm.h"

#include <QMimeData>
#include <QTreeWidget>

#include <memory>

namespace orvane::testing {
namespace {

using FieldsWindowTest = DictionaryFixture;

// The tree as lines of texts, two blanks of indent a level, a reference after " -> ".
void describe(const QTreeWidgetItem& item, int level, std::vector<std::string>& lines) {
    // Each level adds two blanks of indent. ReferenceOf is empty for group rows, so they get no
    // arrow. Children are listed depth first, right after their parent.
    std::string line =
        std::string(static_cast<std::size_t>(level) * 2, ' ') + item.text(0).toStdString();
    if (const std::string reference = TrgInsFieldsForm::ReferenceOf(item); !reference.empty())
        line += " -> " + reference;
    lines.push_back(line);
    for (int i = 0; i < item.childCount(); ++i) describe(*item.child(i), level + 1, lines);
}

std::vector<std::string> describe(const QTreeWidget& tree) {
    std::vector<std::string> lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) describe(*tree.topLevelItem(i), 0, lines);
    return lines;
}

// Gives null unless exactly one item, at any depth, has the text.
QTreeWidgetItem* find(const QTreeWidget& tree, const char* text) {
    const QList<QTreeWidgetItem*> found =
        tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.front() : nullptr;
}

TEST_F(FieldsWindowTest, ListsVariablesAndFieldsAsTheDesignerShowsThem) {
    // An alias, a hidden field; with aliases present only the datasets listed there show.
    report_->Dictionary.FieldAliases.SetVariable("Orders", Value::string("Sales"));
    report_->Dictionary.FieldAliases.SetVariable("Orders.Total", Value::string("Amount"));
    report_->Dictionary.FieldAliases.SetVariable("Orders.Internal", Value::string(""));
    TrgInsFieldsForm window;
    window.SetDictionary(&report_->Dictionary);
    EXPECT_EQ(window.windowTitle(), "Insert data field");
    EXPECT_THAT(describe(*window.FieldsTree),
                ::testing::ElementsAre("Variables", "  Totals", "    Net -> Net", "    Tax -> Tax",
                                       "  Texts", "    Greeting -> Greeting", "Data fields",
                                       "  Sales", "    OrderNo -> Sales.\"OrderNo\"",
                                       "    Amount -> Sales.\"Amount\""));

    // Without a dictionary the window shows its two groups, empty.
    window.SetDictionary(nullptr);
    EXPECT_THAT(describe(*window.FieldsTree), ::testing::ElementsAre("Variables", "Data fields"));
}

TEST_F(FieldsWindowTest, ItemsDragTheirReferenceAndDoubleClickInserts) {
    TrgInsFieldsForm window;
    window.SetDictionary(&report_->Dictionary);
    // Builds the designer's drag type as a QString from the string_view constant.
    const QString type = QString::fromLatin1(kDesignFieldMimeType.data(),
                                             static_cast<qsizetype>(kDesignFieldMimeType.size()));
    const struct {
        const char* item;
        const char* dragged;  // nullptr: the item drags nothing
    } cases[] = {{"Tax", "Tax"},
                 {"Total", "Orders.\"Total\""},
                 {"Totals", nullptr},
                 {"Orders", nullptr},
                 {"Data fields", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QTreeWidgetItem* item = find(*window.FieldsTree, c.item);
        ASSERT_NE(item, nullptr);
        // MimeDataFor returns null or a new object, which the unique_ptr deletes.
        const std::unique_ptr<QMimeData> data(TrgInsFieldsForm::MimeDataFor(*item));
        if (c.dragged == nullptr) {
            EXPECT_EQ(data, nullptr);
            continue;
        }
        ASSERT_NE(data, nullptr);
        // The reference is carried both under the designer's own type and as plain text.
        EXPECT_EQ(data->data(type).toStdString(), c.dragged);
        EXPECT_EQ(data->text().toStdString(), c.dragged);
    }

    std::vector<std::string> inserted;
    window.OnInsert = [&](const std::string& reference) { inserted.push_back(reference); };
    emit window.FieldsTree->itemDoubleClicked(find(*window.FieldsTree, "Name"), 0);
    // A dataset row is not a field, so double-clicking it inserts nothing.
    emit window.FieldsTree->itemDoubleClicked(find(*window.FieldsTree, "Customers"), 0);
    EXPECT_THAT(inserted, ::testing::ElementsAre("Customers.\"Name\""));
}

TEST_F(FieldsWindowTest, RefreshReadsTheDictionaryAgainAndKeepsOpenGroupsOpen) {
    TrgInsFieldsForm window;
    window.SetDictionary(&report_->Dictionary);
    find(*window.FieldsTree, "Texts")->setExpanded(true);
    find(*window.FieldsTree, "Data fields")->setExpanded(false);

    // A new variable and a new dataset appear only in the data; nothing changes in the tree until
    // Refresh.
    report_->Dictionary.Variables.SetVariable("Farewell", Value::string("'Bye'"));
    access_.Datasets.push_back({"Products", {"Code"}});
    window.Refresh();
    EXPECT_NE(find(*window.FieldsTree, "Farewell"), nullptr);
    EXPECT_NE(find(*window.FieldsTree, "Code"), nullptr);
    // Groups that were open stay open and the closed Data fields group stays closed. Totals, never
    // opened, stays collapsed.
    EXPECT_TRUE(find(*window.FieldsTree, "Variables")->isExpanded());
    EXPECT_TRUE(find(*window.FieldsTree, "Texts")->isExpanded());
    EXPECT_FALSE(find(*window.FieldsTree, "Totals")->isExpanded());
    EXPECT_FALSE(find(*window.FieldsTree, "Data fields")->isExpanded());
}

}  // namespace
}  // namespace orvane::testing
