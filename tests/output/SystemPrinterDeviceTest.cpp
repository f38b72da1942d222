// SystemPrinterDeviceTest.cpp: the engine's printer object attached to the installed printers:
// the private scheduler's queue OrvaneTest listed before the virtual printer, its papers, bins
// and metrics as the engine reads them, formats applied and read back, a page's change-paper
// step on it, and switching between it and the virtual printer. Without the scheduler the
// engine is left with the virtual printer alone.
#include "output/SystemPrinterDevice.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "platform/printing/Printer.h"
#include "tests/platform/printing/SpoolerJobs.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using orvane::testing::kTestQueue;

class CupsQueueDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (orvane::testing::testSchedulerSocket().empty())
            GTEST_SKIP() << "needs the test scheduler (run through ctest)";
        ResetEngine();
        Engine().GlobalPrinter().AttachPrinter(&device_);
    }
    void TearDown() override { FinalizeEngine(); }

    TrgPrinter& printer() { return Engine().GlobalPrinter(); }

    SystemPrinterDevice device_;
};

TEST_F(CupsQueueDeviceTest, TheQueueComesBeforeTheVirtualPrinterWithItsPapersAndBins) {
    TrgPrinter& p = printer();
    EXPECT_EQ(p.PrinterNames, (std::vector<std::string>{kTestQueue, "Virtual printer"}));
    EXPECT_EQ(p.CurrentPrinter, 0);
    EXPECT_EQ(p.VirtualPrinter, 1);
    EXPECT_EQ(p.StoredPrinterName(), kTestQueue);

    // The queue's default sheet: A4 portrait from the upper tray.
    EXPECT_EQ(p.SheetCode, 9);
    EXPECT_EQ(p.SheetWidth, 2100);
    EXPECT_EQ(p.SheetHeight, 2970);
    EXPECT_EQ(p.SheetOrientation, kPortrait);
    EXPECT_EQ(p.SheetBin, 1);

    ASSERT_EQ(p.PaperCount, 5);
    EXPECT_EQ(p.PaperNameList.back(), "Custom");
    EXPECT_EQ(p.PaperCodes[4], 256);
    for (const std::int32_t code : {9, 1, 11, 5}) EXPECT_LT(p.PaperIndexOf(code), 4) << code;
    EXPECT_EQ(p.PaperIndexOf(8), 4);  // not offered: the last entry, "Custom"

    EXPECT_EQ(p.BinCount, 4);
    EXPECT_EQ(p.BinNameList,
              (std::vector<std::string>{"Default", "Upper Tray", "Manual Feed", "Big Tray"}));
    EXPECT_EQ(p.BinCodes[0], 0xFFFF);
    EXPECT_EQ(p.BinIndexOf(4), 2);
    EXPECT_EQ(p.BinIndexOf(257), 3);
    EXPECT_EQ(p.BinIndexOf(2), 0);
}

TEST_F(CupsQueueDeviceTest, MetricsAndFormatsComeBackFromTheDevice) {
    TrgPrinter& p = printer();
    TrgPageMetrics metrics;
    p.FillPageMetrics(metrics);
    // 300 dpi: page units = pixels × 91.6256157635468 / 300, rounded.
    EXPECT_EQ(metrics,
              (TrgPageMetrics{2480, 3508, 757, 1071, 75, 150, 23, 46, 2329, 3283, 711, 1003}));

    p.SetPageFormat(9, 0, 0, 257, kLandscape, false);
    EXPECT_EQ(p.SheetCode, 9);
    EXPECT_EQ(p.SheetOrientation, kLandscape);
    EXPECT_EQ(p.SheetWidth, 2970);
    EXPECT_EQ(p.SheetHeight, 2100);
    EXPECT_EQ(p.SheetBin, 257);
    p.FillPageMetrics(metrics);
    EXPECT_EQ(metrics.DevSheetWidth, 3508);
    EXPECT_EQ(metrics.DevSheetHeight, 2480);
    EXPECT_EQ(metrics.SheetWidth, 1071);
    EXPECT_TRUE(p.MatchesPageFormat(9, 0, 0, -1, kLandscape));

    // What the device holds survives a fresh read, as after a print job's AttachPrinter.
    p.AttachPrinter(&device_);
    EXPECT_EQ(p.SheetOrientation, kLandscape);
    EXPECT_EQ(p.SheetBin, 257);

    // A custom size within the queue's range, and one the queue refuses.
    p.SetPageFormat(256, 1000, 1500, -1, kPortrait, false);
    EXPECT_EQ(p.SheetCode, 256);
    EXPECT_EQ(p.SheetWidth, 1000);
    EXPECT_EQ(p.SheetHeight, 1500);
    EXPECT_THROW(p.SetPageFormat(8, 0, 0, -1, kPortrait, false), std::exception);  // A3
}

TEST_F(CupsQueueDeviceTest, APageFallsBackToACustomSizeTheQueueTakes) {
    TrgPage a5(11, 0, 0, -1, kPortrait);
    EXPECT_EQ(a5.PaperSize, 11);
    EXPECT_EQ(a5.PaperWidth, 1480);
    EXPECT_EQ(a5.PaperBin, 0xFFFF);
    EXPECT_EQ(a5.Metrics.DevSheetWidth, 1748);  // 148 mm at 300 dpi

    // B5 is not listed but fits the queue's custom range; a code no paper has makes the page
    // retry as a custom size of the dimensions it asked for.
    TrgPage b5(13, 0, 0, 4, kPortrait);
    EXPECT_EQ(b5.PaperSize, 13);
    EXPECT_EQ(b5.PaperWidth, 1820);
    EXPECT_EQ(b5.PaperBin, 4);
    TrgPage custom(48, 1200, 1800, 4, kPortrait);  // a code no paper has: the custom retry
    EXPECT_EQ(custom.PaperSize, 256);
    EXPECT_EQ(custom.PaperWidth, 1200);
    EXPECT_EQ(custom.PaperHeight, 1800);
    EXPECT_EQ(custom.PaperBin, 4);
}

TEST_F(CupsQueueDeviceTest, ReportsSwitchBetweenTheQueueAndTheVirtualPrinter) {
    TrgReport report;
    report.SetPrinterName("Virtual printer");
    EXPECT_TRUE(printer().IsVirtualPrinterSelected());
    EXPECT_EQ(printer().PaperCount, 67);
    TrgPage& page = report.Pages.Add();
    page.ChangePaper(9, 0, 0, -1, kLandscape);
    EXPECT_EQ(page.Metrics.PrintWidth, 1035);  // the virtual printer's 5 mm border

    EXPECT_TRUE(report.ChangePrinter(1, 0));
    EXPECT_EQ(report.PrinterName, kTestQueue);
    EXPECT_EQ(page.PaperSize, 9);
    EXPECT_EQ(page.Orientation, kLandscape);
    EXPECT_EQ(page.Metrics.DevSheetWidth, 3508);  // re-applied on the queue
    EXPECT_EQ(printer().PaperCount, 5);
}

TEST(SystemPrintersTest, WithoutASpoolerOnlyTheVirtualPrinterIsListed) {
    orvane::testing::TemporaryDirectory directory("orvane-no-spooler");
    orvane::testing::ScopedEnvironment server("CUPS_SERVER",
                                              (directory.path() / "no.sock").string());
    ResetEngine();
    AttachSystemPrinters();
    const TrgPrinter& p = Engine().GlobalPrinter();
    EXPECT_EQ(p.PrinterNames, std::vector<std::string>{"Virtual printer"});
    EXPECT_TRUE(p.PrinterReady);
    EXPECT_EQ(p.StartupPaperCode, 9);
    EXPECT_EQ(p.PaperCount, 67);
    EXPECT_THROW(SystemPrinters().SelectPrinter(0), EListError);
    FinalizeEngine();
}

}  // namespace
}  // namespace orvane
