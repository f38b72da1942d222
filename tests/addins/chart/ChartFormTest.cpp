// ChartFormTest.cpp: the chart editor: its captions and the object's values on opening, every
// value written back on OK, nothing on Cancel, and a top count that is not an integer.
#include "addins/chart/TrgChartForm.h"
#include "addins/chart/TrgChartView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace orvane::testing {
namespace {

// The page holds two memo objects and the chart. The chart gets a value source, a top count of 5
// and label marks; the other values keep their defaults, which the first test expects as a line
// chart, 3D on and axes off.
class ChartFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        RegisterChartObject();
        TrgPage& page = report_.Pages.Add();
        for (const char* name : {"RegionText", "AmountText"})
            page.Objects.Add(CreateObject(kObjectKindMemo, "")).SetName(name);
        view_ = static_cast<TrgChartView*>(
            &page.Objects.Add(CreateObject(kObjectKindAddIn, "TrgChartView")));
        view_->ValueSource = "AmountText";
        view_->TopCount = 5;
        view_->MarkText = kMarkLabel;
    }
    // The pages are cleared first, so the chart object is gone before its class is unregistered
    // and the engine shut down.
    void TearDown() override {
        report_.Pages.Clear();
        UnregisterChartObject();
        FinalizeEngine();
    }

    TrgReport report_;
    TrgChartView* view_ = nullptr;
};

TEST_F(ChartFormTest, OpensWithTheObjectsValuesAndWritesThemBackOnOk) {
    // The hook runs this lambda once EditChart's modal form is shown, and the lambda plays the
    // user. A failed ASSERT here only leaves the lambda, so the form stays open.
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgChartForm*>(window);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Chart object");
        ASSERT_EQ(form->Tabs->count(), 3);
        EXPECT_EQ(form->Tabs->tabText(0), "Type");
        EXPECT_EQ(form->Tabs->tabText(1), "Data");
        EXPECT_EQ(form->Tabs->tabText(2), "Marks");
        EXPECT_EQ(form->Tabs->currentIndex(), 0);
        EXPECT_EQ(form->ck3D->text(), "&3D");
        EXPECT_EQ(form->ckColors->text(), "Multi-colo&r");
        EXPECT_EQ(form->MarkButtons[3]->text(), "Label and Percent");
        EXPECT_TRUE(form->KindButtons[kChartLine]->isChecked());
        EXPECT_FALSE(form->KindButtons[kChartLine]->icon().isNull());
        EXPECT_TRUE(form->ck3D->isChecked());
        EXPECT_FALSE(form->ckAxis->isChecked());
        EXPECT_TRUE(form->MarkButtons[kMarkLabel]->isChecked());
        EXPECT_EQ(form->cbValues->currentText(), "AmountText");
        EXPECT_EQ(form->cbLegend->currentText(), "");
        // The legend list offers the page's two memo objects and not the chart itself. The empty
        // legend source shows as no selection.
        EXPECT_EQ(form->cbLegend->count(), 2);  // the page's text objects
        EXPECT_EQ(form->eTopCount->text(), "5");

        form->KindButtons[kChartPie]->click();
        form->ck3D->setChecked(false);
        form->ckSingle->setChecked(false);
        form->ckLegend->setChecked(false);
        form->ckAxis->setChecked(true);
        form->ckMarks->setChecked(false);
        form->ckColors->setChecked(false);
        form->cbLegend->setCurrentIndex(0);
        // Blanks around the number are expected to be trimmed, so " 3 " is stored as 3.
        form->eTopCount->setText(" 3 ");
        form->eOthersLabel->setText("Others");
        form->MarkButtons[kMarkLabelAndValue]->setChecked(true);
        form->findChild<QPushButton*>("bOk")->click();
    });
    // EditChart returns true after OK, with every value the form changed written to the object.
    EXPECT_TRUE(EditChart(*view_));
    EXPECT_EQ(view_->SeriesKind, kChartPie);
    EXPECT_FALSE(view_->View3D);
    EXPECT_FALSE(view_->SingleSeries);
    EXPECT_FALSE(view_->LegendVisible);
    EXPECT_TRUE(view_->AxesVisible);
    EXPECT_FALSE(view_->MarksVisible);
    EXPECT_FALSE(view_->PointColors);
    EXPECT_EQ(view_->LegendSource, "RegionText");
    EXPECT_EQ(view_->ValueSource, "AmountText");
    EXPECT_EQ(view_->TopCount, 3);
    EXPECT_EQ(view_->OthersLabel, "Others");
    EXPECT_EQ(view_->MarkText, kMarkLabelAndValue);
}

TEST_F(ChartFormTest, CancelChangesNothing) {
    gui::ScopedModalStartedHook hook([](QWidget* window) {
        auto* form = dynamic_cast<TrgChartForm*>(window);
        ASSERT_NE(form, nullptr);
        form->KindButtons[kChartBar]->click();
        form->eOthersLabel->setText("Others");
        form->findChild<QPushButton*>("bCancel")->click();
    });
    // After Cancel, EditChart returns false, and the kind and label changed in the form stay
    // unwritten.
    EXPECT_FALSE(EditChart(*view_));
    EXPECT_EQ(view_->SeriesKind, kChartLine);
    EXPECT_EQ(view_->OthersLabel, "");
}

TEST_F(ChartFormTest, ATopCountThatIsNoIntegerIsAConversionError) {
    gui::ScopedModalStartedHook hook([](QWidget* window) {
        auto* form = dynamic_cast<TrgChartForm*>(window);
        ASSERT_NE(form, nullptr);
        form->KindButtons[kChartBar]->click();
        form->eTopCount->setText("ten");
        form->findChild<QPushButton*>("bOk")->click();
    });
    // try/catch is used instead of EXPECT_THROW so the message text can be checked. The kind
    // changed before OK must not be written either.
    try {
        EditChart(*view_);
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'ten' is not a valid integer value");
    }
    EXPECT_EQ(view_->SeriesKind, kChartLine);  // nothing written
    EXPECT_EQ(view_->TopCount, 5);
}

}  // namespace
}  // namespace orvane::testing
