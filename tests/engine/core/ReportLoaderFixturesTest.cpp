// Regression tests from fuzzing the report loader: every input in
// tests/fixtures/report-loader/ once crashed, hung or exhausted the loader, and must now load
// (or fail with the loader's one message) and save again promptly. Plus the naming that made
// old files with many unnamed objects or pages hang: the names stay those of the general rule.
#include "CleanEngineTest.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/UniqueNames.h"  // kMaxUniqueNameNumber
#include "engine/expr/EngineErrors.h"
#include "platform/gui/PromptRecorder.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace orvane {
namespace {

using testing::CleanEngineTest;
using ReportLoaderFixturesTest = CleanEngineTest;

TEST_F(ReportLoaderFixturesTest, EveryFuzzerFindingLoadsAndSavesPromptly) {
    // Each once took minutes; a generous bound for a loaded, sanitized build.
    const auto timeLimit = std::chrono::seconds(20);
    testing::replayFixtureFiles("report-loader", timeLimit, [](const std::string& bytes) {
        gui::PromptRecorder prompts;
        TrgReport report;
        TrgStreamReader stream(bytes);
        report.LoadFromStream(stream);
        EXPECT_LE(prompts.messageBoxes().size(), 1u);
        TrgStreamWriter saved;
        try {
            report.SaveToStream(saved);
        } catch (const EngineError&) {
            // A design that cannot be stored is refused openly: a defined outcome.
        }
    });
}

// A version-22 stream with one page and `count` line objects (no names stored).
std::string unnamedObjects(int count, std::uint8_t firstKind) {
    TrgStreamWriter out;
    out.WriteByte(22);
    out.WriteI16(0);
    out.WriteI16(0);
    out.WriteBytes(std::string("\x01\0", 2));  // printer name, old form
    out.WriteByte(kTagPage);
    out.WriteI32(9);  // no marker: the size code
    out.WriteI32(2100);
    out.WriteI32(2970);
    for (int i = 0; i < 4; ++i) out.WriteI32(0);
    out.WriteByte(0);
    out.WriteBytes(std::string(6, '\0'));
    out.WriteI16(0);
    out.WriteI16(-1);
    out.WriteI32(1);
    out.WriteI32(0);
    for (int i = 0; i < count; ++i) {
        out.WriteByte(i == 0 ? firstKind : kObjectKindLine);
        out.WriteByte(0);
        for (const std::int32_t v : {1, 2, 3, 4}) out.WriteI32(v);
        out.WriteU16(0);                                                   // Flags
        out.WriteU16(0);                                                   // FrameTyp
        out.WriteI32(1);                                                   // FrameWidth
        out.WriteI32(0);                                                   // FrameColor
        out.WriteU16(0);                                                   // FrameStyle
        out.WriteI32(0);                                                   // FillColor
        out.WriteI32(0);                                                   // DisplayFormat
        out.WriteByte(0);                                                  // CustomFormat, old form
        out.WriteByte(0);                                                  // Memo, old form
        if (i == 0 && firstKind == kObjectKindSubReport) out.WriteI32(0);  // SubPageIndex
    }
    return out.TakeBytes();
}

TEST_F(ReportLoaderFixturesTest, GeneratedNamesFollowTheGeneralRuleUpToItsLastNumber) {
    // 10001 unnamed lines after a sub-report: "SubReport1", then "Line1" ... "Line10000", and
    // the last line keeps its empty name because every number is taken.
    const std::string bytes = unnamedObjects(kMaxUniqueNameNumber + 2, kObjectKindSubReport);
    gui::PromptRecorder prompts;
    TrgReport report;
    TrgStreamReader stream(bytes);
    report.LoadFromStream(stream);
    EXPECT_TRUE(prompts.messageBoxes().empty());
    ASSERT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Pages[0].Name, "Page1");
    const TrgViewList& objects = report.Pages[0].Objects;
    ASSERT_EQ(objects.Count(), kMaxUniqueNameNumber + 2);
    EXPECT_EQ(objects[0].Name(), "SubReport1");
    EXPECT_EQ(objects[1].Name(), "Line1");
    EXPECT_EQ(objects[2].Name(), "Line2");
    EXPECT_EQ(objects[kMaxUniqueNameNumber].Name(), "Line10000");
    EXPECT_EQ(objects[kMaxUniqueNameNumber + 1].Name(), "");
}

}  // namespace
}  // namespace orvane
