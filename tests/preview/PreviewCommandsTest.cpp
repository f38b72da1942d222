// PreviewCommandsTest.cpp: the preview's commands offscreen, their dialogs answered by the test:
// saving as a prepared report and opening one (a damaged file keeps the pages shown), the Save
// dialog's entries and exporting through a filter chosen there, searching with Find and F3,
// and the page set-up that builds the report again on the sheet chosen.
#include "engine/build/Preparation.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/TrgPDFExport.h"
#include "output/TrgTextExport.h"
#include "platform/gui/ModalWindow.h"
#include "platform/gui/PromptRecorder.h"
#include "preview/PreviewFileDialogs.h"
#include "preview/TrgPreviewSearchForm.h"
#include "tests/engine/core/TestPrinterDevice.h"
#include "tests/preview/PreviewFixture.h"
#include "tests/support/TestFiles.h"
#include "tools/orvane/ReportJson.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

// Each test opens a preview window through PreviewFixture and runs its commands for real. Each
// modal dialog a command shows is answered by a ModalStartedHook that a ScopedModalStartedHook
// installs for one block, and files go into a temporary directory.
class PreviewCommandsTest : public PreviewFixture {
protected:
    // Answers the next file dialog named `dialogName` with `fileName`, chosen with the name
    // filter at `choice` (none: the one preselected).
    static gui::ModalStartedHook answerFileDialog(const char* dialogName, const fs::path& fileName,
                                                  std::optional<int> choice = std::nullopt) {
        // The hook captures everything by value, so it can still run after this function has
        // returned, when the command shows its dialog.
        return [=](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            // An ASSERT inside the lambda leaves only the hook. The test itself goes on and fails
            // on its own checks.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), dialogName);
            // The filter is chosen before the file. Choice 0 is "Report file (*.rgp)", so the
            // first test's copy.txt is written as copy.rgp.
            if (choice) dialog->selectNameFilter(dialog->nameFilters()[*choice]);
            dialog->selectFile(QString::fromStdString(fileName.string()));
            // Accepting ends the dialog's modal loop as OK would, so the command receives the
            // selected file.
            static_cast<QDialog*>(dialog)->accept();  // as OK does
        };
    }

    // Answers the search dialog with `text`, from the first page or the current one.
    static gui::ModalStartedHook answerSearch(const std::string& text, bool caseSensitive = false,
                                              bool fromFirstPage = true) {
        // Button1 accepts the dialog, just as it makes AskSearch return true in PageSearchTest.
        return [=](QWidget* window) {
            auto* form = dynamic_cast<TrgPreviewSearchForm*>(window);
            ASSERT_NE(form, nullptr);
            form->Edit1->setText(QString::fromStdString(text));
            form->CB1->setChecked(caseSensitive);
            (fromFirstPage ? form->RB1 : form->RB2)->setChecked(true);
            form->Button1->click();
        };
    }

    // Every test gets its own directory, and all files are named under its path.
    TemporaryDirectory directory_{"orvane-preview"};
};

TEST_F(PreviewCommandsTest, SavedPagesOpenAgainAndADamagedFileKeepsThePagesShown) {
    TrgReport report;
    report.CanRebuild = true;
    addPages(report, 3);
    TrgPreviewForm& window = openWindow(report);
    {
        const gui::ScopedModalStartedHook hook(
            answerFileDialog("SaveDialog", directory_.path() / "copy.txt", 0));
        // Ctrl+S opens the Save dialog. It is answered with copy.txt under filter 0, the
        // prepared-report format.
        press(window.ScrollBox1, Qt::Key_S, Qt::ControlModifier);
    }
    // The prepared report format takes its own extension.
    ASSERT_TRUE(fs::exists(directory_.path() / "copy.rgp"));
    EXPECT_FALSE(fs::exists(directory_.path() / "copy.txt"));
    // The report's pages are handed to the save and taken back again, so after the save the window
    // holds all 3 of them and the report holds none.
    EXPECT_EQ(report.EMFPages.Count(), 0);  // handed back for the save, then taken again
    EXPECT_EQ(window.HeldPages()->Count(), 3);
    TrgReport reread;
    reread.LoadPreparedFile((directory_.path() / "copy.rgp").string());
    EXPECT_EQ(reread.EMFPages.Count(), 3);

    TrgReport five;
    addPages(five, 5);
    // A separate five-page file is written for the window to open.
    five.SavePreparedFile((directory_.path() / "five.rgp").string());
    // The window leaves page 1 first, so the "Page 1/5" check shows that opening a file starts
    // again at its first page.
    window.NextPage();
    {
        const gui::ScopedModalStartedHook hook(
            answerFileDialog("OpenDialog", directory_.path() / "five.rgp"));
        window.LoadBtn->click();
    }
    EXPECT_EQ(window.HeldPages()->Count(), 5);
    EXPECT_EQ(label(window), "Page 1/5");
    EXPECT_EQ(report.EMFPages.Count(), 0);
    // The pages now shown come from the file and not from the report, so the report can no longer
    // be rebuilt.
    EXPECT_FALSE(report.CanRebuild);

    // CanRebuild is set again, so the failed open below can be seen to leave it unchanged.
    report.CanRebuild = true;
    // The file of five pages, cut off in the middle.
    const std::string whole = readFile(directory_.path() / "five.rgp");
    // The damaged file holds the first half of five.rgp's bytes.
    std::ofstream(directory_.path() / "damaged.rgp", std::ios::binary)
        << whole.substr(0, whole.size() / 2);
    // The recorder collects the message boxes that are shown, so the error can be counted.
    gui::PromptRecorder user;
    {
        const gui::ScopedModalStartedHook hook(
            answerFileDialog("OpenDialog", directory_.path() / "damaged.rgp"));
        window.OpenReport();
    }
    // The damaged file shows exactly one "Error" box. The five pages shown, the empty report and
    // CanRebuild all stay as they were.
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].caption, "Error");
    EXPECT_EQ(window.HeldPages()->Count(), 5);
    EXPECT_EQ(report.EMFPages.Count(), 0);
    EXPECT_TRUE(report.CanRebuild);
}

TEST_F(PreviewCommandsTest, TheSaveDialogOffersEveryFilterAndExportsThroughTheOneChosen) {
    TrgTextExport text;
    // With ShowDialog off, the text export does not open a dialog of its own during the save.
    text.ShowDialog = false;
    TrgPDFExport pdf;
    // The filters constructed in this test appear after the report format. The report format's
    // Filter is null, the text export is choice 1 and the PDF export is choice 2.
    const std::vector<TrgSaveChoice> choices = SaveDialogChoices();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].Label, "Report file (*.rgp)");
    EXPECT_EQ(choices[0].Filter, nullptr);
    EXPECT_EQ(choices[1].Label, "ASCII Text file (*.txt)");
    EXPECT_EQ(choices[1].Filter, &text);
    EXPECT_EQ(choices[2].Mask, "*.pdf");
    EXPECT_EQ(choices[2].Filter, &pdf);
    EXPECT_EQ(DefaultSaveChoice(choices), 0u);
    pdf.Default = true;
    // Once a filter has Default set, its index becomes the default choice.
    EXPECT_EQ(DefaultSaveChoice(choices), 2u);

    TrgReport report;
    report.ShowProgress = false;
    addPages(report, 3);
    TrgPreviewForm& window = openWindow(report);
    QString preselected;
    {
        // The hook records which filter the dialog preselected and then answers it with filter 1,
        // the text export.
        const gui::ScopedModalStartedHook hook([&](QWidget* shown) {
            preselected = qobject_cast<QFileDialog*>(shown)->selectedNameFilter();
            answerFileDialog("SaveDialog", directory_.path() / "pages.pdf", 1)(shown);
        });
        window.SaveBtn->click();
    }
    // Because pdf.Default is set, the dialog preselected the PDF filter.
    EXPECT_EQ(preselected.toStdString(), choices[2].Label);
    // The user chose the text filter, so the name pages.pdf takes the .txt extension and no PDF is
    // written.
    EXPECT_FALSE(fs::exists(directory_.path() / "pages.pdf"));
    const std::string written = readFile(directory_.path() / "pages.txt");
    for (const char* page : {"Page 1", "Page 2", "Page 3"})
        EXPECT_NE(written.find(page), std::string::npos) << page;
    EXPECT_EQ(report.EMFPages.Count(), 0);
    EXPECT_EQ(window.HeldPages()->Count(), 3);
}

TEST_F(PreviewCommandsTest, FindFramesEachFindAndF3GoesOn) {
    TrgReport report;
    addPages(report, 3);
    // Page index 1 holds two texts, at tops 300 and 600, and page index 2 holds one, at top 100.
    AddFinishedText(report, 1, 40, 300, "Total due");
    AddFinishedText(report, 1, 40, 600, "total paid");
    AddFinishedText(report, 2, 40, 100, "TOTAL");
    TrgPreviewForm& window = openWindow(report);
    {
        const gui::ScopedModalStartedHook hook(answerSearch("total"));
        // Ctrl+F opens the search dialog. It is answered with "total", ignoring case, from the
        // first page.
        press(window.ScrollBox1, Qt::Key_F, Qt::ControlModifier);
    }
    EXPECT_EQ(label(window), "Page 2/3");
    ASSERT_TRUE(window.Found.has_value());
    EXPECT_EQ(window.Found->Page, 1);
    EXPECT_GE(window.Found->Bounds.top, 300);
    EXPECT_LT(window.Found->Bounds.top, 320);

    press(window.ScrollBox1, Qt::Key_F3);
    ASSERT_TRUE(window.Found.has_value());
    EXPECT_EQ(window.Found->Page, 1);
    EXPECT_GE(window.Found->Bounds.top, 600);
    // The second find, lower on the page, is scrolled into view.
    const canvas::Rect page = (*window.HeldPages())[1].PreviewRect;
    // Bounds are relative to the page, so adding the page's PreviewRect top gives the same
    // coordinates as the scroll bar's value.
    const int bottom = page.top + window.Found->Bounds.bottom;
    // The end of the find stays at least 10 pixels above the view's bottom edge.
    EXPECT_LE(bottom, window.VScrollBar->value() + window.TrgPBox->height() - 10);
    EXPECT_GE(page.top + window.Found->Bounds.top, window.VScrollBar->value());

    press(window.ScrollBox1, Qt::Key_F3);
    EXPECT_EQ(label(window), "Page 3/3");
    EXPECT_EQ(window.Found->Page, 2);
    // With no later find, the window keeps its page and the last find.
    press(window.ScrollBox1, Qt::Key_F3);  // nothing more: no message, nothing moves
    EXPECT_EQ(label(window), "Page 3/3");
    EXPECT_EQ(window.Found->Page, 2);

    // F3 on another page than the last find searches from that page.
    window.PreviousPage();
    // Searching starts from the page now shown, page index 1, so its upper text at top 300 is
    // found again.
    press(window.ScrollBox1, Qt::Key_F3);
    EXPECT_EQ(label(window), "Page 2/3");
    EXPECT_LT(window.Found->Bounds.top, 320);

    // The hook stays installed until the test ends. A case-sensitive "TOTAL" matches only the text
    // on page 3.
    const gui::ScopedModalStartedHook hook(answerSearch("TOTAL", true));
    window.FindBtn->click();
    EXPECT_EQ(label(window), "Page 3/3");
    EXPECT_TRUE(window.Search.CaseSensitive);
}

// Turns the sheet to landscape when its properties dialog is shown, as a user would.
class TurningDevice : public TestPrinterDevice {
public:
    using TestPrinterDevice::TestPrinterDevice;
    // While turn is false, the properties dialog closes without changing anything.
    bool turn = true;
    void ShowDocumentProperties() override {
        if (!turn) return;
        // The current device mode is copied, turned to landscape and written back, as a user's
        // choice would be.
        PrinterDeviceMode mode = *ReadDeviceMode();
        mode.dmOrientation = DMORIENT_LANDSCAPE;
        WriteDeviceMode(mode);
    }
};

TEST_F(PreviewCommandsTest, PageSetUpBuildsTheReportAgainOnTheSheetChosen) {
    InstallReportBuilding();
    TurningDevice device({"Office"});
    // The printer is detached at the end, so the global printer does not keep pointing at this
    // local device after it leaves scope.
    Engine().GlobalPrinter().AttachPrinter(&device);
    TrgReport report;
    report.ShowProgress = false;
    tool::composeReportFile(std::string(ORVANE_FIXTURES_DIR) + "/reports/minimal.json", report);
    ASSERT_TRUE(report.Prepare());
    // The metrics are copied, because the pages are replaced by the rebuild.
    const TrgPageMetrics portrait = report.EMFPages[0].Metrics;
    ASSERT_LT(portrait.SheetWidth, portrait.SheetHeight);
    TrgPreviewForm& window = openWindow(report);

    // With turn off, the orientation stays 0 and the held pages keep their portrait metrics.
    device.turn = false;  // closed without a change: nothing is built
    window.PageSetup();
    EXPECT_EQ(report.Pages[0].Orientation, 0);
    EXPECT_EQ((*window.HeldPages())[0].Metrics, portrait);

    device.turn = true;
    // The window moves off the first page before the rebuild, so the ShownPageNo check shows which
    // page the rebuilt report shows.
    window.NextPage();
    window.PageSetupBtn->click();
    EXPECT_EQ(report.Pages[0].Orientation, 1);
    ASSERT_GT(window.HeldPages()->Count(), 0);
    const TrgPageMetrics& turned = (*window.HeldPages())[0].Metrics;
    // Width and height have swapped, so the sheet is now landscape.
    EXPECT_EQ(turned.SheetWidth, portrait.SheetHeight);
    EXPECT_EQ(turned.SheetHeight, portrait.SheetWidth);
    EXPECT_EQ(window.ShownPageNo, 1);
    // The rebuilt pages are held by the window and not by the report.
    EXPECT_EQ(report.EMFPages.Count(), 0);
    // The window is destroyed before the printer is detached.
    delete window_.data();
    Engine().GlobalPrinter().AttachPrinter(nullptr);
}

}  // namespace
}  // namespace orvane::testing
