// ExportPreparedTest.cpp: exporting a report's finished pages through a filter: the pages
// picked, the progress window with its total and its Cancel, the events around a PDF export,
// and options set by name.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/ExportOptions.h"
#include "output/TrgPDFExport.h"
#include "output/TrgProgressForm.h"
#include "output/TrgTextExport.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "tests/output/FinishedPages.h"
#include "tests/output/WatchedProgressForm.h"
#include "tests/support/PdfInspection.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using ::testing::HasSubstr;

// Each test exports the same three finished pages, through a text filter that opens no dialog and
// writes no page breaks, into a temporary folder.
class ExportPreparedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        // Three pages, "Page 1" to "Page 3"; the second lies landscape.
        for (int i = 0; i < 3; ++i) {
            // Each pass adds one sheet, so page i exists before AddFinishedText records on it;
            // only i == 1 gets kLandscape.
            AddFinishedPages(report_, 1, i == 1 ? kLandscape : 0);
            AddFinishedText(report_, i, 0, 0, "Page " + std::to_string(i + 1));
        }
        // With ShowDialog off, AskOptions answers 1 without a window, so the exports run
        // unattended.
        text_.ShowDialog = false;
        text_.PageBreaks = false;
    }
    void TearDown() override {
        // SetProgressWindowFactory is a free function, so its factory outlives the test; putting
        // the empty one back keeps WatchedProgressForm out of later tests.
        SetProgressWindowFactory({});
        FinalizeEngine();
    }
    std::string path(const std::string& name) const { return (directory_.path() / name).string(); }

    TemporaryDirectory directory_{"orvane-export-prepared"};
    TrgReport report_;
    TrgTextExport text_;
};

TEST_F(ExportPreparedTest, PicksThePagesInTheOrderGiven) {
    // {2, 0} are zero-based page indices: the third page, then the first, with the second left
    // out.
    ASSERT_TRUE(ExportPrepared(report_, text_, path("picked.txt"), {2, 0}));
    EXPECT_EQ(readFile(path("picked.txt")), "Page 3\r\nPage 1\r\n");
}

TEST_F(ExportPreparedTest, TheProgressWindowCountsThePagesAndCancelLeavesNoFile) {
    std::vector<std::string> lines;
    // WatchedProgressForm gathers the texts the window shows into lines; gui::ensureApplication
    // runs before the window is built.
    SetProgressWindowFactory([&lines]() -> std::unique_ptr<TrgProgressWindow> {
        gui::ensureApplication();
        return std::make_unique<WatchedProgressForm>(lines);
    });
    // The title shows up in the first progress text, "Preparing report - Rows".
    report_.Title = "Rows";
    ASSERT_TRUE(ExportPrepared(report_, text_, path("all.txt")));
    // Page 1 is reported once without the total and then each of the 3 pages is reported with it.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Preparing report - Rows", "Processing page:  1",
                                        "Processing page:  1 from 3", "Processing page:  2 from 3",
                                        "Processing page:  3 from 3"}));
    EXPECT_EQ(readFile(path("all.txt")), "Page 1\r\nPage 2\r\nPage 3\r\n");

    // Cancel pressed while the pages are written: nothing is left, and no event follows.
    bool after = false;
    text_.OnAfterExport = [&after](const std::string&) { after = true; };
    // Button1 of the progress form is its Cancel; the hook clicks it as soon as the window starts.
    gui::ScopedModalStartedHook hook(
        [](QWidget* window) { dynamic_cast<TrgProgressForm*>(window)->Button1->click(); });
    // A cancelled export returns false.
    EXPECT_FALSE(ExportPrepared(report_, text_, path("cancelled.txt")));
    EXPECT_FALSE(std::filesystem::exists(path("cancelled.txt")));
    EXPECT_FALSE(after);
}

TEST_F(ExportPreparedTest, APdfExportDrawsEachPageOnItsOwnPaperAndRaisesTheEvents) {
    TrgPDFExport pdf;
    std::string written;
    // OnBeforeExport may change the target name; the bool it is also given is left untouched here.
    pdf.OnBeforeExport = [this](std::string& fileName, bool&) { fileName = path("renamed.pdf"); };
    pdf.OnAfterExport = [&written](const std::string& fileName) { written = fileName; };
    ASSERT_TRUE(ExportPrepared(report_, pdf, path("asked.pdf")));
    EXPECT_EQ(written, path("renamed.pdf"));
    // The name first asked for is never created; the name set by the event is where the file goes.
    EXPECT_FALSE(std::filesystem::exists(path("asked.pdf")));
    // A4 standing, lying, standing.
    EXPECT_EQ(pdfPageSizes(path("renamed.pdf")),
              (std::vector<PdfPageSize>{{595, 842}, {842, 595}, {595, 842}}));
    const std::string text = pdfText(path("renamed.pdf"));
    EXPECT_THAT(text, HasSubstr("Page 1"));
    EXPECT_THAT(text, HasSubstr("Page 3"));
}

// Option names are matched case by case against the filter's own options, and values are checked
// against each option's kind.
TEST_F(ExportPreparedTest, OptionsAreSetByNameAndCheckedAgainstTheirKind) {
    // "scalex" reaches ScaleX, so names match without regard to case, and a comma decimal is
    // accepted.
    SetExportOption(text_, "scalex", "2,5");
    SetExportOption(text_, "ExportFrames", "yes");
    EXPECT_DOUBLE_EQ(text_.ScaleX, 2.5);
    EXPECT_TRUE(text_.ExportFrames);
    TrgPDFExport pdf;
    SetExportOption(pdf, "Resolution", "300");
    EXPECT_EQ(pdf.Resolution, 300);

    const struct {
        TrgExportFilter* filter;
        const char* name;
        const char* value;
        const char* message;
    } wrong[] = {
        {&text_, "Colour", "red", "no option Colour; this export has ScaleX, ScaleY,"},
        {&text_, "ScaleY", "0", "ScaleY=0: the value must be a number above 0"},
        {&text_, "PageBreaks", "maybe", "the value must be true or false"},
        {&pdf, "Resolution", "2000", "a whole number from 72 to 1200"},
    };
    // Each wrong call must throw std::invalid_argument whose message holds the expected part; a
    // call that returns normally adds a failure.
    for (const auto& c : wrong) {
        try {
            SetExportOption(*c.filter, c.name, c.value);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    // Rejected values leave the options as they were: ScaleY stays at 1 and Resolution stays at
    // the 300 set above.
    EXPECT_DOUBLE_EQ(text_.ScaleY, 1.0);
    EXPECT_EQ(pdf.Resolution, 300);
}

}  // namespace
}  // namespace orvane::testing
