// Tests of the engine context: its life, its fresh state, and the pointers it holds to reports,
// pages and objects being cleared when those go away.
#include "engine/core/EngineContext.h"

#include "CleanEngineTest.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvane {
namespace {

using testing::CleanEngineTest;

using EngineContextTest = CleanEngineTest;

TEST_F(EngineContextTest, FreshContextHasItsStartingState) {
    EngineContext& engine = Engine();
    EXPECT_EQ(engine.CurrentReport, nullptr);
    EXPECT_EQ(engine.MasterReport, nullptr);
    EXPECT_EQ(engine.CurrentPage, nullptr);
    EXPECT_EQ(engine.CurrentBand, nullptr);
    EXPECT_EQ(engine.CurrentView, nullptr);
    EXPECT_EQ(engine.PageNo, 0);
    EXPECT_EQ(engine.TotalPages, 0);
    EXPECT_TRUE(engine.CurrentValue.isEmpty());
    EXPECT_FALSE(engine.ErrorOccurred);
    EXPECT_EQ(engine.ErrorMessage, "");
    // Both name tables start sorted.
    EXPECT_TRUE(engine.GlobalVariables().Sorted());
    EXPECT_TRUE(engine.GlobalConstants().Sorted());
    EXPECT_EQ(engine.AddInObjects().Count(), 0);
    EXPECT_FALSE(engine.HasDesigner());
    EXPECT_EQ(engine.LastObjectId(), 0);
    EXPECT_TRUE(engine.GlobalPrinter().IsVirtualPrinterSelected());
    EXPECT_EQ(engine.GlobalPrinter().SheetCode, 9);
}

TEST_F(EngineContextTest, FinalizeDropsStateAndEngineStartsAgainOnFirstUse) {
    Engine().GlobalVariables().SetVariable("Total", Value::integer(5));
    Engine().NextObjectId();
    Engine().ErrorOccurred = true;

    // FinalizeEngine destroys the context; EngineIsRunning reports that without creating a new
    // one.
    FinalizeEngine();
    EXPECT_FALSE(EngineIsRunning());
    FinalizeEngine();  // twice is harmless, as an unload after a failed load would do

    // The first Engine() call after finalising builds a new context, with no variables, the id
    // counter at 0 and the error flag cleared.
    EngineContext& fresh = Engine();
    EXPECT_TRUE(EngineIsRunning());
    EXPECT_EQ(fresh.GlobalVariables().Count(), 0);
    EXPECT_EQ(fresh.LastObjectId(), 0);
    EXPECT_FALSE(fresh.ErrorOccurred);

    // InitializeEngine on a running engine keeps the same object, so the address is unchanged.
    InitializeEngine();  // a second initialisation keeps the running context
    EXPECT_EQ(&Engine(), &fresh);
}

TEST_F(EngineContextTest, ObjectIdsOnlyGrow) {
    // After a fresh context the first id is 1. LastObjectId reads the last id given out without
    // advancing the counter.
    EXPECT_EQ(Engine().NextObjectId(), 1);
    EXPECT_EQ(Engine().NextObjectId(), 2);
    EXPECT_EQ(Engine().LastObjectId(), 2);
}

TEST_F(EngineContextTest, DestroyedReportPageAndObjectClearTheCurrentPointers) {
    auto report = std::make_unique<TrgReport>();
    TrgPage& page = report->Pages.Add();
    TrgView& view = page.Objects.Add(std::make_unique<TrgMemoView>());
    EngineContext& engine = Engine();
    engine.CurrentReport = engine.MasterReport = report.get();
    engine.CurrentPage = &page;
    engine.CurrentView = &view;

    // Deleting the current object clears only CurrentView; the page it sat on is still current.
    page.Delete(0);
    EXPECT_EQ(engine.CurrentView, nullptr);
    EXPECT_EQ(engine.CurrentPage, &page);

    // Deleting the page clears CurrentPage but leaves the report that owned it current.
    report->Pages.Delete(0);
    EXPECT_EQ(engine.CurrentPage, nullptr);
    EXPECT_EQ(engine.CurrentReport, report.get());

    // Both pointers held this report, so its destruction clears both.
    report.reset();
    EXPECT_EQ(engine.CurrentReport, nullptr);
    EXPECT_EQ(engine.MasterReport, nullptr);
}

TEST_F(EngineContextTest, ObjectsOutliveTheContextSafely) {
    auto report = std::make_unique<TrgReport>();
    report->Pages.Add().Objects.Add(std::make_unique<TrgMemoView>());
    Engine().CurrentReport = report.get();

    // The report is destroyed after the context. Its cleanup must check EngineIsRunning rather
    // than call Engine(), which would start a new context.
    FinalizeEngine();
    report.reset();  // must neither touch the destroyed context nor create a new one
    EXPECT_FALSE(EngineIsRunning());
}

TEST_F(EngineContextTest, ReportThatIsNotCurrentLeavesOtherPointersAlone) {
    TrgReport current;
    Engine().CurrentReport = &current;
    { TrgReport other; }
    EXPECT_EQ(Engine().CurrentReport, &current);
}

}  // namespace
}  // namespace orvane
