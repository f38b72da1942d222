// PreparationTest.cpp: TrgReport::Prepare from end to end: two passes and TOTALPAGES, the
// progress lines and Cancel in each pass, a report repeated per record of its dataset,
// composite reports continuing on the previous report's sheet, the error report, and the
// design as it was afterwards.
#include "engine/build/TrgProgressWindow.h"
#include "engine/core/model/TrgCompositeReport.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/MessageBox.h"
#include "tests/engine/build/BuildFixture.h"

#include <gmock/gmock.h>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the progress window was told; it presses Cancel when told line number `cancelAtLine`.
struct ProgressLog {
    // One caption per Run call, so a second entry would mean a second progress window was opened.
    std::vector<std::string> captions;
    // The line given to Run comes first, then each SetLine text in order. cancelAtLine is compared
    // against this count, which starts at 1.
    std::vector<std::string> lines;
    // -1 never equals a size, since the list holds at least Run's line before SetLine checks it,
    // so the default never cancels.
    int cancelAtLine = -1;
};

// Runs the work inline inside Run and records what it is told. Cancelling means calling the
// engine's cancel callback and making Run return false.
class RecordingProgressWindow : public TrgProgressWindow {
public:
    ProgressLog& log;
    explicit RecordingProgressWindow(ProgressLog& log) : log(log) {}

    // ok_ is reset on each call, so one cancelled run does not mark the next as failed. The result
    // is false if SetLine pressed Cancel or Close(false) was called during work.
    bool Run(const std::string& caption, const std::string& line, const std::function<void()>& work,
             const std::function<void()>& cancel) override {
        log.captions.push_back(caption);
        log.lines.push_back(line);
        // The callback is stored before work() runs because SetLine, called from inside the work,
        // is what invokes it.
        cancel_ = cancel;
        ok_ = true;
        work();
        return ok_;
    }
    void SetLine(const std::string& text) override {
        log.lines.push_back(text);
        if (static_cast<int>(log.lines.size()) == log.cancelAtLine) {
            cancel_();
            ok_ = false;
        }
    }
    void SetSecondLine(const std::string&) override {}
    // Close can only lower the result; a Close(true) after a cancel still leaves Run returning
    // false.
    void Close(bool ok) override { ok_ = ok_ && ok; }
    void ProcessMessages() override {}

private:
    std::function<void()> cancel_;
    bool ok_ = true;
};

// Installs the recording window factory after the base setup. TearDown removes it before the base
// teardown, so no later window holds a reference to this fixture's progress_.
class PreparationTest : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        SetProgressWindowFactory(
            [this] { return std::make_unique<RecordingProgressWindow>(progress_); });
    }
    void TearDown() override {
        SetProgressWindowFactory({});
        BuildFixture::TearDown();
    }
    // Every window the factory makes writes into this one log by reference.
    ProgressLog progress_;
};

TEST_F(PreparationTest, TwoPassesKnowTheTotalAndSayWhichPassRuns) {
    compose("two-pass.json");
    EXPECT_TRUE(report_->Prepare());
    const auto sheets = finishedSheets(*report_);
    // At least two sheets are required so that "of N" and the total in the last progress line
    // differ from a single-page count.
    ASSERT_GE(sheets.size(), 2u);
    for (std::size_t s = 0; s < sheets.size(); ++s)
        EXPECT_EQ(sheets[s].back().text,
                  "Page " + std::to_string(s + 1) + " of " + std::to_string(sheets.size()));
    // One window for both passes: the first pass's line, then the final pass's with its total.
    EXPECT_THAT(progress_.captions, ElementsAre("Preparing report"));
    ASSERT_FALSE(progress_.lines.empty());
    // Run's line comes from the first pass and numbers its first page; the text has two spaces
    // after the colon.
    EXPECT_EQ(progress_.lines.front(), "Performing 1st pass:  1");
    const std::string total = " from " + std::to_string(sheets.size());
    // The final pass's last line names the last page and the total taken from the first pass, e.g.
    // "Processing page:  3 from 3" for three sheets.
    EXPECT_EQ(progress_.lines.back(), "Processing page:  " + std::to_string(sheets.size()) + total);
    // After Prepare the report is expected to be out of its final pass, with TwoPass reading -1.
    EXPECT_FALSE(report_->FinalPass);
    EXPECT_EQ(report_->TwoPass, -1);
}

TEST_F(PreparationTest, CancelInEitherPassIsACancel) {
    compose("two-pass.json");
    progress_.cancelAtLine = 3;  // in the first pass
    EXPECT_FALSE(report_->Prepare());
    // A cancelled build leaves no finished pages.
    EXPECT_EQ(report_->EMFPages.Count(), 0);

    report_->TwoPass = 0;
    // The log must be replaced, not just re-armed. The old lines would already be past 3, and the
    // equality test in SetLine would never match again.
    progress_ = ProgressLog{};
    progress_.cancelAtLine = 3;
    EXPECT_FALSE(report_->Prepare());
    EXPECT_FALSE(report_->FinalPass);
}

TEST_F(PreparationTest, AMultipleReportIsBuiltOncePerRecordOfItsDataset) {
    RecordSource& customers = addSource("Customers", [] {
        return std::vector<Row>{
            {{"Customer", "Ann"}}, {{"Customer", "Bob"}}, {{"Customer", "Cid"}}};
    });
    compose("repeated.json");
    // The report repeats once per record of Customers: three records give three sheets.
    report_->SetDataset(&customers);
    report_->ReportType = TrgReportType::rtMultiple;
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 3u);
    // LINE# starts again at 1 in each repetition, and the title sees its own record's Customer.
    EXPECT_THAT(textsOf(sheets[0]), ElementsAre("Title Ann", "Row 1", "Row 2"));
    EXPECT_THAT(textsOf(sheets[1]), ElementsAre("Title Bob", "Row 1", "Row 2"));
    EXPECT_THAT(textsOf(sheets[2]), ElementsAre("Title Cid", "Row 1", "Row 2"));
    // The design is as it was: objects at their page positions, no final pass.
    EXPECT_EQ(report_->Pages[0].FindObject("RowText")->Top, 42);
    EXPECT_FALSE(report_->FinalPass);
}

TEST_F(PreparationTest, ComposedReportsContinueOnTheSheetBeforeOnlyWhenItsPaperAgrees) {
    // Each call composes a new report from the fixtures directory, owned by the returned pointer.
    // The composite only borrows it through raw pointers.
    const auto composed = [](const std::string& name) {
        auto report = std::make_unique<TrgReport>();
        tool::composeReportFile(std::string(ORVANE_FIXTURES_DIR) + "/reports/" + name, *report);
        return report;
    };
    const auto first = composed("chained-first.json");
    const auto second = composed("chained-second.json");
    const auto landscape = composed("chained-landscape.json");

    TrgCompositeReport composite;
    // The two reports have matching paper, so the second continues on the first report's sheet.
    composite.Reports = {first.get(), second.get()};
    EXPECT_TRUE(composite.Prepare());
    auto sheets = finishedSheets(composite);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(textsOf(sheets[0]), ElementsAre("First 1", "First 2", "Second 1", "Second 2"));
    // The second report's first row starts 20 below the first report's last row, directly after
    // it.
    EXPECT_EQ(sheets[0][2].top, sheets[0][1].top + 20);

    // The landscape report's paper differs, so it starts a sheet of its own.
    composite.Reports = {first.get(), landscape.get()};
    EXPECT_TRUE(composite.Prepare());
    sheets = finishedSheets(composite);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(textsOf(sheets[1]), ElementsAre("Wide"));
    EXPECT_EQ(composite.EMFPages[1].Orientation, kLandscape);
}

TEST_F(PreparationTest, AScriptErrorNamesReportAndObjectOnceAndFailsWithNoPages) {
    compose("script-error.json");
    report_->Name = "Invoice";
    std::vector<gui::MessageBoxRequest> shown;
    // The handler replaces the real message box for its scope, keeps each request and answers OK.
    gui::ScopedMessageBoxHandler answer([&shown](const gui::MessageBoxRequest& request) {
        shown.push_back(request);
        return gui::IDOK;
    });
    EXPECT_FALSE(report_->Prepare());
    EXPECT_EQ(report_->EMFPages.Count(), 0);
    // The error is reported once, though the failing expression may be reached more than once.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error");
    // The message separates its parts with "\r" and names the expression, the report and the
    // object, in that order.
    EXPECT_THAT(shown[0].text,
                ::testing::StartsWith("An error occured during calculating\rAmount [LINE#]\r\r"
                                      "Report: Invoice\rObject: Broken\r\r"));
    EXPECT_THAT(shown[0].text, HasSubstr("NOSUCHVALUE"));
    EXPECT_EQ(shown[0].icon, gui::MessageIcon::Error);
}

TEST_F(PreparationTest, DialogPagesAskFirstAndACancelBuildsNothing) {
    compose("dialog-first.json");
    std::vector<std::string> asked;
    bool answer = false;
    // The runner records which dialog page was asked, and its answer decides whether the build
    // goes on.
    SetDialogPageRunner([&](TrgPage& page) {
        asked.push_back(page.Name);
        return answer;
    });
    // A refused dialog ends Prepare with failure and no pages.
    EXPECT_FALSE(report_->Prepare());
    EXPECT_EQ(report_->EMFPages.Count(), 0);
    answer = true;
    EXPECT_TRUE(report_->Prepare());
    EXPECT_THAT(textsOf(finishedSheets(*report_).at(0)), ElementsAre("Built"));
    // The page is asked once per Prepare, so it is asked twice across the refused and the accepted
    // build.
    EXPECT_THAT(asked, ElementsAre("Ask", "Ask"));
    SetDialogPageRunner({});
    // Without dialog windows, a dialog page with nothing to show does not stop the build.
    EXPECT_TRUE(report_->Prepare());
}

}  // namespace
}  // namespace orvane::testing
