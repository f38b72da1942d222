// RoundRectFormTest.cpp: the rounded rectangle editor: its values from the object, switching
// to the gradient, the colour swatches through the colour dialog, the sample, OK with
// unreadable numbers, and Cancel.
#include "addins/shapes/TrgRoundRectForm.h"
#include "addins/shapes/TrgRoundRectView.h"
#include "engine/core/EngineContext.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "tests/addins/shapes/ShapeCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvane::testing {
namespace {

class RoundRectFormTest : public ::testing::Test {
protected:
    // The engine is reset and an application object made before any widget exists; the two-line
    // memo and yellow fill are what the form should show on opening.
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        view_.Memo = {"Total", "[Sum]"};
        view_.FillColor = kYellow;
    }
    void TearDown() override { FinalizeEngine(); }

    TrgRoundRectView view_;
};

TEST_F(RoundRectFormTest, SwitchingToAGradientAndChoosingItsColours) {
    std::vector<std::string> seen;
    // The hook runs for each modal window as it starts. The colour dialog is always answered with
    // red and accepted, and it returns early so the form checks never run against it.
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        if (auto* colors = qobject_cast<QColorDialog*>(window)) {
            colors->setCurrentColor(QColor(255, 0, 0));
            colors->accept();
            return;
        }
        auto* form = dynamic_cast<TrgRoundRectForm*>(window);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Property editor");
        EXPECT_EQ(form->M1->toPlainText(), "Total\n[Sum]");
        EXPECT_EQ(form->ShWidth->text(), "6");
        EXPECT_EQ(form->sCurve->text(), "10");
        EXPECT_TRUE(form->cmShadow->isChecked());
        EXPECT_FALSE(form->cbGradian->isChecked());
        EXPECT_TRUE(form->ShWidth->isVisible());
        EXPECT_EQ(form->cbStyle->itemText(4), "Horiz. Center");
        EXPECT_EQ(form->bcolor->toolTip(),
                  "Click here to define the shadow color or gradian colors");

        // The sample: body in B at the top left, shadow in A at the bottom right.
        const QImage sample = form->imgSample->pixmap().toImage();
        EXPECT_EQ(pixel(sample, 20, 20), kYellow);
        EXPECT_EQ(pixel(sample, sample.width() - 3, sample.height() - 3), kGrey);

        // Turning the gradient on rewrites the width and curve fields (-99 and 0), selects the
        // first style, and swaps the shadow-width field for the style list.
        form->cbGradian->setChecked(true);
        EXPECT_EQ(form->ShWidth->text(), "-99");
        EXPECT_EQ(form->sCurve->text(), "0");
        EXPECT_EQ(form->cbStyle->currentIndex(), 0);
        EXPECT_TRUE(form->cbStyle->isVisible());
        EXPECT_FALSE(form->ShWidth->isVisible());
        // bColor2 opens the colour dialog, which the hook answers with red, so colour B turns red
        // while colour A keeps the grey.
        form->bColor2->click();  // the colour dialog answers red: colour B
        EXPECT_EQ(form->ColorB(), kRed);
        EXPECT_EQ(form->ColorA(), kGrey);
        form->ChooseSwatchColor(form->bcolor3, kBlue);
        // The style index is stored as RoundSize on OK, which gives the 3 checked after
        // EditRoundRect returns.
        form->cbStyle->setCurrentIndex(3);
        // The sample is the gradient from B at the left... of a rectangle: B at the edge.
        const QImage gradient = form->imgSample->pixmap().toImage();
        EXPECT_GE(pixel(gradient, 0, gradient.height() / 2) & 0xFF, 240u);
        form->findChild<QPushButton*>("bOk")->click();
    });
    EXPECT_TRUE(EditRoundRect(view_));
    // Colour B becomes FillColor and the swatch set to blue becomes ShadowColor; the memo was not
    // edited, so it keeps both lines.
    EXPECT_EQ(view_.ShadowWidth, kGradientMode);
    EXPECT_EQ(view_.RoundSize, 3);
    EXPECT_EQ(view_.FillColor, kRed);
    EXPECT_EQ(view_.ShadowColor, kBlue);
    EXPECT_THAT(view_.Memo, ::testing::ElementsAre("Total", "[Sum]"));
}

TEST_F(RoundRectFormTest, UnreadableNumbersTakeTheDefaultsAndCancelChangesNothing) {
    {
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<TrgRoundRectForm*>(window);
            ASSERT_NE(form, nullptr);
            form->M1->setPlainText("Changed");
            form->findChild<QPushButton*>("bCancel")->click();
        });
        EXPECT_FALSE(EditRoundRect(view_));
        EXPECT_THAT(view_.Memo, ::testing::ElementsAre("Total", "[Sum]"));
    }
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgRoundRectForm*>(window);
        ASSERT_NE(form, nullptr);
        form->M1->setPlainText("One line");
        // "wide" and an empty curve cannot be read as numbers, so the defaults 6 and 10 are
        // stored. Unchecking cmShadow clears RoundRect.
        form->ShWidth->setText("wide");
        form->sCurve->setText("");
        form->cmShadow->setChecked(false);
        form->findChild<QPushButton*>("bOk")->click();
    });
    view_.FillColor = kNoColor;  // shown as white, and stored so
    EXPECT_TRUE(EditRoundRect(view_));
    EXPECT_EQ(view_.ShadowWidth, 6);
    EXPECT_EQ(view_.RoundSize, 10);
    EXPECT_FALSE(view_.RoundRect);
    EXPECT_EQ(view_.FillColor, kWhite);
    EXPECT_THAT(view_.Memo, ::testing::ElementsAre("One line"));
}

TEST_F(RoundRectFormTest, AGradientObjectOpensOnItsStyle) {
    view_.ShadowWidth = kGradientMode;
    // A gradient object with RoundSize 9 opens with its colour B taken from the yellow fill.
    // Choosing index 5 stores 5, and the object stays in gradient mode.
    view_.RoundSize = 9;  // beyond the list: shown as the first style
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgRoundRectForm*>(window);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->cbGradian->isChecked());
        EXPECT_EQ(form->cbStyle->currentIndex(), 0);
        EXPECT_EQ(form->ColorB(), kYellow);
        form->cbStyle->setCurrentIndex(5);
        form->findChild<QPushButton*>("bOk")->click();
    });
    EXPECT_TRUE(EditRoundRect(view_));
    EXPECT_EQ(view_.RoundSize, 5);
    EXPECT_EQ(view_.ShadowWidth, kGradientMode);
}

}  // namespace
}  // namespace orvane::testing
