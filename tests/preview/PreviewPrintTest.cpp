// PreviewPrintTest.cpp: printing from the preview on the private scheduler's queue: the print
// dialog asked for the current page, the job printed it alone, and the preview holds the
// pages again afterwards.
#include "engine/core/printer/TrgPrinter.h"
#include "output/SystemPrinterDevice.h"
#include "output/TrgPrintForm.h"
#include "output/TrgPrintJob.h"
#include "platform/gui/ModalWindow.h"
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/preview/PreviewFixture.h"
#include "tests/support/PdfInspection.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace orvane::testing {
namespace {

// Prints through a real system printer device on the test scheduler's queue. Every test is skipped
// when no scheduler socket is set.
class CupsQueuePreviewPrintTest : public PreviewFixture {
protected:
    void SetUp() override {
        // The skip happens before the base `SetUp`, so nothing is installed. `TearDown` therefore
        // checks the same condition and returns before undoing anything.
        if (testSchedulerSocket().empty())
            GTEST_SKIP() << "needs the test scheduler (run through ctest)";
        PreviewFixture::SetUp();
        InstallPrintJobs();
        Engine().GlobalPrinter().AttachPrinter(&device_);
    }
    void TearDown() override {
        if (testSchedulerSocket().empty()) return;
        // The window is deleted before the printer is detached, so no window is left using the
        // device when the base teardown runs.
        delete window_.data();
        Engine().GlobalPrinter().AttachPrinter(nullptr);
        PreviewFixture::TearDown();
    }

    // The fixture owns the device, so it outlives its attachment to the global printer.
    SystemPrinterDevice device_;
};

TEST_F(CupsQueuePreviewPrintTest, TheCurrentPageIsPrintedAndThePagesComeBack) {
    TrgReport report;
    report.ShowProgress = false;
    report.Title = "From the preview";
    addPages(report, 3);
    TrgPreviewForm& window = openWindow(report);
    ASSERT_TRUE(window.PrintBtn->isEnabled());
    // Makes page 2 current, so the dialog's current-page choice selects "Page 2".
    window.NextPage();

    // Only jobs ending after this id count, so jobs left on the queue by earlier tests are
    // ignored.
    const int before = lastEndedJobId();
    gui::setForceWidgets(true);
    int dialogs = 0;
    {
        // The hook answers the print dialog by choosing the current page and confirming. Its scope
        // ends before the checks, so later windows are not handled by it.
        const gui::ScopedModalStartedHook hook([&](QWidget* shown) {
            auto* dialog = dynamic_cast<TrgPrintForm*>(shown);
            ASSERT_NE(dialog, nullptr);
            ++dialogs;
            dialog->RB2->setChecked(true);  // the current page
            dialog->Button1->click();
        });
        window.PrintBtn->click();
    }
    EXPECT_EQ(dialogs, 1);
    const std::vector<SpoolerJob> jobs = waitForEndedJobs(before, 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "From the preview");
    const std::string text = pdfText(spooledDocument(jobs[0].id));
    EXPECT_NE(text.find("Page 2"), std::string::npos);
    EXPECT_EQ(text.find("Page 1"), std::string::npos);
    EXPECT_EQ(text.find("Page 3"), std::string::npos);

    // After the job, the pages are back with the window rather than the report, and page 2 is
    // still current.
    EXPECT_EQ(report.EMFPages.Count(), 0);
    EXPECT_EQ(window.HeldPages()->Count(), 3);
    EXPECT_EQ(label(window), "Page 2/3");
}

}  // namespace
}  // namespace orvane::testing
