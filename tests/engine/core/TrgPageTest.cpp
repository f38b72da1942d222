// Tests of report pages: a new page's fields, its change-paper step on the virtual printer and
// on a printer that refuses a format, finding objects; and of the report's page list.
#include "engine/core/model/TrgPage.h"

#include "CleanEngineTest.h"
#include "TestPrinterDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPages.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using testing::TestPrinterDevice;

using TrgPageTest = CleanEngineTest;

// Pages.Add builds the page from the printer's startup paper code. On the clean virtual printer
// this gives A4, with the default bin stored as 0xFFFF.
TEST_F(TrgPageTest, NewPageHasA4OnTheVirtualPrinterAndTheListedDefaults) {
    TrgReport report;
    TrgPage& page = report.Pages.Add();

    EXPECT_EQ(page.PaperSize, 9);
    EXPECT_EQ(page.PaperWidth, 2100);
    EXPECT_EQ(page.PaperHeight, 2970);
    EXPECT_EQ(page.Orientation, 0);
    EXPECT_EQ(page.PaperBin, 0xFFFF);
    TrgPageMetrics a4;
    a4.SheetWidth = 758;  // round(2100 × 91.6256157635468 / 254)
    a4.SheetHeight = 1071;
    a4.OffsetX = a4.OffsetY = 18;
    // The printable area is the sheet less an 18-unit offset on each side. So 758 - 36 = 722, and
    // 1071 - 36 = 1035, where 1071 is 2970 × 91.6256157635468 / 254 = 1071.4 rounded.
    a4.PrintWidth = 722;
    a4.PrintHeight = 1035;
    EXPECT_EQ(page.Metrics, a4);

    EXPECT_EQ(page.Margins, TrgMargins{});
    EXPECT_EQ(page.PrintToPrevPage, 0);
    // UseMargins starts at -1; writing StretchToPrintable true sets it to 0.
    EXPECT_EQ(page.UseMargins, -1);
    EXPECT_EQ(page.ColumnCount, 0);
    EXPECT_EQ(page.ColumnGap, 0);
    EXPECT_EQ(page.PageType, ptReport);
    EXPECT_EQ(page.Name, "");
    // The dialog fields hold values even on a report page, ready for a switch to ptDialog.
    EXPECT_EQ(page.BorderStyle, 3);
    EXPECT_EQ(page.Caption, "Form");
    EXPECT_EQ(page.Color, 0x8000000Fu);
    EXPECT_EQ(page.FormLeft, 220);
    EXPECT_EQ(page.FormTop, 120);
    EXPECT_EQ(page.FormWidth, 380);
    EXPECT_EQ(page.FormHeight, 300);
    EXPECT_EQ(page.Position, 4);
    EXPECT_TRUE(page.Script.empty());
    EXPECT_TRUE(page.Visible);
    EXPECT_EQ(page.Objects.Count(), 0);
}

TEST_F(TrgPageTest, ChangePaperTakesWhatTheVirtualPrinterMakesOfTheFormat) {
    struct Case {
        const char* what;
        std::int32_t code, width, height, bin;
        std::uint8_t orientation;
        std::int32_t paperSize, paperWidth, paperHeight, paperBin;
        std::int32_t sheetWidthUnits, sheetHeightUnits;
    };
    // Each row gives the constructor arguments, then the expected paper fields and the sheet size
    // in design units. Landscape swaps the sides, so A4 becomes 1071 x 758 units. A5 ignores its
    // stored 5 x 5, and 1480 × 91.6256157635468 / 254 = 533.9 gives 534. Code 256 keeps the stored
    // 1000 x 1500.
    const std::vector<Case> cases = {
        {"A4 landscape", 9, 0, 0, -1, 1, 9, 2970, 2100, 0xFFFF, 1071, 758},
        {"A5, stored width ignored", 11, 5, 5, -1, 0, 11, 1480, 2100, 0xFFFF, 534, 758},
        {"custom size", 256, 1000, 1500, -1, 0, 256, 1000, 1500, 0xFFFF, 361, 541},
        {"stored default bin", 9, 0, 0, 0xFFFF, 0, 9, 2100, 2970, 0xFFFF, 758, 1071},
        {"explicit bin", 9, 0, 0, 3, 0, 9, 2100, 2970, 3, 758, 1071},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrgPage page(c.code, c.width, c.height, c.bin, c.orientation);
        EXPECT_EQ(page.PaperSize, c.paperSize);
        EXPECT_EQ(page.PaperWidth, c.paperWidth);
        EXPECT_EQ(page.PaperHeight, c.paperHeight);
        EXPECT_EQ(page.Orientation, c.orientation);
        // A bin of -1 and a bin of 0xFFFF both end as 0xFFFF, while an explicit bin such as 3 is
        // kept.
        EXPECT_EQ(page.PaperBin, c.paperBin);
        EXPECT_EQ(page.Metrics.SheetWidth, c.sheetWidthUnits);
        EXPECT_EQ(page.Metrics.SheetHeight, c.sheetHeightUnits);
        // In every row PrintWidth is the sheet width less 36, the two 18-unit offsets of the
        // virtual printer.
        EXPECT_EQ(page.Metrics.PrintWidth, c.sheetWidthUnits - 36);
    }
}

TEST_F(TrgPageTest, RefusedFormatFallsBackToACustomSizeOfTheSameDimensions) {
    TestPrinterDevice device({"Office"});
    // The test device names one printer and refuses paper code 1. Attaching it moves the global
    // printer off the virtual printer, which the assertion checks before any page is built.
    device.rejectedPaperCodes = {1};  // the driver refuses Letter
    TrgPrinter& printer = Engine().GlobalPrinter();
    printer.AttachPrinter(&device);
    ASSERT_FALSE(printer.IsVirtualPrinterSelected());

    // The refused code 1 is replaced by custom code 256. The stored 2159 x 2794 and bin 7 are
    // kept, so the page still has the paper it asked for.
    TrgPage page(1, 2159, 2794, 7, 0);
    EXPECT_EQ(page.PaperSize, 256);
    EXPECT_EQ(page.PaperWidth, 2159);
    EXPECT_EQ(page.PaperHeight, 2794);
    EXPECT_EQ(page.PaperBin, 7);
    EXPECT_EQ(page.Metrics.DevSheetWidth, 2159);  // the device's pixels are tenths of a mm
    EXPECT_EQ(page.Metrics.SheetWidth, 779);      // round(2159 × 91.6256157635468 / 254)

    TrgPage accepted(9, 0, 0, -1, 0);  // a format the driver takes goes through unchanged
    EXPECT_EQ(accepted.PaperSize, 9);
    EXPECT_EQ(accepted.PaperWidth, 2100);
    EXPECT_EQ(accepted.PaperBin, 0xFFFF);
    // The device is a local of this test, so it is detached before it goes out of scope.
    printer.AttachPrinter(nullptr);
}

TEST_F(TrgPageTest, FindObjectIgnoresCaseAndIndexOfIdFindsById) {
    TrgPage page(9, 0, 0, -1, 0);
    for (const char* name : {"Memo1", "Title", "memo1"}) {
        TrgView& view = page.Objects.Add(std::make_unique<TrgMemoView>());
        view.SetName(name);
        // Id is set after Add counts the new view, so the three views get 101, 102 and 103.
        view.Id = 100 + page.Objects.Count();
    }
    // Lookup ignores case and returns the first match, so MEMO1 finds index 0 even though memo1
    // also matches. A prefix such as Memo matches nothing.
    EXPECT_EQ(page.FindObject("MEMO1"), &page.Objects[0]);
    EXPECT_EQ(page.FindObject("title"), &page.Objects[1]);
    EXPECT_EQ(page.FindObject("Memo"), nullptr);
    EXPECT_EQ(page.FindObject(""), nullptr);
    EXPECT_EQ(page.IndexOfId(102), 1);
    EXPECT_EQ(page.IndexOfId(7), -1);

    page.Delete(0);
    // After deleting index 0 the list is Title, memo1, so the remaining match sits at index 1.
    EXPECT_EQ(page.FindObject("memo1"), &page.Objects[1]);
    page.Clear();
    EXPECT_EQ(page.Objects.Count(), 0);
}

std::vector<std::string> pageNames(const TrgPages& pages) {
    std::vector<std::string> names;
    for (int i = 0; i < pages.Count(); ++i) names.push_back(pages[i].Name);
    return names;
}

TEST_F(TrgPageTest, PagesAddMoveDeleteAndClear) {
    TrgReport report;
    TrgPages& pages = report.Pages;
    EXPECT_EQ(&pages.Report(), &report);
    for (const char* name : {"A", "B", "C", "D"}) pages.Add().Name = name;

    // Move takes an item out and reinserts it at the target index. Moving 0 to 3 carries A to the
    // end, and moving 2 to 1 lifts D in front of C.
    pages.Move(0, 3);
    EXPECT_EQ(pageNames(pages), (std::vector<std::string>{"B", "C", "D", "A"}));
    pages.Move(2, 1);
    EXPECT_EQ(pageNames(pages), (std::vector<std::string>{"B", "D", "C", "A"}));
    pages.Delete(1);
    EXPECT_EQ(pageNames(pages), (std::vector<std::string>{"B", "C", "A"}));

    // With three pages left, 3 and -1 are out of range for Move, Delete and the subscript alike.
    // Each raises EListError and leaves the list unchanged.
    EXPECT_THROW(pages.Move(0, 3), EListError);
    EXPECT_THROW(pages.Delete(-1), EListError);
    EXPECT_THROW((void)pages[3], EListError);
    EXPECT_EQ(pageNames(pages), (std::vector<std::string>{"B", "C", "A"}));

    // Add with a ready page appends it as given. Code 11 with orientation 1 is A5 landscape, so
    // its width is 2100, the height A5 has in portrait.
    TrgPage& stored = pages.Add(std::make_unique<TrgPage>(11, 0, 0, -1, 1));
    EXPECT_EQ(pages.IndexOf(stored), 3);
    EXPECT_EQ(stored.PaperWidth, 2100);  // A5 landscape

    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
}

TEST_F(TrgPageTest, AddedPageUsesTheStartupPaperCode) {
    // Add reads StartupPaperCode when it runs, so setting the code before creating the report
    // makes the next added page A5.
    Engine().GlobalPrinter().StartupPaperCode = 11;  // A5
    TrgReport report;
    TrgPage& page = report.Pages.Add();
    EXPECT_EQ(page.PaperSize, 11);
    EXPECT_EQ(page.PaperWidth, 1480);
    EXPECT_EQ(page.PaperHeight, 2100);
    EXPECT_EQ(page.PaperBin, 0xFFFF);
}

}  // namespace
}  // namespace orvane
