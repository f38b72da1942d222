// Tests of generated object and page names.
#include "engine/core/model/UniqueNames.h"

#include "CleanEngineTest.h"
#include "TestAddInViews.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

using testing::CleanEngineTest;

// Each test builds its report through makeCurrentReport. report_ owns the report, and the engine
// is given only a raw pointer to it.
class UniqueNamesTest : public CleanEngineTest {
protected:
    // A report with the given object names on its first page and the given page names, made
    // the engine's current report.
    void makeCurrentReport(const std::vector<std::string>& objectNames,
                           const std::vector<std::string>& pageNames = {}) {
        report_ = std::make_unique<TrgReport>();
        TrgPage& first = report_->Pages.Add();
        for (const std::string& name : objectNames)
            first.Objects.Add(std::make_unique<TrgMemoView>()).SetName(name);
        for (size_t i = 0; i < pageNames.size(); ++i) {
            if (i > 0) report_->Pages.Add();
            report_->Pages[static_cast<int>(i)].Name = pageNames[i];
        }
        Engine().CurrentReport = report_.get();
    }

    std::unique_ptr<TrgReport> report_;
};

TEST_F(UniqueNamesTest, ObjectGetsItsBaseNameAndTheFirstFreeNumber) {
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    };
    // The expected name is the lowest number from 1 not yet used with the Memo base, compared
    // ignoring case. Names with another base do not count. For example, {"Memo1", "Memo3"} takes
    // 1, so 2 is the first free number and the result is Memo2.
    const std::vector<Case> cases = {
        {{}, "Memo1"},
        {{"Memo1", "Memo3"}, "Memo2"},
        {{"memo1", "MEMO2"}, "Memo3"},  // names compare ignoring case
        {{"Memo2", "Band1"}, "Memo1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.existing));
        makeCurrentReport(c.existing);
        TrgMemoView memo;
        CreateUniqueName(memo);
        EXPECT_EQ(memo.Name(), c.expected);
    }

    // Each base has its own numbers. Band1 is taken, so the band gets Band2 while Memo1 has no
    // effect on it. The add-in gauge starts at Gauge1.
    makeCurrentReport({"Memo1", "Band1"});
    TrgBandView band;
    CreateUniqueName(band);
    EXPECT_EQ(band.Name(), "Band2");
    testing::TestGaugeView gauge;
    CreateUniqueName(gauge);
    EXPECT_EQ(gauge.Name(), "Gauge1");
}

// makeCurrentReport is not called here, so no report names are there to be skipped.
TEST_F(UniqueNamesTest, WithoutCurrentReportTheFirstNumberIsFree) {
    TrgMemoView memo;
    CreateUniqueName(memo);
    EXPECT_EQ(memo.Name(), "Memo1");
}

TEST_F(UniqueNamesTest, NamesTakenElsewhereAreSkippedAndAllTakenLeavesTheNameEmpty) {
    makeCurrentReport({"Edit1"});
    testing::TestEditControl edit;
    // The predicate reports names taken outside the report. Edit1 is taken in the report and Edit2
    // by the predicate, so the result is Edit3.
    CreateUniqueName(edit, [](std::string_view name) { return name == "Edit2"; });
    EXPECT_EQ(edit.Name(), "Edit3");

    testing::TestEditControl crowded;
    int asked = 0;
    // This predicate rejects every candidate, so no number is free and the name is left empty.
    CreateUniqueName(crowded, [&](std::string_view) {
        ++asked;
        return true;
    });
    EXPECT_EQ(crowded.Name(), "");
    EXPECT_EQ(asked, kMaxUniqueNameNumber - 1);  // Edit1 was taken in the report already
}

TEST_F(UniqueNamesTest, PageGetsTheFirstNumberNoPageHasExactly) {
    // Page names are compared exactly, unlike object names, so "page2" does not use up the number
    // 2.
    makeCurrentReport({}, {"Page1", "page2", "Page3"});
    // This page is not added to report_->Pages, so its own name is not among the taken ones.
    TrgPage loaded(9, 0, 0, -1, 0);
    CreateUniquePageName(loaded);
    EXPECT_EQ(loaded.Name, "Page2");  // "page2" differs in case, so "Page2" is free
}

}  // namespace
}  // namespace orvane
