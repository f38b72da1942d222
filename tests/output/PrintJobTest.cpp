// PrintJobTest.cpp: print jobs on the private scheduler's queue, read back from the documents
// the scheduler spooled: the pages picked by page list and parity, collated and uncollated
// copies, a new document where the paper changes, the job's title, Cancel in the progress
// window, and a selection of no page.
#include "output/TrgPrintJob.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "output/SystemPrinterDevice.h"
#include "output/TrgProgressForm.h"
#include "platform/gui/Application.h"
#include "tests/output/FinishedPages.h"
#include "tests/output/WatchedProgressForm.h"
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/support/PdfInspection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QPushButton>

#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace orvane::testing {
namespace {

// A spooled document: its job's title and copies, and the page numbers its sheets show.
struct PrintedDocument {
    // The title and copies come from the spooler's record of the job.
    std::string title;
    int copies = 0;
    // Page numbers are read in the order "Sheet N" occurs in the extracted PDF text, so pages
    // repeated in collated copies appear again.
    std::vector<int> pages;
    // Each page's size is in PDF points: 595 by 842 for portrait A4, and swapped for landscape.
    std::vector<PdfPageSize> sizes;
};

class CupsQueuePrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the scheduler socket every test in this fixture is skipped, not failed.
        if (testSchedulerSocket().empty())
            GTEST_SKIP() << "needs the test scheduler (run through ctest)";
        ResetEngine();
        // Print jobs are installed before the device is attached. The progress window is off, so
        // printing needs no display.
        InstallPrintJobs();
        Engine().GlobalPrinter().AttachPrinter(&device_);
        report_.ShowProgress = false;
    }
    void TearDown() override {
        // Clears any factory a test installed, so later tests get no watched progress window.
        SetProgressWindowFactory({});
        FinalizeEngine();
    }

    // `count` A4 pages showing "Sheet 1", "Sheet 2", ...; pages in `landscape` lie.
    void makePages(int count, const std::vector<int>& landscape = {}) {
        for (int i = 0; i < count; ++i) {
            // `landscape` holds 1-based sheet numbers, while AddFinishedText takes the 0-based
            // page index `i`.
            const bool lying =
                std::find(landscape.begin(), landscape.end(), i + 1) != landscape.end();
            AddFinishedPages(report_, 1, lying ? kLandscape : kPortrait);
            AddFinishedText(report_, i, 40, 40, "Sheet " + std::to_string(i + 1));
        }
    }

    // Prints and returns the `documents` documents the queue received.
    std::vector<PrintedDocument> print(const TrgPrintRequest& request, std::size_t documents = 1) {
        // Only jobs ending after this id are read, so documents left by earlier prints are
        // ignored.
        const int before = lastEndedJobId();
        report_.PrintPrepared(request.PageList, request.Copies, request.Collate, request.Parity);
        std::vector<PrintedDocument> printed;
        for (const SpoolerJob& job : waitForEndedJobs(before, documents)) {
            PrintedDocument document{
                job.title, job.copies, {}, pdfPageSizes(spooledDocument(job.id))};
            const std::string text = pdfText(spooledDocument(job.id));
            static const std::regex kSheet(R"(Sheet (\d+))");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kSheet);
                 it != std::sregex_iterator(); ++it)
                document.pages.push_back(std::stoi((*it)[1]));
            printed.push_back(std::move(document));
        }
        return printed;
    }

    SystemPrinterDevice device_;
    TrgReport report_;
};

TEST_F(CupsQueuePrintJobTest, CopiesAreMadeInsideTheDocumentOrByThePrinter) {
    makePages(3);
    report_.Title = "Three sheets";
    // Collated copies are made inside one document: the job has 1 copy and the sheets appear
    // twice. Uncollated copies go to the printer as the job's copy count.
    auto printed = print({"", 2, true, TrgPageParity::PrintAll});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].title, "Three sheets");
    EXPECT_EQ(printed[0].copies, 1);
    EXPECT_EQ(printed[0].pages, (std::vector<int>{1, 2, 3, 1, 2, 3}));

    report_.Title.clear();
    printed = print({"", 2, false, TrgPageParity::PrintAll});
    ASSERT_EQ(printed.size(), 1u);
    // A report with an empty title spools under "Untitled".
    EXPECT_EQ(printed[0].title, "Untitled");
    EXPECT_EQ(printed[0].copies, 2);
    EXPECT_EQ(printed[0].pages, (std::vector<int>{1, 2, 3}));
}

TEST_F(CupsQueuePrintJobTest, PageListsAndParityPickThePagesInDocumentOrder) {
    makePages(5);
    const struct {
        TrgPrintRequest request;
        std::vector<int> pages;
    } cases[] = {
        {{"2,2,2", 1, true, TrgPageParity::PrintAll}, {2}},
        {{"3-", 1, true, TrgPageParity::PrintAll}, {3, 4, 5}},
        {{"4, 1", 1, true, TrgPageParity::PrintAll}, {1, 4}},
        {{"1-4", 1, true, TrgPageParity::PrintEven}, {2, 4}},
        {{"", 1, true, TrgPageParity::PrintOdd}, {1, 3, 5}},
    };
    for (const auto& c : cases) {
        const auto printed = print(c.request);
        ASSERT_EQ(printed.size(), 1u) << c.request.PageList;
        EXPECT_EQ(printed[0].pages, c.pages) << c.request.PageList;
    }
}

TEST_F(CupsQueuePrintJobTest, ASelectionOfNoPagePrintsNothingAndABadListNothingEither) {
    makePages(3);
    const int before = lastEndedJobId();
    // With three pages, a falling range and a missing page both select nothing, and printing them
    // starts no job.
    for (const char* list : {"3-1", "5"}) {
        EXPECT_TRUE(PagesToPrint(report_.EMFPages, {list}).empty()) << list;
        report_.PrintPrepared(list, 1, true, TrgPageParity::PrintAll);
    }
    // A malformed list throws before anything is spooled.
    EXPECT_THROW(report_.PrintPrepared("1,,2", 1, true, TrgPageParity::PrintAll), EConvertError);
    // Nothing reached the queue.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(lastEndedJobId(), before);
}

TEST_F(CupsQueuePrintJobTest, AnotherPaperStartsAnotherDocument) {
    // Sheet 3 lies, so the paper changes there and a second document begins. That is why two
    // documents are awaited.
    makePages(3, {3});
    const auto printed = print({"", 1, true, TrgPageParity::PrintAll}, 2);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(printed[0].sizes, (std::vector<PdfPageSize>{{595, 842}, {595, 842}}));
    EXPECT_EQ(printed[1].pages, (std::vector<int>{3}));
    EXPECT_EQ(printed[1].sizes, (std::vector<PdfPageSize>{{842, 595}}));
}

TEST_F(CupsQueuePrintJobTest, CancelLetsThePageFinishThenAbortsTheJob) {
    makePages(5);
    report_.ShowProgress = true;
    report_.Title = "Five sheets";
    std::vector<std::string> lines;
    SetProgressWindowFactory([&lines]() -> std::unique_ptr<TrgProgressWindow> {
        gui::ensureApplication();
        // The watched form collects the progress lines into `lines`, which end at the "Printing
        // page:  2" line passed here.
        return std::make_unique<WatchedProgressForm>(lines, "Printing page:  2");
    });
    const int before = lastEndedJobId();
    report_.PrintPrepared("", 1, true, TrgPageParity::PrintAll);
    // The report is marked terminated after the cancel.
    EXPECT_TRUE(report_.Terminated);
    EXPECT_EQ(lines, (std::vector<std::string>{"Preparing report - Five sheets", "Printing page:",
                                               "Printing page:  1", "Printing page:  2"}));
    // The spooler's job, if it had begun one, was cancelled: nothing was printed.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (const SpoolerJob& job : endedJobs()) {
        if (job.id <= before) continue;
        // No job that ended after this print began may be in state 9.
        EXPECT_NE(job.state, 9) << "job " << job.id << " was printed";
    }
}

TEST(PrintJob, WithoutARealPrinterNothingPretendsToPrint) {
    ResetEngine();
    InstallPrintJobs();
    TrgReport report;
    AddFinishedPages(report, 1);
    report.ShowProgress = false;
    // The engine's printer without a device offers the virtual printer only.
    EXPECT_THROW(report.PrintPrepared("", 1, true, TrgPageParity::PrintAll), EngineError);
    FinalizeEngine();
}

}  // namespace
}  // namespace orvane::testing
