// CupsQueueTest.cpp: the printing layer against the private scheduler's queue OrvaneTest
// (tests/fixtures/printing/orvane-test.ppd): the printer list, the queue's papers, custom size
// range, bins, resolution and geometry, and a job printed on it. The tests run with the
// scheduler started and CUPS_SERVER pointing at it (CupsQueueFixture.cmake); run alone
// without it, they are skipped.
#include "platform/printing/PrintDocument.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterCatalog.h"
#include "platform/printing/PrintingError.h"
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane::printing {
namespace {

using orvane::testing::kTestQueue;

class CupsQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (orvane::testing::testSchedulerSocket().empty())
            GTEST_SKIP() << "needs the test scheduler (run through ctest)";
    }
};

TEST_F(CupsQueueTest, TheQueueIsListedAndIsTheDefault) {
    EXPECT_THAT(installedPrinterNames(), ::testing::ElementsAre(kTestQueue));
    EXPECT_EQ(defaultPrinterName(), kTestQueue);
    EXPECT_THROW(Printer::open("NoSuchQueue"), PrintingError);
    EXPECT_THROW(Printer::open(""), PrintingError);
}

TEST_F(CupsQueueTest, PapersBinsAndResolutionComeFromTheQueue) {
    auto printer = Printer::open(kTestQueue);
    EXPECT_EQ(printer->name(), kTestQueue);
    EXPECT_FALSE(printer->isPdfFile());
    EXPECT_EQ(printer->resolution(), 300);

    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> papers;
    for (const PaperSize& paper : printer->papers())
        papers.emplace_back(paper.code, paper.width, paper.height);
    EXPECT_THAT(papers, ::testing::UnorderedElementsAre(
                            std::make_tuple(9, 2100, 2970), std::make_tuple(1, 2159, 2794),
                            std::make_tuple(11, 1480, 2100), std::make_tuple(5, 2159, 3556)));
    // Custom sizes from 3 x 5 to 8.5 x 14 inches.
    ASSERT_TRUE(printer->takesCustomSizes());
    EXPECT_EQ(printer->customSizeMinimum().width, 762);
    EXPECT_EQ(printer->customSizeMinimum().height, 1270);
    EXPECT_EQ(printer->customSizeMaximum().width, 2159);
    EXPECT_EQ(printer->customSizeMaximum().height, 3556);

    EXPECT_EQ(printer->bins(), (std::vector<PaperBin>{{1, "Upper Tray", "Upper"},
                                                      {4, "Manual Feed", "Manual"},
                                                      {257, "Big Tray", "BigTray"}}));
    // The queue's defaults: A4, the upper tray.
    EXPECT_EQ(printer->sheetFormat(), (SheetFormat{9, 2100, 2970, Orientation::Portrait, 1, 1}));
}

TEST_F(CupsQueueTest, GeometryHasTheQueuesBordersInEveryOrientation) {
    auto printer = Printer::open(kTestQueue);
    // A4 at 300 dpi; borders of 18 points (75 pixels) left, right and bottom, 36 at the top.
    const DeviceGeometry portrait = printer->geometry();
    EXPECT_EQ(portrait, (DeviceGeometry{300, 300, 2480, 3508, 75, 150, 2329, 3283}));

    SheetFormat format = printer->sheetFormat();
    format.orientation = Orientation::Landscape;
    format.binCode = 257;
    printer->applySheetFormat(format);
    EXPECT_EQ(printer->sheetFormat(), format);
    const DeviceGeometry landscape = printer->geometry();
    EXPECT_EQ(landscape.sheetWidth, 3508);
    EXPECT_EQ(landscape.sheetHeight, 2480);
    EXPECT_EQ(landscape.printableWidth + landscape.offsetX, 3508 - 75);

    // A size the queue does not list is printed as a custom size within its range; one
    // outside the range is refused. A bin it does not have leaves the bin alone.
    printer->applySheetFormat({13, 0, 0, Orientation::Portrait, 99, 1});  // B5 182 x 257 mm
    EXPECT_EQ(printer->sheetFormat(), (SheetFormat{13, 1820, 2570, Orientation::Portrait, 257, 1}));
    EXPECT_THROW(printer->applySheetFormat({8, 0, 0, Orientation::Portrait, 1, 1}),  // A3
                 PrintingError);
    EXPECT_THROW(
        printer->applySheetFormat({kCustomPaperCode, 700, 1270, Orientation::Portrait, 1, 1}),
        PrintingError);
    printer->applySheetFormat({kCustomPaperCode, 1000, 1500, Orientation::Portrait, 4, 1});
    EXPECT_EQ(printer->geometry().sheetWidth, 1181);  // 100 mm at 300 dpi
}

TEST_F(CupsQueueTest, ADocumentReachesTheQueueWithItsTitleAndCopies) {
    const int previousJob = orvane::testing::lastEndedJobId();
    auto printer = Printer::open(kTestQueue);
    SheetFormat format = printer->sheetFormat();
    format.copies = 2;
    printer->applySheetFormat(format);

    PrintDocument document(*printer);
    document.begin({"Orvane two sheets", true});
    for (int i = 0; i < 2; ++i) {
        canvas::Canvas& sheet = document.newSheet();
        EXPECT_EQ(sheet.dpiX(), 300);
        sheet.textOut({0, 0}, "Sheet " + std::to_string(i + 1));
    }
    document.end();

    const auto job = orvane::testing::waitForEndedJob(previousJob);
    ASSERT_TRUE(job.has_value()) << "the queue did not finish the job in time";
    EXPECT_EQ(job->title, "Orvane two sheets");
    EXPECT_EQ(job->copies, 2);
    EXPECT_EQ(job->state, 9);  // completed
    const std::string output = orvane::testing::readFile(orvane::testing::testQueueOutput());
    EXPECT_EQ(output.substr(0, 5), "%PDF-");
    EXPECT_EQ(orvane::testing::pdfPageCount(output), 2);
}

}  // namespace
}  // namespace orvane::printing
