// Tests of the report: a new report's settings, its events as the evaluator raises them,
// clearing, finding objects across pages, printer selection and opening the designer.
#include "engine/core/model/TrgReport.h"

#include "CleanEngineTest.h"
#include "TestPrinterDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgEmbeddedPreview.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "platform/gui/PromptRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using testing::TestPrinterDevice;

using TrgReportTest = CleanEngineTest;

// addMemo adds a memo view to the page, names it, and returns a reference to the view as stored in
// the page. Tests use that address to check which object FindObject returns.
TrgView& addMemo(TrgPage& page, const std::string& name) {
    TrgView& view = page.Objects.Add(std::make_unique<TrgMemoView>());
    view.SetName(name);
    return view;
}

TEST_F(TrgReportTest, NewReportHasTheDefaultSettings) {
    TrgReport report;
    EXPECT_EQ(report.Pages.Count(), 0);
    EXPECT_EQ(report.FileName, "Untitled");
    EXPECT_EQ(report.PrinterName, "");
    EXPECT_EQ(report.KeepPrinter, 0);
    EXPECT_EQ(report.TwoPass, 0);
    EXPECT_FALSE(report.CanRebuild);

    // These are the preview and printing defaults a new report carries before any file is loaded.
    EXPECT_EQ(report.DefaultCopies, 1);
    EXPECT_TRUE(report.DefaultCollate);
    EXPECT_FALSE(report.GrayedButtons);
    EXPECT_EQ(report.InitialZoom, TrgPreviewZoom::pzDefault);
    EXPECT_FALSE(report.MDIPreview);
    EXPECT_TRUE(report.ModalPreview);
    EXPECT_TRUE(report.ModifyPrepared);
    EXPECT_TRUE(report.PrintIfEmpty);
    EXPECT_EQ(report.ReportType, TrgReportType::rtSimple);
    EXPECT_TRUE(report.ShowPrintDialog);
    EXPECT_TRUE(report.ShowProgress);
    EXPECT_FALSE(report.StoreInDFM);
    EXPECT_EQ(report.Title, "");
    EXPECT_FALSE(report.OnBeginDoc);
    EXPECT_FALSE(report.OnGetValue);
    EXPECT_FALSE(report.OnCustomizeObject);

    // Every preview button but page set-up: bits 0-6.
    EXPECT_EQ(report.PreviewButtons.Bits(), 0x7Fu);
    EXPECT_TRUE(report.PreviewButtons.Contains(TrgPreviewButton::pbExit));
    EXPECT_FALSE(report.PreviewButtons.Contains(TrgPreviewButton::pbPageSetup));
}

// pbZoom is bit 0 and pbPageSetup is bit 7, giving 0x81. Removing Zoom and adding Find leaves
// 0x90, which puts Find at bit 4.
TEST(TrgPreviewButtonsTest, SetOperations) {
    TrgPreviewButtons buttons{TrgPreviewButton::pbZoom, TrgPreviewButton::pbPageSetup};
    EXPECT_EQ(buttons.Bits(), 0x81u);
    buttons.Exclude(TrgPreviewButton::pbZoom).Include(TrgPreviewButton::pbFind);
    EXPECT_EQ(buttons, TrgPreviewButtons::FromBits(0x90));
    // FromBits drops bits above the eight buttons: 0x1FF becomes 0xFF.
    EXPECT_EQ(TrgPreviewButtons::FromBits(0x1FF).Bits(), 0xFFu);
}

// The embedded preview a report names, whichever of the two goes first.
TEST_F(TrgReportTest, PreviewReferenceIsClearedWhenThePreviewIsDestroyed) {
    // Connect is stubbed so the preview can be created without any display.
    struct Embedded final : TrgEmbeddedPreview {
        void Connect(TrgReport&) override {}
    };
    // The first half destroys the preview while the report lives on, and the report's reference
    // must drop to null.
    TrgReport report;
    {
        Embedded preview;
        report.SetPreview(&preview);
        EXPECT_EQ(report.Preview(), &preview);
    }
    EXPECT_EQ(report.Preview(), nullptr);

    Embedded preview;
    {
        TrgReport shortLived;
        shortLived.SetPreview(&preview);
    }  // the preview forgets the report: destroying it later touches nothing freed
    // The preview must have dropped its link to the report destroyed above. Otherwise re-linking
    // it here, or destroying it later, would touch freed memory.
    report.SetPreview(&preview);
    report.SetPreview(nullptr);
    EXPECT_EQ(report.Preview(), nullptr);
}

// The evaluator, answering through the report as a build connects them, raises OnGetValue for
// every name and OnUserFunction for a function nothing else knows, and computes with what the
// handlers answer; a name the handler leaves Empty goes on to the global variables.
TEST_F(TrgReportTest, TheEvaluatorRaisesTheReportsEventsAndUsesTheirAnswers) {
    // The parser is wired to the report by hand here, which is the link a build would set up.
    TrgReport report;
    Engine().CurrentReport = &report;
    Engine().GlobalVariables().SetVariable("Qty", Value::integer(3));
    TrgParser& parser = Engine().GlobalParser();
    parser.OnValue = [&report](const std::string& name, Value& value) {
        report.LookupValue(name, value);
    };
    parser.OnFunction = [&report](const std::string& name, const Value& p1, const Value& p2,
                                  const Value& p3,
                                  Value& val) { report.CallFunction(name, p1, p2, p3, val); };

    std::vector<std::string> events;
    // The handler sees names upper-cased and starting out Empty. It answers only for PRICE, so QTY
    // falls through to the global variable 3.
    report.OnGetValue = [&](const std::string& name, Value& value) {
        events.push_back("GetValue " + name + " " + value.debugString());
        if (name == "PRICE") value = Value::integer(20);
    };
    // Function parameters arrive as unevaluated source text: "Price" and " 'vip'" with its leading
    // space. The result starts as String "0".
    report.OnUserFunction = [&](const std::string& name, const Value& p1, const Value& p2,
                                const Value&, Value& val) {
        events.push_back("UserFunction " + name + "(" + p1.debugString() + ", " + p2.debugString() +
                         ") " + val.debugString());
        if (name == "DISCOUNT") val = Value::integer(5);
    };

    // PRICE is 20 from the handler, QTY is 3 from the global variable and DISCOUNT is 5 from the
    // handler, so 20 × 3 − 5 = 55.
    EXPECT_EQ(parser.Calc("Price * Qty - Discount(Price, 'vip')"), Value::integer(55));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "GetValue PRICE " + Value().debugString(),
                          "GetValue QTY " + Value().debugString(),
                          "UserFunction DISCOUNT(String \"Price\", String \" 'vip'\") String \"0\"",
                      }));
}

TEST_F(TrgReportTest, ClearReportFreesPagesResetsTwoPassAndKeepsTheRest) {
    TrgReport report;
    addMemo(report.Pages.Add(), "Memo1");
    report.Pages.Add();
    report.FileName = "/tmp/sales.rgf";
    report.PrinterName = "Office";
    report.KeepPrinter = -1;
    report.TwoPass = -1;
    report.Title = "Sales";

    // ClearReport removes both pages and resets TwoPass to 0. FileName, PrinterName, KeepPrinter
    // and Title keep the values set above.
    report.ClearReport();
    EXPECT_EQ(report.Pages.Count(), 0);
    EXPECT_EQ(report.TwoPass, 0);
    EXPECT_EQ(report.FileName, "/tmp/sales.rgf");
    EXPECT_EQ(report.PrinterName, "Office");
    EXPECT_EQ(report.KeepPrinter, -1);
    EXPECT_EQ(report.Title, "Sales");
    EXPECT_EQ(report.FindObject("Memo1"), nullptr);
}

// The first page holds Title and Memo1, and the second holds Total and MEMO1. The name Memo1
// therefore exists on both pages under different case.
TEST_F(TrgReportTest, FindObjectIgnoresCaseAndTheEarlierPageWins) {
    TrgReport report;
    TrgPage& first = report.Pages.Add();
    TrgPage& second = report.Pages.Add();
    addMemo(first, "Title");
    TrgView& onSecond = addMemo(second, "Total");
    TrgView& onFirst = addMemo(first, "Memo1");
    addMemo(second, "MEMO1");

    // Pages are searched in order, so the match on the first page wins over MEMO1 on the second
    // page.
    EXPECT_EQ(report.FindObject("memo1"), &onFirst);
    EXPECT_EQ(report.FindObject("TOTAL"), &onSecond);
    EXPECT_EQ(report.FindObject("Missing"), nullptr);

    report.Pages.Move(1, 0);
    // After the move, the former second page is searched first. Its MEMO1, at object index 1, is
    // now the match.
    EXPECT_EQ(report.FindObject("memo1"), &second.Objects[1]);
}

// With no designer registered, Design still makes this the current report and adds one A4 page to
// an empty report, then returns 2.
TEST_F(TrgReportTest, DesignWithoutDesignerAddsAPageAndReturnsCancel) {
    Engine().ApplicationHelpFile = "host.hlp";
    TrgReport report;
    EXPECT_EQ(report.Design(), 2);
    EXPECT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Pages[0].PaperSize, 9);
    EXPECT_EQ(Engine().CurrentReport, &report);
    EXPECT_EQ(Engine().ApplicationHelpFile, "host.hlp");

    EXPECT_EQ(report.Design(), 2);
    EXPECT_EQ(report.Pages.Count(), 1);  // a report with pages gets no more
}

TEST_F(TrgReportTest, DesignRunsTheRegisteredDesignerOnTheCurrentReport) {
    Engine().ApplicationHelpFile = "host.hlp";
    TrgReport report;
    std::string helpFileSeen;
    TrgReport* currentSeen = nullptr;
    int pagesSeen = -1;
    Engine().RegisterDesigner([&](TrgReport& designed, TrgDesignMode) {
        helpFileSeen = Engine().ApplicationHelpFile;
        currentSeen = Engine().CurrentReport;
        pagesSeen = designed.Pages.Count();
        return 1;
    });

    EXPECT_EQ(report.Design(), 1);
    // While the designer runs, the engine's help file is switched to "RGuser.hlp". It is restored
    // to the host's file afterwards.
    EXPECT_EQ(helpFileSeen, "RGuser.hlp");
    EXPECT_EQ(currentSeen, &report);
    EXPECT_EQ(pagesSeen, 1);
    EXPECT_EQ(Engine().ApplicationHelpFile, "host.hlp");

    Engine().RegisterDesigner(
        [](TrgReport&, TrgDesignMode) -> int { throw std::runtime_error("no display"); });
    // The help file is restored even when the designer throws.
    EXPECT_THROW(report.Design(), std::runtime_error);
    EXPECT_EQ(Engine().ApplicationHelpFile, "host.hlp");

    // Registering an empty function removes the designer, so Design falls back to the no-designer
    // path and returns 2.
    Engine().RegisterDesigner({});
    EXPECT_FALSE(Engine().HasDesigner());
    EXPECT_EQ(report.Design(), 2);
}

// The report's PrinterName is applied on Design unless KeepPrinter is set; KeepPrinter is tested
// as −1 here.
TEST_F(TrgReportTest, DesignSelectsTheReportsPrinterUnlessKeepPrinterIsSet) {
    TestPrinterDevice device({"Office", "Plotter"});
    TrgPrinter& printer = Engine().GlobalPrinter();
    printer.AttachPrinter(&device);
    ASSERT_EQ(printer.CurrentPrinter, 0);

    TrgReport kept;
    kept.PrinterName = "Plotter";
    kept.KeepPrinter = -1;
    // KeepPrinter is set, so Design leaves printer 0 selected even though "Plotter" is installed.
    kept.Design();
    EXPECT_EQ(printer.CurrentPrinter, 0);
    EXPECT_EQ(kept.PrinterName, "Plotter");

    TrgReport selecting;
    selecting.PrinterName = "Plotter";
    selecting.Design();
    EXPECT_EQ(printer.CurrentPrinter, 1);

    selecting.SetPrinterName("Gone");  // not installed: the selection stays, the name is kept
    EXPECT_EQ(printer.CurrentPrinter, 1);
    EXPECT_EQ(selecting.PrinterName, "Gone");
    printer.AttachPrinter(nullptr);
}

TEST_F(TrgReportTest, ChangePrinterReappliesEveryPagesFormat) {
    TestPrinterDevice device({"Office"});
    TrgPrinter& printer = Engine().GlobalPrinter();
    printer.AttachPrinter(&device);
    // The test starts on the virtual printer so that the change to device printer 0 can be seen in
    // the page metrics.
    printer.SelectPrinter(printer.VirtualPrinter);

    TrgReport report;
    TrgPage& page = report.Pages.Add();
    // The page gets a custom size of 1000 × 1500 tenths in the default bin, in portrait.
    page.ChangePaper(256, 1000, 1500, -1, 0);
    ASSERT_EQ(page.Metrics.DevSheetWidth, 0);  // the virtual printer has no device pixels

    // The change reapplies the page's custom format on "Office" and stores that printer's name in
    // the report.
    EXPECT_TRUE(report.ChangePrinter(printer.VirtualPrinter, 0));
    EXPECT_EQ(report.PrinterName, "Office");
    EXPECT_EQ(page.PaperSize, 256);
    EXPECT_EQ(page.PaperWidth, 1000);
    EXPECT_EQ(page.Metrics.DevSheetWidth, 1000);  // now measured on the device

    gui::PromptRecorder prompts;
    // Printer 7 does not exist. The error box is shown, printer 0 is selected again and the report
    // keeps "Office".
    EXPECT_FALSE(report.ChangePrinter(0, 7));  // no printer 7: back to printer 0
    ASSERT_EQ(prompts.messageBoxes().size(), 1u);
    EXPECT_EQ(prompts.messageBoxes()[0].text, "Printer selected is not valid");
    EXPECT_EQ(report.PrinterName, "Office");
    EXPECT_EQ(printer.CurrentPrinter, 0);
    printer.AttachPrinter(nullptr);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

using TrgReportOutputTest = testing::CleanEngineTest;

// Until reports can be built and printed, each step says so instead of pretending.
TEST_F(TrgReportOutputTest, OperationsTheEngineCannotDoYetFailOpenly) {
    // PromptRecorder captures any message box, so the checks can show that these failures stay
    // silent.
    TrgReport report;
    report.Pages.Add();
    gui::PromptRecorder user;

    // A missing file returns false and leaves the file name and pages untouched, without telling
    // the user.
    EXPECT_FALSE(report.LoadFromFile("/nonexistent/a.rgf"));
    EXPECT_EQ(report.FileName, "Untitled");
    EXPECT_EQ(report.Pages.Count(), 1);
    EXPECT_TRUE(user.messageBoxes().empty());

    // An empty file is an empty report form stream: nothing to read, nothing to tell.
    char pattern[] = "/tmp/orvane-report-XXXXXX";
    // mkstemp replaces the XXXXXX in place, so pattern then holds the real path of the empty file
    // it created.
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    // Loading the empty file succeeds and records its name. The existing page is kept because
    // nothing was read to replace it.
    EXPECT_TRUE(report.LoadFromFile(pattern));
    EXPECT_EQ(report.FileName, pattern);
    EXPECT_EQ(report.Pages.Count(), 1);
    EXPECT_TRUE(user.messageBoxes().empty());
    std::remove(pattern);

    // Preparing, showing and printing each throw EngineError rather than doing nothing quietly.
    EXPECT_THROW(report.Prepare(), EngineError);  // no preparer installed here
    EXPECT_THROW(report.ShowPrepared(), EngineError);
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_THROW(report.PrintPrepared("", 1, true, TrgPageParity::PrintAll), EngineError);
}

}  // namespace
}  // namespace orvane
