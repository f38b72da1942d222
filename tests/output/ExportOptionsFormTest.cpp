// ExportOptionsFormTest.cpp: the export filters' options dialogs (text, RTF, CSV, HTML), driven
// offscreen: filled from the filter, read back whatever button closed them, and how typed scales
// are read.
#include "engine/core/EngineContext.h"
#include "output/ExportOptionsForm.h"
#include "output/TrgCSVExport.h"
#include "output/TrgCSVExportForm.h"
#include "output/TrgHTMExport.h"
#include "output/TrgHTMExportForm.h"
#include "output/TrgRTFExport.h"
#include "output/TrgRTFExportForm.h"
#include "output/TrgTXTExportForm.h"
#include "output/TrgTextExport.h"
#include "platform/gui/ModalWindow.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

namespace orvane::testing {
namespace {

class ExportOptionsFormTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { FinalizeEngine(); }

    // Runs filter.AskOptions() with `act` working the dialog once it shows; its caption.
    template <typename Form>
    std::string ask(TrgExportFilter& filter, std::int16_t expected,
                    const std::function<void(Form&)>& act) {
        std::string caption;
        gui::ScopedModalStartedHook hook([&](QWidget* window) {
            auto* form = dynamic_cast<Form*>(window);
            ASSERT_NE(form, nullptr);
            caption = form->windowTitle().toStdString();
            act(*form);
        });
        EXPECT_EQ(filter.AskOptions(), expected);
        return caption;
    }
};

TEST(ExportOptionsForm, ScalesAcceptEitherDecimalSeparatorAndFallBackToOne) {
    const struct {
        const char* text;
        double scale;
    } cases[] = {{"1.3", 1.3},  {" 1,5 ", 1.5}, {"2", 2.0},  {"", 1.0},      {"abc", 1.0},
                 {"1.3x", 1.0}, {"0", 1.0},     {"-2", 1.0}, {"1e300", 1.0}, {"100", 100.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseScale(c.text), c.scale) << c.text;
    EXPECT_EQ(ScaleText(1.0), "1");
    EXPECT_EQ(ScaleText(1.3), "1.3");
}

// With only ScaleX and ExportFrames changed from the defaults, the dialog shows how the text
// filter's values reach the form and how the form's values come back.
TEST_F(ExportOptionsFormTest, TextOptionsAreShownAndReadBack) {
    TrgTextExport filter;
    filter.ScaleX = 1.3;
    filter.ExportFrames = false;
    const std::string caption = ask<TrgTXTExportForm>(filter, 1, [](TrgTXTExportForm& form) {
        // E1 shows ScaleX as set above; E2 shows ScaleY, never set here, as "1".
        EXPECT_EQ(form.E1->text().toStdString(), "1.3");
        EXPECT_EQ(form.E2->text().toStdString(), "1");
        // CB1 mirrors KillEmptyLines: unchecking it below makes the filter's value false after the
        // dialog closes.
        EXPECT_TRUE(form.CB1->isChecked());
        EXPECT_TRUE(form.CB5->isChecked());
        // Pseudographic frames only with frames.
        EXPECT_FALSE(form.CB4->isEnabled());
        // CB3 is the frames box, unchecked because ExportFrames was false; checking it enables CB4
        // while the dialog stays open, and the filter reads both boxes when it closes.
        form.CB3->setChecked(true);
        EXPECT_TRUE(form.CB4->isEnabled());
        form.CB4->setChecked(true);
        form.CB1->setChecked(false);
        // A comma decimal is read as 2.5, and the unreadable "wide" leaves ScaleY at 1, as in the
        // ParseScale cases.
        form.E1->setText("2,5");
        form.E2->setText("wide");
        form.Button1->click();
    });
    EXPECT_EQ(caption, "TXT export options");
    EXPECT_DOUBLE_EQ(filter.ScaleX, 2.5);
    EXPECT_DOUBLE_EQ(filter.ScaleY, 1.0);
    EXPECT_FALSE(filter.KillEmptyLines);
    EXPECT_TRUE(filter.ExportFrames);
    EXPECT_TRUE(filter.UsePseudographic);

    // Cancel still takes the values; the result tells the export not to go on.
    ask<TrgTXTExportForm>(filter, 2, [](TrgTXTExportForm& form) {
        // CB2 maps to ConvertToOEM; it is checked just before Cancel, so the assertion below shows
        // that Cancel still reads the form.
        form.CB2->setChecked(true);
        form.Button2->click();
    });
    EXPECT_TRUE(filter.ConvertToOEM);

    // Without the dialog the answer is to go on.
    filter.ShowDialog = false;
    EXPECT_EQ(filter.AskOptions(), 1);
}

// No option is set before asking, so the values checked inside the dialog are the RTF filter's own
// defaults.
TEST_F(ExportOptionsFormTest, RtfOptionsAreShownAndReadBack) {
    TrgRTFExport filter;
    const std::string caption = ask<TrgRTFExportForm>(filter, 1, [](TrgRTFExportForm& form) {
        EXPECT_EQ(form.E1->text().toStdString(), "1.3");
        EXPECT_EQ(form.E2->text().toStdString(), "1");
        EXPECT_TRUE(form.CB1->isChecked());
        EXPECT_FALSE(form.CB2->isChecked());
        EXPECT_FALSE(form.CB3->isChecked());
        EXPECT_TRUE(form.CB5->isChecked());
        // CB2 and CB3 carry the RTF captions; after the dialog they map to ExportBitmaps and
        // ConvertToTable, while CB5 maps to PageBreaks.
        EXPECT_EQ(form.CB2->text().toStdString(), "Export &pictures");
        EXPECT_EQ(form.CB3->text().toStdString(), "Convert to &table");
        form.CB1->setChecked(false);
        form.CB2->setChecked(true);
        form.CB3->setChecked(true);
        form.CB5->setChecked(false);
        // Spaces around a comma decimal are trimmed: " 2,6 " gives 2.6.
        form.E1->setText(" 2,6 ");
        form.E2->setText("tall");
        form.Button1->click();
    });
    EXPECT_EQ(caption, "RTF export options");
    EXPECT_DOUBLE_EQ(filter.ScaleX, 2.6);
    EXPECT_DOUBLE_EQ(filter.ScaleY, 1.0);
    EXPECT_FALSE(filter.KillEmptyLines);
    EXPECT_TRUE(filter.ExportBitmaps);
    EXPECT_TRUE(filter.ConvertToTable);
    EXPECT_FALSE(filter.PageBreaks);

    // Cancel still takes the values; the result tells the export not to go on.
    ask<TrgRTFExportForm>(filter, 2, [](TrgRTFExportForm& form) {
        // CB3 is still checked, so the second dialog is filled from the values the first one wrote
        // into the filter.
        EXPECT_TRUE(form.CB3->isChecked());
        form.CB3->setChecked(false);
        form.Button2->click();
    });
    EXPECT_FALSE(filter.ConvertToTable);

    // With ShowDialog off, AskOptions answers 1 and no window opens.
    filter.ShowDialog = false;
    EXPECT_EQ(filter.AskOptions(), 1);
}

TEST_F(ExportOptionsFormTest, CsvOptionsAreShownAndReadBack) {
    TrgCSVExport filter;
    filter.ScaleX = 1.5;
    // A delimiter outside ASCII checks that E3 shows it as a single whole character.
    filter.Delimiter = U'§';
    const std::string caption = ask<TrgCSVExportForm>(filter, 1, [](TrgCSVExportForm& form) {
        EXPECT_EQ(form.E1->text().toStdString(), "1.5");
        EXPECT_EQ(form.E2->text().toStdString(), "1");
        EXPECT_EQ(form.E3->text().toStdString(), "§");
        EXPECT_TRUE(form.CB1->isChecked());
        EXPECT_FALSE(form.CB2->isChecked());
        form.CB1->setChecked(false);
        form.E1->setText("2,5");
        // An empty scale text gives 1, the fallback for empty input.
        form.E2->setText("");
        form.E3->setText("\tand more");  // its first character counts
        form.Button1->click();
    });
    EXPECT_EQ(caption, "CSV export options");
    EXPECT_DOUBLE_EQ(filter.ScaleX, 2.5);
    EXPECT_DOUBLE_EQ(filter.ScaleY, 1.0);
    EXPECT_FALSE(filter.KillEmptyLines);
    // Only the tab, the first character of "\tand more", became the delimiter.
    EXPECT_EQ(filter.Delimiter, U'\t');

    // Cancel still takes the values; an empty delimiter keeps the old one.
    ask<TrgCSVExportForm>(filter, 2, [](TrgCSVExportForm& form) {
        form.CB2->setChecked(true);
        form.E3->setText("");
        form.Button2->click();
    });
    EXPECT_TRUE(filter.ConvertToOEM);
    EXPECT_EQ(filter.Delimiter, U'\t');
}

TEST_F(ExportOptionsFormTest, HtmlOptionsAreShownAndReadBack) {
    TrgHTMExport filter;
    filter.ScaleY = 0.5;
    const std::string caption = ask<TrgHTMExportForm>(filter, 1, [](TrgHTMExportForm& form) {
        // E2 shows the ScaleY set above as "0.5".
        EXPECT_EQ(form.E2->text().toStdString(), "0.5");
        EXPECT_TRUE(form.CB1->isChecked());
        EXPECT_FALSE(form.CB2->isChecked());
        EXPECT_EQ(form.CB2->text().toStdString(), "Export &pictures");
        form.CB2->setChecked(true);
        // Surrounding spaces are trimmed, so " 2 " reads as 2.0.
        form.E2->setText(" 2 ");
        form.Button1->click();
    });
    EXPECT_EQ(caption, "HTML export options");
    EXPECT_DOUBLE_EQ(filter.ScaleY, 2.0);
    EXPECT_TRUE(filter.ExportPictures);

    // Cancel with CB1 unchecked still turns KillEmptyLines off; the result 2 is checked inside
    // ask.
    ask<TrgHTMExportForm>(filter, 2, [](TrgHTMExportForm& form) {
        form.CB1->setChecked(false);
        form.Button2->click();
    });
    EXPECT_FALSE(filter.KillEmptyLines);
}

}  // namespace
}  // namespace orvane::testing
