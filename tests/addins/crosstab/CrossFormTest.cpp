// CrossFormTest.cpp: the cross-tab editor over a dictionary of a real SQLite database: how it
// opens on a Memo, the moves a drag makes (from the field list, between the lists, within a
// list, back to the field list), the subtotal and function marks, swapping, a drag with the
// mouse, the preview, and what OK and Cancel leave in the Memo.
#include "addins/crosstab/TrgCrossForm.h"

#include "CrossFormPictures.h"
#include "addins/crosstab/CrossFieldList.h"
#include "addins/crosstab/TDrawPanel.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "tests/engine/data/SalesDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

#include <functional>
#include <memory>

// QString in gtest messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;
using Fields = TrgCrossForm::FieldList;

const QStringList kOrderFields = {"OrderNo", "CustNo", "Order No", "Amount",    "Weight",
                                  "Shipped", "Note",   "Big",      "OrderDate", "Photo"};

class CrossFormTest : public SalesDatabaseTest {
protected:
    void SetUp() override {
        SalesDatabaseTest::SetUp();
        gui::ensureApplication();
    }

    // Runs the editor on `memo_`; `act` sees the dialog and presses a button.
    bool edit(const std::function<void(TrgCrossForm&)>& act) {
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgCrossForm*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        return EditCrossTabSettings(nullptr, report.Dictionary, memo_);
    }

    static void press(TrgCrossForm& form, const char* button) {
        form.findChild<QPushButton*>(button)->click();
    }

    static QStringList without(QStringList fields, const QStringList& taken) {
        for (const QString& field : taken) fields.removeAll(field);
        return fields;
    }

    std::vector<std::string> memo_;
};

TEST_F(CrossFormTest, WithoutACompleteMemoTheFirstDatasetAndNoFields) {
    memo_ = {"Orders", "CustNo;", "OrderDate;"};  // three lines: not a configuration
    EXPECT_TRUE(edit([](TrgCrossForm& form) {
        EXPECT_EQ(form.windowTitle(), "Cross-tab editor");
        EXPECT_EQ(form.DatasetCB->count(), 2);
        EXPECT_EQ(form.DatasetCB->currentText(), "Customers");
        EXPECT_EQ(form.Items(Fields::Fields), QStringList({"CustNo", "Name"}));
        for (Fields list : {Fields::Rows, Fields::Columns, Fields::Cells})
            EXPECT_TRUE(form.Items(list).isEmpty());
        EXPECT_FALSE(form.SubtotalsCB->isEnabled());
        EXPECT_FALSE(form.FunctionCB->isEnabled());
        press(form, "OkB");
    }));
    EXPECT_THAT(memo_, ElementsAre("Customers", "", "", ""));
}

TEST_F(CrossFormTest, OpensOnTheMemoAndEveryMoveMarksAndSwapReachesTheMemo) {
    memo_ = {"Orders", "CustNo+;", "OrderDate;", "Amount+;Weight+avg;Amount+sum;"};
    EXPECT_TRUE(edit([](TrgCrossForm& form) {
        EXPECT_EQ(form.DatasetCB->currentText(), "Orders");
        EXPECT_EQ(form.Items(Fields::Rows), QStringList({"CustNo+"}));
        EXPECT_EQ(form.Items(Fields::Columns), QStringList({"OrderDate"}));
        EXPECT_EQ(form.Items(Fields::Cells), QStringList({"Amount+", "Weight+avg", "Amount+sum"}));
        // Row and column fields leave the field list; cell fields stay offered.
        EXPECT_EQ(form.Items(Fields::Fields), without(kOrderFields, {"CustNo", "OrderDate"}));

        // A field from the field list arrives with "+"; as a row field it leaves the list.
        ASSERT_TRUE(form.AddField(Fields::Rows, "Shipped"));
        EXPECT_EQ(form.Items(Fields::Rows), QStringList({"CustNo+", "Shipped+"}));
        EXPECT_FALSE(form.Items(Fields::Fields).contains("Shipped"));
        EXPECT_FALSE(form.AddField(Fields::Rows, "Shipped"));  // no longer offered
        // The selected row field shows its subtotals; the check box and a double click set
        // and clear them.
        EXPECT_TRUE(form.SubtotalsCB->isEnabled());
        EXPECT_TRUE(form.SubtotalsCB->isChecked());
        form.SubtotalsCB->click();
        EXPECT_EQ(form.Items(Fields::Rows)[1], "Shipped");
        form.ToggleSubtotals(Fields::Rows, 0);
        EXPECT_EQ(form.Items(Fields::Rows)[0], "CustNo");
        form.ToggleSubtotals(Fields::Rows, 1);
        EXPECT_EQ(form.Items(Fields::Rows)[1], "Shipped+");
        EXPECT_TRUE(form.SubtotalsCB->isChecked());
        // Reordering within a list: the second row field before the first.
        ASSERT_TRUE(form.MoveField(Fields::Rows, 1, Fields::Rows, 0));
        EXPECT_EQ(form.Items(Fields::Rows), QStringList({"Shipped+", "CustNo"}));

        // Cell functions: "+" and "+sum" both show as Sum, "+sum" staying as written.
        const std::pair<int, int> shown[] = {{0, 1}, {1, 4}, {2, 1}};
        for (const auto& [row, function] : shown) {
            form.SelectField(Fields::Cells, row);
            EXPECT_EQ(form.FunctionCB->currentIndex(), function) << row;
            EXPECT_FALSE(form.SubtotalsCB->isEnabled());
        }
        EXPECT_EQ(form.Items(Fields::Cells)[2], "Amount+sum");
        form.SelectField(Fields::Cells, 1);
        const char* written[] = {"Weight",     "Weight+",    "Weight+min",
                                 "Weight+max", "Weight+avg", "Weight+count"};
        for (int function = kCellFunctionCount - 1; function >= 0; --function) {
            form.FunctionCB->setCurrentIndex(function);
            EXPECT_EQ(form.Items(Fields::Cells)[1], written[function]);
        }
        // A cell field from the field list (Sum) stays offered there.
        ASSERT_TRUE(form.AddField(Fields::Cells, "Weight", 0));
        EXPECT_EQ(form.Items(Fields::Cells)[0], "Weight+");
        EXPECT_TRUE(form.Items(Fields::Fields).contains("Weight"));
        // A cell field moved to the columns becomes a column field with subtotals and leaves
        // the field list; a row field moved back to the field list is offered again.
        ASSERT_TRUE(form.MoveField(Fields::Cells, 0, Fields::Columns, 0));
        EXPECT_EQ(form.Items(Fields::Columns), QStringList({"Weight+", "OrderDate"}));
        EXPECT_FALSE(form.Items(Fields::Fields).contains("Weight"));
        ASSERT_TRUE(form.MoveField(Fields::Rows, 1, Fields::Fields));
        EXPECT_EQ(form.Items(Fields::Fields),
                  without(kOrderFields, {"Shipped", "Weight", "OrderDate"}));
        // A row field moved to the cells keeps its name: "+" is Sum there.
        ASSERT_TRUE(form.MoveField(Fields::Rows, 0, Fields::Cells));
        EXPECT_EQ(form.Items(Fields::Cells).last(), "Shipped+");
        EXPECT_TRUE(form.Items(Fields::Rows).isEmpty());
        EXPECT_FALSE(form.MoveField(Fields::Rows, 0, Fields::Cells));  // nothing there
        ASSERT_TRUE(form.AddField(Fields::Rows, "Note"));

        form.SwapB->click();
        EXPECT_EQ(form.Items(Fields::Rows), QStringList({"Weight+", "OrderDate"}));
        EXPECT_EQ(form.Items(Fields::Columns), QStringList({"Note+"}));
        KeepPicture(form, "crosstab-editor.png");
        press(form, "OkB");
    }));
    EXPECT_THAT(memo_, ElementsAre("Orders", "Weight+;OrderDate;", "Note+;",
                                   "Amount+;Weight;Amount+sum;Shipped+;"));
}

TEST_F(CrossFormTest, CancelAndAnUnchangedOkLeaveTheMemoAndADatasetChangeStartsAfresh) {
    memo_ = {"Orders", "CustNo;", "OrderDate;", "Amount+;"};
    const std::vector<std::string> before = memo_;
    EXPECT_FALSE(edit([](TrgCrossForm& form) {
        form.SwapB->click();
        press(form, "CancelB");
    }));
    EXPECT_FALSE(edit([](TrgCrossForm& form) { press(form, "OkB"); }));
    EXPECT_EQ(memo_, before);

    EXPECT_TRUE(edit([](TrgCrossForm& form) {
        form.DatasetCB->setCurrentText("Customers");
        for (Fields list : {Fields::Rows, Fields::Columns, Fields::Cells})
            EXPECT_TRUE(form.Items(list).isEmpty());
        EXPECT_EQ(form.Items(Fields::Fields), QStringList({"CustNo", "Name"}));
        ASSERT_TRUE(form.AddField(Fields::Cells, "CustNo"));
        press(form, "OkB");
    }));
    EXPECT_THAT(memo_, ElementsAre("Customers", "", "", "CustNo+;"));

    // A dataset the dictionary does not list stays chosen, with its fields.
    memo_ = {"Archive", "Region;", "Year;", "Total+;"};
    EXPECT_FALSE(edit([](TrgCrossForm& form) {
        EXPECT_EQ(form.DatasetCB->currentText(), "Archive");
        EXPECT_TRUE(form.Items(Fields::Fields).isEmpty());
        press(form, "OkB");
    }));
    EXPECT_THAT(memo_, ElementsAre("Archive", "Region;", "Year;", "Total+;"));
}

// Drops what a drag of `row` of `source` carries on `target`, over the upper half of the item
// at `targetRow` or below the items: the events a mouse drag delivers to the target. (The
// off-screen platform has no drag loop of its own to carry a drag started with the mouse.)
bool drop(CrossFieldList* source, int row, CrossFieldList* target, int targetRow) {
    const std::unique_ptr<QMimeData> data(source->DragData(row));
    const QPointF at =
        targetRow < target->count()
            ? QPointF(target->visualItemRect(target->item(targetRow)).topLeft() + QPoint(8, 2))
            : QPointF(8, target->viewport()->height() - 4);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &move);
    QDropEvent dropped(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &dropped);
    return dropped.isAccepted();
}

TEST_F(CrossFormTest, DroppedFieldsLandWhereTheyAreDroppedAndForeignDropsAreRefused) {
    memo_ = {"Orders", "CustNo;", "", ""};
    EXPECT_TRUE(edit([](TrgCrossForm& form) {
        const auto fieldRow = [&](const char* name) {
            return static_cast<int>(form.Items(Fields::Fields).indexOf(name));
        };
        EXPECT_TRUE(drop(form.FieldsL, fieldRow("Amount"), form.CellsL, 0));
        EXPECT_EQ(form.Items(Fields::Cells), QStringList({"Amount+"}));
        EXPECT_TRUE(drop(form.FieldsL, fieldRow("Shipped"), form.RowsL, 0));  // above CustNo
        EXPECT_EQ(form.Items(Fields::Rows), QStringList({"Shipped+", "CustNo"}));
        EXPECT_TRUE(drop(form.RowsL, 1, form.ColumnsL, 0));
        EXPECT_EQ(form.Items(Fields::Columns), QStringList({"CustNo"}));
        EXPECT_TRUE(drop(form.FieldsL, fieldRow("Note"), form.RowsL, 1));  // below the items
        EXPECT_TRUE(drop(form.RowsL, 1, form.RowsL, 0));                   // reordered
        EXPECT_EQ(form.Items(Fields::Rows), QStringList({"Note+", "Shipped+"}));
        EXPECT_FALSE(drop(form.FieldsL, fieldRow("Weight"), form.FieldsL, 0));
        EXPECT_EQ(form.Items(Fields::Fields).size(), kOrderFields.size() - 3);

        // Text dragged from elsewhere is no field.
        QMimeData text;
        text.setText("Amount");
        QDragEnterEvent enter(QPoint(8, 8), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form.CellsL->viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
        press(form, "OkB");
    }));
    EXPECT_THAT(memo_, ElementsAre("Orders", "Note+;Shipped+;", "CustNo;", "Amount+;"));
}

TEST_F(CrossFormTest, PreviewDrawsTotalsForFieldsWithSubtotals) {
    const auto draw = [](const CrossTabSettings& settings) {
        QImage image(480, 260, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        DrawCrossTabSchematic(painter, image.rect(), settings);
        return image;
    };
    // A filled cell, not a few pixels at the edge of a letter.
    const auto holds = [](const QImage& image, unsigned color) {
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFFu) == color) ++pixels;
        return pixels > 400;
    };
    const QImage plain =
        draw({"Orders", {"Region", "City"}, {"Year"}, {"Amount+", "Amount+count"}});
    EXPECT_TRUE(holds(plain, kSchematicGrandTotalColor));
    EXPECT_FALSE(holds(plain, kSchematicSubtotalColor));
    EXPECT_EQ(plain.pixel(479, 259), qRgb(255, 255, 255));  // the whole area is painted
    // The innermost field's "+" makes no total: its groups hold one key each.
    EXPECT_FALSE(holds(draw({"Orders", {"Region", "City+"}, {"Year"}, {"Amount+"}}),
                       kSchematicSubtotalColor));
    const QImage totals = draw({"Orders", {"Region+", "City"}, {"Year"}, {"Amount+"}});
    EXPECT_TRUE(holds(totals, kSchematicSubtotalColor));
    KeepPicture(totals, "crosstab-preview.png");
}

}  // namespace
}  // namespace orvane::testing
