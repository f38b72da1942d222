// OptionsFormsTest.cpp: the page, report and designer options dialogs driven offscreen through
// their entry functions: what they show, what OK stores (lengths typed in millimetres with
// either separator, the fallbacks of unreadable numbers, a custom paper), that Cancel changes
// nothing, and a picture of each dialog with its controls inside the window.
#include "designer/DesignerSettings.h"
#include "designer/TrgDesOptionsForm.h"
#include "designer/TrgDocOptForm.h"
#include "designer/TrgPgoptForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "platform/registry/Registry.h"
#include "platform/text/LocaleSettings.h"
#include "tests/engine/core/TestPrinterDevice.h"
#include "tests/support/TemporaryRegistry.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace orvane::testing {
namespace {

constexpr int kCustomPaper = 256;

// Each test gets a reset engine, a running GUI application and a new report holding one page.
// `page_` points into `report_`, so it is valid only until TearDown resets the report.
class OptionsFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is reset before the report is made, so the report and the global printer the
        // tests read start from a fresh engine state.
        ResetEngine();
        gui::ensureApplication();
        report_ = std::make_unique<TrgReport>();
        page_ = &report_->Pages.Add();
    }
    void TearDown() override {
        // The report is destroyed while the engine still exists, the reverse of the order SetUp
        // builds them in.
        report_.reset();
        FinalizeEngine();
    }

    // Runs `entry` with `act` working the dialog of type Form once it shows; the dialog then
    // closes with `button` (Button1 OK or Button2 Cancel). Fails when no such dialog showed.
    template <typename Form>
    bool run(const std::function<bool()>& entry, const std::function<void(Form&)>& act,
             bool ok = true) {
        // Counts modal starts, so the check after `entry` catches both a dialog that never showed
        // and a second dialog.
        int shown = 0;
        // The hook is scoped to this call, so a later `run` or test never finds this `act`
        // installed.
        const gui::ScopedModalStartedHook hook([&](QWidget* window) {
            ++shown;
            // A dialog of another type casts to null, and the assertion leaves the hook before
            // `act` and the button click run.
            auto* form = dynamic_cast<Form*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
            (ok ? form->Button1 : form->Button2)->click();
        });
        // The entry function's own result, which the tests expect to be true after OK and false
        // after Cancel.
        const bool result = entry();
        EXPECT_EQ(shown, 1);
        return result;
    }
    bool runPageOptions(const std::function<void(TrgPgoptForm&)>& act, bool ok = true) {
        // `unlimited_` is handed to the entry function, which writes the dialog's choice back to
        // it; the tests check it only after the dialog closes.
        return run<TrgPgoptForm>([&] { return EditPageOptions(*page_, unlimited_, nullptr); }, act,
                                 ok);
    }

    // Finds the paper item by its stored code, not by its position or text. A missing item gives
    // -1, and setting the index to -1 leaves no paper chosen.
    static int customPaperIndex(const QComboBox& box) { return box.findData(kCustomPaper); }

    std::unique_ptr<TrgReport> report_;
    TrgPage* page_ = nullptr;
    // False before each test; EditPageOptions sets it only on OK, as the cancel test checks.
    bool unlimited_ = false;
};

TEST_F(OptionsFormsTest, PageOptionsShowThePageAndStoreMillimetresTypedWithEitherSeparator) {
    // The comma becomes the decimal separator until the end of the test, when the scoped setting
    // restores the old locale.
    const text::ScopedLocaleSettings comma(text::LocaleSettings::russian());
    page_->Margins = TrgMargins{36, 10, 0, 18};
    page_->ColumnGap = 9;
    const bool ok = runPageOptions([](TrgPgoptForm& form) {
        EXPECT_EQ(form.windowTitle().toStdString(), "Page options");
        EXPECT_TRUE(form.RB1->isChecked());
        EXPECT_EQ(form.ComB1->currentData().toInt(), 9);  // A4
        EXPECT_FALSE(form.E1->isEnabled());
        EXPECT_EQ(form.E3->text().toStdString(), "10");
        // 10 units × 5 / 18 = 2.777…, shown with three decimals and the locale's comma.
        EXPECT_EQ(form.E4->text().toStdString(), "2,778");
        EXPECT_EQ(form.E6->text().toStdString(), "5");
        // The column gap of 9 units is 9 × 5 / 18 = 2.5 mm.
        EXPECT_EQ(form.E7->text().toStdString(), "2,5");
        EXPECT_FALSE(form.CB5->isChecked());

        form.RB2->setChecked(true);
        form.CB2->setChecked(true);
        // Worked values: "10,5" mm gives 37.8, so 38. " 5 " shows that spaces are trimmed and
        // gives 18. "0.5" is read with a point even under the comma locale and gives 1.8, so 2.
        // "7,25" gives 26.1, so 26.
        form.E3->setText("10,5");
        form.E4->setText(" 5 ");
        form.E5->setText("0.5");
        form.E6->setText("7,25");
        form.CB5->setChecked(true);
        form.CB1->setChecked(true);
        form.Edit1->setValue(2);
        // The gap is typed back unchanged, so the stored 9 shows that 2.5 mm turns back into
        // exactly 9 units.
        form.E7->setText("2,5");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(page_->Margins, (TrgMargins{38, 18, 2, 26}));  // round(mm × 18 / 5)
    EXPECT_EQ(page_->ColumnGap, 9);
    EXPECT_EQ(page_->ColumnCount, 2);
    // These flags are stored as 0 and -1, not 0 and 1.
    EXPECT_EQ(page_->UseMargins, 0);
    EXPECT_EQ(page_->PrintToPrevPage, -1);
    EXPECT_TRUE(unlimited_);
    // The page took the landscape sheet through its change-paper step.
    EXPECT_EQ(page_->Orientation, kLandscape);
    EXPECT_EQ(page_->PaperSize, 9);
    // Landscape A4 swaps the sides: paper sizes are in tenths of a millimetre, so 2970 wide by
    // 2100 high.
    EXPECT_EQ(page_->PaperWidth, 2970);
    EXPECT_EQ(page_->PaperHeight, 2100);
    EXPECT_GT(page_->Metrics.SheetWidth, page_->Metrics.SheetHeight);
}

TEST_F(OptionsFormsTest, AnUnreadableMarginOrGapSetsEveryMarginAndTheGapToZero) {
    // Only one field is unreadable on each pass, yet every margin and the gap are zeroed. E4 gets
    // a readable 20 to show that even a valid field is thrown away.
    for (const char* field : {"E3", "E6", "E7"}) {
        // The values are restored on each pass because the previous pass zeroed them.
        page_->Margins = TrgMargins{36, 36, 36, 36};
        page_->ColumnGap = 18;
        runPageOptions([&](TrgPgoptForm& form) {
            // "1,2,3" cannot be read with either separator.
            form.findChild<QLineEdit*>(field)->setText("1,2,3");
            form.E4->setText("20");
        });
        EXPECT_EQ(page_->Margins, TrgMargins{}) << field;
        EXPECT_EQ(page_->ColumnGap, 0) << field;
    }
}

TEST_F(OptionsFormsTest, CustomPaperSizeAndItsFallbackToA4) {
    // Under the point locale, "100,5" in the first case is still read, so either separator is
    // accepted whatever the locale.
    const text::ScopedLocaleSettings point(text::LocaleSettings::englishUS());
    const struct {
        const char* width;
        const char* height;
        int code, paperWidth, paperHeight;
    } cases[] = {
        {"100,5", "150", kCustomPaper, 1005, 1500},
        {"99.94", "200,06", kCustomPaper, 999, 2001},
        {"wide", "150", 9, 2100, 2970},
        {"", "150", 9, 2100, 2970},
        {"0", "150", 9, 2100, 2970},  // no sheet has no width
        {"-100", "150", 9, 2100, 2970},
        {"4000", "150", 9, 2100, 2970},  // longer than a printer takes
    };
    // Every entry is rounded to tenths of a millimetre: "99.94" gives 999.4, so 999, and "200,06"
    // gives 2000.6, so 2001. An unreadable, empty, zero, negative or too-long width falls back to
    // portrait A4.
    for (const auto& c : cases) {
        runPageOptions([&](TrgPgoptForm& form) {
            form.ComB1->setCurrentIndex(customPaperIndex(*form.ComB1));
            // Choosing the custom size offers the present sheet to edit.
            EXPECT_TRUE(form.E1->isEnabled());
            // The present A4 sheet of 2100 × 2970 tenths shows as 210 and 297 mm.
            EXPECT_EQ(form.E1->text().toStdString(), "210");
            EXPECT_EQ(form.E2->text().toStdString(), "297");
            form.E1->setText(c.width);
            form.E2->setText(c.height);
        });
        EXPECT_EQ(page_->PaperSize, c.code) << c.width;
        EXPECT_EQ(page_->PaperWidth, c.paperWidth) << c.width;
        EXPECT_EQ(page_->PaperHeight, c.paperHeight) << c.width;
        // Puts the page back to portrait A4 for the next case. The sides are given as 0 because a
        // standard size carries its own.
        page_->ChangePaper(9, 0, 0, -1, kPortrait);
    }
    // A custom page shows its size.
    page_->ChangePaper(kCustomPaper, 1005, 1500, -1, kPortrait);
    // The custom sheet of 1005 tenths shows as "100.5" with the US point. OK with the fields
    // untouched keeps 1005, so the round trip through the text does not drift.
    runPageOptions([](TrgPgoptForm& form) {
        EXPECT_EQ(form.ComB1->currentData().toInt(), kCustomPaper);
        EXPECT_EQ(form.E1->text().toStdString(), "100.5");
        EXPECT_EQ(form.E2->text().toStdString(), "150");
    });
    EXPECT_EQ(page_->PaperWidth, 1005);
}

TEST_F(OptionsFormsTest, CancelledPageOptionsChangeNothingAndADialogPageHasNone) {
    page_->Margins = TrgMargins{36, 36, 36, 36};
    const std::int32_t width = page_->PaperWidth;
    // Every kind of field is changed, even to an unreadable margin, and the dialog is then
    // cancelled.
    const bool ok = runPageOptions(
        [](TrgPgoptForm& form) {
            form.RB2->setChecked(true);
            form.ComB1->setCurrentIndex(customPaperIndex(*form.ComB1));
            form.E3->setText("abc");
            form.CB2->setChecked(true);
            form.CB5->setChecked(true);
        },
        false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(page_->Orientation, kPortrait);
    EXPECT_EQ(page_->PaperSize, 9);
    EXPECT_EQ(page_->PaperWidth, width);
    EXPECT_EQ(page_->Margins, (TrgMargins{36, 36, 36, 36}));
    // -1 is the page's starting value here. It became 0 only after OK in the first test.
    EXPECT_EQ(page_->UseMargins, -1);
    EXPECT_FALSE(unlimited_);

    // A dialog page gets no page options: the entry returns false without showing anything. If a
    // dialog did appear, the hook fails the test and still closes the window with OK, so the test
    // does not hang.
    page_->PageType = ptDialog;
    const gui::ScopedModalStartedHook hook([](QWidget* window) {
        ADD_FAILURE() << "a dialog was shown";
        gui::endModal(window, gui::mrOk);
    });
    // The entry is called without its third argument here, which the other calls pass as nullptr.
    EXPECT_FALSE(EditPageOptions(*page_, unlimited_));
}

TEST_F(OptionsFormsTest, ReportOptionsStoreKeepPrinterAndTwoPassOnOkOnly) {
    const TrgPrinter& printer = Engine().GlobalPrinter();
    const auto entry = [&] { return EditReportOptions(*report_); };
    // CB1 works the inverse way to KeepPrinter. It starts checked while KeepPrinter is 0, and
    // unchecking it stores -1. CB2 maps straight to TwoPass.
    const auto change = [](TrgDocOptForm& form) {
        form.CB1->setChecked(false);
        form.CB2->setChecked(true);
    };
    // Cancelling first shows that the change is stored neither on its own nor by the later dialogs
    // that show it.
    EXPECT_FALSE(run<TrgDocOptForm>(entry, change, false));
    EXPECT_EQ(report_->KeepPrinter, 0);
    EXPECT_EQ(report_->TwoPass, 0);

    EXPECT_TRUE(run<TrgDocOptForm>(entry, [&](TrgDocOptForm& form) {
        EXPECT_EQ(form.windowTitle().toStdString(), "Report options");
        EXPECT_TRUE(form.CB1->isChecked());
        EXPECT_FALSE(form.CB2->isChecked());
        // With no device attached, the list holds one row per printer name the global printer
        // knows, and the engine's current printer is selected.
        ASSERT_EQ(form.LB1->count(), static_cast<int>(printer.PrinterNames.size()));
        EXPECT_EQ(form.LB1->currentRow(), printer.CurrentPrinter);
        change(form);
    }));
    EXPECT_EQ(report_->KeepPrinter, -1);
    EXPECT_EQ(report_->TwoPass, -1);
    // On OK the selected printer's name is copied into the report.
    EXPECT_EQ(report_->PrinterName, printer.PrinterNames[printer.CurrentPrinter]);

    // The dialog reopens showing the stored values, then puts both back, which gives 0 again.
    EXPECT_TRUE(run<TrgDocOptForm>(entry, [](TrgDocOptForm& form) {
        EXPECT_FALSE(form.CB1->isChecked());
        EXPECT_TRUE(form.CB2->isChecked());
        form.CB1->setChecked(true);
        form.CB2->setChecked(false);
    }));
    EXPECT_EQ(report_->KeepPrinter, 0);
    EXPECT_EQ(report_->TwoPass, 0);
}

TEST_F(OptionsFormsTest, OnARealPrinterTheChosenPrinterAndPaperBinAreTaken) {
    // The device offers two printers. The list adds the virtual printer after them, since row 1 is
    // "Labels".
    TestPrinterDevice device({"Laser", "Labels"});
    TrgPrinter& printer = Engine().GlobalPrinter();
    printer.AttachPrinter(&device);
    // Starts from A4 in the default bin, so the bin list below begins on its first row.
    page_->ChangePaper(9, 0, 0, kDefaultPaperBin, kPortrait);

    EXPECT_TRUE(run<TrgDocOptForm>([&] { return EditReportOptions(*report_); },
                                   [](TrgDocOptForm& form) {
                                       ASSERT_EQ(form.LB1->count(), 3);  // and the virtual one
                                       EXPECT_EQ(form.LB1->currentRow(), 0);
                                       form.LB1->setCurrentRow(1);
                                   }));
    // Choosing a row also switches the engine's global printer, not only the name in the report.
    EXPECT_EQ(printer.CurrentPrinter, 1);
    EXPECT_EQ(report_->PrinterName, "Labels");

    runPageOptions([](TrgPgoptForm& form) {
        ASSERT_EQ(form.BinList->count(), 2);
        EXPECT_EQ(form.BinList->currentRow(), 0);  // "Default"
        EXPECT_EQ(form.BinList->item(1)->text().toStdString(), "Auto");
        // The second row stores that bin's code from the device, 7, not the row index.
        form.BinList->setCurrentRow(1);
        // The paper is chosen by its text. The stored width comes from the attached device's
        // Letter sheet, not from a table of its own.
        form.ComB1->setCurrentIndex(form.ComB1->findText("Letter"));
    });
    EXPECT_EQ(page_->PaperBin, 7);
    EXPECT_EQ(page_->PaperSize, 1);
    EXPECT_EQ(page_->PaperWidth, 2159);  // the device's Letter sheet

    // `device` is a local, so the printer must not keep pointing at it after the test.
    printer.AttachPrinter(nullptr);
}

TEST_F(OptionsFormsTest, DesignerOptionsEditTheSettingsAndStoreTheEditorFontsOnOkOnly) {
    // Registry writes go to a temporary registry, so the test neither reads nor changes the user's
    // real settings.
    const TemporaryRegistry registry;
    const registry::RegistryKey key =
        registry::Registry(registry::Hive::CurrentUser).key(TrgDesignerSettings::KeyPath());
    TrgDesignerSettings settings;
    const auto entry = [&] { return EditDesignerOptions(settings); };
    // These changes cover every tab. ERB2 turns off the default editor font, which enables the
    // font name box.
    const auto change = [](TrgDesOptionsForm& form) {
        form.CB1->setChecked(false);
        form.RB3->setChecked(true);
        form.RB7->setChecked(true);
        form.CB6->setChecked(false);
        form.CB3->setChecked(false);
        form.RB10->setChecked(true);
        form.ERB2->setChecked(true);
        form.TextFontName->setEditText("DejaVu Sans");
        form.TextFontSize->setEditText("12");
        form.ScriptFontSize->setEditText("big");  // not a size: kept
    };

    EXPECT_FALSE(run<TrgDesOptionsForm>(entry, change, false));
    // Cancel leaves the settings at their defaults and does not even create the registry key.
    EXPECT_EQ(settings, TrgDesignerSettings());
    EXPECT_FALSE(key.exists());

    EXPECT_TRUE(run<TrgDesOptionsForm>(entry, [&](TrgDesOptionsForm& form) {
        EXPECT_EQ(form.windowTitle().toStdString(), "Designer options");
        EXPECT_TRUE(form.RB1->isChecked());
        EXPECT_TRUE(form.RB6->isChecked());
        EXPECT_TRUE(form.RB9->isChecked());
        EXPECT_TRUE(form.CB3->isChecked());  // "Colored buttons": not GrayButtons
        EXPECT_TRUE(form.ERB1->isChecked());
        EXPECT_FALSE(form.TextFontName->isEnabled());
        EXPECT_EQ(form.ScriptFontName->currentText().toStdString(), "Courier New");
        change(form);
        EXPECT_TRUE(form.TextFontName->isEnabled());
    }));
    EXPECT_FALSE(settings.GridShow);
    // Changing the other radio groups leaves GridSize at its default.
    EXPECT_EQ(settings.GridSize, 18);
    EXPECT_EQ(settings.Units, 1);
    EXPECT_EQ(settings.Selection, 0);
    EXPECT_TRUE(settings.GrayButtons);
    EXPECT_EQ(settings.PagePosition, 3);
    EXPECT_FALSE(settings.UseDefaultFont);
    EXPECT_EQ(settings.TextFontName, "DejaVu Sans");
    // The unreadable "big" was rejected, so the script font size keeps its earlier "10".
    EXPECT_EQ(settings.ScriptFontSize, "10");
    // Only the editor's values went to the registry; the rest waits for the window.
    EXPECT_EQ(key.readString("TextFontName"), "DejaVu Sans");
    EXPECT_EQ(key.readString("TextFontSize"), "12");
    EXPECT_EQ(key.readInteger("UseDefaultFont"), 0);
    EXPECT_FALSE(key.hasValue("GridSize"));
    EXPECT_FALSE(key.hasValue("Units"));
}

// Every named control of `window` lies inside it once its tab is shown, and is not squeezed
// to nothing. The picture is kept in the directory ORVANE_KEEP_OPTIONS_PICTURES names.
void expectLaidOut(QDialog& window, const char* pictureName) {
    // The dialog is shown without a modal loop, so the test itself drives the tab changes and the
    // repaints.
    window.show();
    auto* tabs = window.findChild<QTabWidget*>("PageControl1");
    // A dialog without the "PageControl1" tab widget is checked once as a single page.
    const int tabCount = tabs != nullptr ? tabs->count() : 1;
    for (int tab = 0; tab < tabCount; ++tab) {
        if (tabs != nullptr) tabs->setCurrentIndex(tab);
        // Lets the tab switch and the layout take effect before the window is grabbed.
        QCoreApplication::processEvents();
        const QImage image = window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        // Each tab is saved as <name>-<tab>.png.
        if (const char* keep = std::getenv("ORVANE_KEEP_OPTIONS_PICTURES"))
            image.save(QString("%1/%2-%3.png").arg(keep, pictureName).arg(tab));
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const QString name = control->objectName();
            // Unnamed widgets, Qt's internal "qt_" children and hidden controls, such as those on
            // other tabs, are skipped.
            if (name.isEmpty() || name.startsWith("qt_") || !control->isVisible()) continue;
            // The control's rectangle in window coordinates must lie wholly inside the window.
            const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window.rect().contains(inWindow))
                << pictureName << ": " << control->objectName().toStdString();
            EXPECT_GE(control->width(), 16) << control->objectName().toStdString();
            EXPECT_GE(control->height(), 10) << control->objectName().toStdString();
        }
    }
}

TEST_F(OptionsFormsTest, PicturesOfTheDialogs) {
    // The dialogs are built directly rather than through their entry functions, so they open
    // without the modal hook.
    TrgPgoptForm page(*page_, false);
    expectLaidOut(page, "page-options");
    TrgDocOptForm report(*report_);
    expectLaidOut(report, "report-options");
    TrgDesOptionsForm designer{TrgDesignerSettings()};
    expectLaidOut(designer, "designer-options");
}

}  // namespace
}  // namespace orvane::testing
