// `orvane upgrade`: a hand-built version-23 report becomes a version-24 file that loads with
// the same design; a template keeps its description and picture; a load that fails or a NEW
// that cannot be written leaves NEW as it was (absent, or with its old bytes).
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/PromptRecorder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/orvane/ToolCommandTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::directoryEntries;
using orvane::testing::readFile;
using orvane::testing::runTool;
using orvane::testing::TemporaryDirectory;
using orvane::testing::ToolResult;
using ::testing::HasSubstr;

// A version-23 report: one A4 page and one text object "Greeting". Version 23 has no page
// name or dialog fields, no end offsets, no StreamMajor/StreamMinor, Restrictions, Tag or
// gaps, and no line or character spacing; its strings are already in the current form.
std::string version23Report() {
    TrgStreamWriter out;
    out.WriteByte(23);
    out.WriteI16(-1);  // KeepPrinter
    out.WriteI16(0);   // TwoPass
    out.WriteString("");
    out.WriteByte(kTagPage);
    out.WriteI32(-1);  // marker: the size code follows
    out.WriteI32(9);   // A4
    out.WriteI32(2100);
    out.WriteI32(2970);
    for (int margin = 0; margin < 4; ++margin) out.WriteI32(36);
    out.WriteByte(0);  // portrait
    out.WriteI16(0);   // PrintToPrevPage
    out.WriteI16(-1);  // UseMargins
    out.WriteI32(1);   // ColumnCount
    out.WriteI32(0);   // ColumnGap
    out.WriteByte(kObjectKindMemo);
    out.WriteByte(0);  // page index
    out.WriteString("Greeting");
    for (const std::int32_t v : {40, 50, 200, 20}) out.WriteI32(v);  // Left Top Width Height
    out.WriteU16(3);                                                 // Flags
    out.WriteU16(15);                                                // FrameTyp: all sides
    out.WriteI32(500);                                               // FrameWidth 0.5
    out.WriteI32(0);                                                 // FrameColor
    out.WriteU16(0);                                                 // FrameStyle
    out.WriteI32(0x1FFFFFFF);                                        // FillColor
    out.WriteI32(0);                                                 // DisplayFormat
    out.WriteString("");                                             // CustomFormat
    out.WriteStringList({"Hello", "[Name]"});
    out.WriteStringList({});  // Script
    out.WriteI16(-1);         // Visible
    out.WriteString("Arial");
    out.WriteI32(12);    // font size
    out.WriteI16(2);     // bold
    out.WriteI32(0xFF);  // red
    out.WriteI32(2);     // centred
    out.WriteI16(204);   // character set
    out.WriteU16(2);     // highlight: bold
    out.WriteI32(0);
    out.WriteI32(0xFFFFFF);
    out.WriteString("");  // HighlightCondition
    return out.TakeBytes();
}

class UpgradeCommand : public ToolCommandTest {
protected:
    UpgradeCommand() : ToolCommandTest("orvane-upgrade") {}

    // Names in the test directory, to find temporary files left behind.
    std::vector<std::string> entries() const { return directoryEntries(directory_.path()); }
};

TEST_F(UpgradeCommand, Version23ReportBecomesAVersion24FileThatLoads) {
    const std::string oldName = write("old.rgf", version23Report());
    const ToolResult result = run({"upgrade", oldName, path("new.rgf")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    EXPECT_THAT(result.standardOutput, HasSubstr("(version 23)"));

    const std::string upgraded = readFile(path("new.rgf"));
    ASSERT_FALSE(upgraded.empty());
    EXPECT_EQ(upgraded[0], 24);

    gui::PromptRecorder prompts;
    TrgReport report;
    ASSERT_TRUE(report.LoadFromFile(path("new.rgf")));
    EXPECT_TRUE(prompts.messageBoxes().empty());
    EXPECT_EQ(Engine().CurrentStreamVersion, 24);
    EXPECT_EQ(report.KeepPrinter, -1);
    ASSERT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Pages[0].Name, "Page1");  // generated when version 23 was read
    EXPECT_EQ(report.Pages[0].PaperHeight, 2970);
    ASSERT_EQ(report.Pages[0].Objects.Count(), 1);
    const auto& memo = dynamic_cast<const TrgMemoView&>(report.Pages[0].Objects[0]);
    EXPECT_EQ(memo.Name(), "Greeting");
    EXPECT_EQ(memo.Memo, (std::vector<std::string>{"Hello", "[Name]"}));
    EXPECT_EQ(memo.Left, 40);
    EXPECT_EQ(memo.FrameWidth, 0.5f);
    EXPECT_EQ(memo.Font.Name, "Arial");
    EXPECT_EQ(memo.Font.Charset, 204);
    EXPECT_EQ(memo.Alignment, 2);
    EXPECT_EQ(memo.StreamMajor, 2);

    // The new file is already current: upgrading it again changes no byte.
    ASSERT_EQ(run({"upgrade", path("new.rgf"), path("again.rgf")}).exitStatus, 0);
    EXPECT_EQ(readFile(path("again.rgf")), upgraded);
}

TEST_F(UpgradeCommand, TemplateKeepsDescriptionAndPicture) {
    TrgReport report;
    report.Pages.Add();
    TrgPictureData bitmap;
    bitmap.Kind = TrgPictureKind::Bitmap;
    bitmap.Bytes.assign(30, 7);
    bitmap.Bytes[0] = 'B';
    bitmap.Bytes[1] = 'M';
    report.SaveTemplate(path("old.rgt"), {"Invoice"}, bitmap);

    const ToolResult result = run({"upgrade", path("old.rgt"), path("new.rgt")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readFile(path("new.rgt")), readFile(path("old.rgt")));
    std::vector<std::string> description;
    TrgPictureData picture;
    report.LoadTemplate(path("new.rgt"), description, picture, false);
    EXPECT_EQ(description, std::vector<std::string>{"Invoice"});
    EXPECT_EQ(picture, bitmap);
}

TEST_F(UpgradeCommand, FailureLeavesNoNewFile) {
    const std::string good = write("good.rgf", version23Report());
    std::string truncated = version23Report();
    truncated.resize(30);  // ends inside the page record
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exitStatus;
        const char* error;
    };
    const Case cases[] = {
        {"damaged",
         {"upgrade", write("cut.rgf", truncated), path("new.rgf")},
         1,
         "Unsupported RGF format"},
        {"future version",
         {"upgrade", write("v25.rgf", "\x19\0\0"), path("new.rgf")},
         1,
         "Unsupported RGF format"},
        {"missing", {"upgrade", path("missing.rgf"), path("new.rgf")}, 1, "no such file"},
        {"prepared report",
         {"upgrade", write("p.rgp", "\x18"), path("new.rgf")},
         1,
         "cannot be read"},
        {"no directory", {"upgrade", good, path("nowhere/new.rgf")}, 1, "Cannot write file"},
        {"one name", {"upgrade", good}, 2, "upgrade takes OLD and NEW"},
    };
    const std::vector<std::string> before = entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_THAT(result.standardError, HasSubstr(c.error));
        EXPECT_EQ(entries(), before);  // no NEW, no temporary file
    }

    // An existing NEW keeps its bytes when the load fails.
    const std::string existing = write("existing.rgf", "previous bytes");
    EXPECT_EQ(run({"upgrade", path("cut.rgf"), existing}).exitStatus, 1);
    EXPECT_EQ(readFile(existing), "previous bytes");
}

}  // namespace
}  // namespace orvane::tool::testing
