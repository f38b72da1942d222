// CheckBoxViewTest.cpp: the check box's value worked out while printing, its mark on pixels
// printed and in the designer, its exported text, the stored form of old files, and its names.
#include "addins/shapes/ShapeObjects.h"
#include "addins/shapes/TrgCheckBoxView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgExportSink.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgVariables.h"
#include "output/TrgTextExport.h"
#include "tests/addins/shapes/ShapeCanvas.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace orvane::testing {
namespace {

// Each test starts from a freshly reset engine with the shape objects registered, and TearDown
// undoes the two steps in reverse order. The shared box covers 20..60 on both axes with a red mark
// colour, so a red pixel can only come from the check mark.
class CheckBoxViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterShapeObjects();
        // The frame sits on x or y of 20 and 60, and markPixels scans only 22..57, two pixels
        // inside each edge, so frame pixels are never counted as mark pixels.
        view_.Left = 20;
        view_.Top = 20;
        view_.Width = 40;
        view_.Height = 40;
        view_.CheckColor = kRed;
    }
    void TearDown() override {
        UnregisterShapeObjects();
        FinalizeEngine();
    }

    // Pixels of the mark's colour inside the box.
    static int markPixels(const QImage& image) {
        int count = 0;
        for (int y = 22; y < 58; ++y)
            for (int x = 22; x < 58; ++x) count += pixel(image, x, y) == kRed ? 1 : 0;
        return count;
    }

    TrgCheckBoxView view_;
};

// Only the left edge varies, so boxes placed with this helper sit side by side in one row at the
// top of the page.
void place(TrgView& view, std::int32_t left) {
    view.Left = left;
    view.Top = 0;
    view.Width = 20;
    view.Height = 20;
}

// Counts the views begun and keeps every exported text line; any text reported with frame lines
// fails the expectation inside OnText.
class RecordingSink : public TrgExportSink {
public:
    void OnBeginView(TrgView&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        ++views;
    }
    void OnText(TrgView&, const canvas::Rect&, std::int32_t, std::int32_t, std::string_view line,
                std::uint16_t frameLines) override {
        texts.emplace_back(line);
        EXPECT_EQ(frameLines, 0);
    }
    int views = 0;
    std::vector<std::string> texts;
};

// The first memo line becomes an integer: a literal true gives -1 but the comparison "1 = 1" gives
// 1, and fractions drop toward zero (2.7 gives 2, -2.7 gives -2). Later lines are copied
// unchanged.
TEST_F(CheckBoxViewTest, PrintingTurnsTheExpressionIntoAnInteger) {
    const struct {
        const char* expression;
        const char* printed;
    } cases[] = {
        {"true", "-1"}, {"false", "0"}, {"1 = 1", "1"}, {"1 = 2", "0"},
        {"2.7", "2"},   {"-2.7", "-2"}, {"0.4", "0"},   {"5 * 3", "15"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.expression);
        view_.Memo = {test.expression, "second line stays"};
        std::string page;
        view_.PrintToPage(page);
        EXPECT_THAT(view_.WorkLines, ::testing::ElementsAre(test.printed, "second line stays"));
        EXPECT_FALSE(page.empty());
    }

    // An invisible object writes nothing; an empty text is not evaluated.
    view_.Memo = {"1 = 1"};
    view_.Visible = 0;
    std::string page;
    // Visible is 0, so nothing is written to the page; Visible is set back to -1 before the next
    // step.
    view_.PrintToPage(page);
    EXPECT_TRUE(page.empty());
    view_.Visible = -1;
    view_.Memo = {};
    view_.PrintToPage(page);
    EXPECT_TRUE(view_.WorkLines.empty());

    // A text that is no number reaches the band, with Tag put back.
    view_.Memo = {"'abc'"};
    view_.Tag = "[1 + 1]";
    // The empty-memo print just before may have written to the page, so it is cleared to make the
    // emptiness check cover only the throwing call.
    page.clear();
    EXPECT_THROW(view_.PrintToPage(page), EngineError);
    EXPECT_TRUE(page.empty());
    // Tag must read as it did before the call, even though printing ended in an EngineError.
    EXPECT_EQ(view_.Tag, "[1 + 1]");
}

// For both mark styles: a value of 0 or an empty text leaves no red when printed, the designer
// shows the mark even for 0, and more than 20 red pixels count as a drawn mark.
TEST_F(CheckBoxViewTest, MarkFollowsTheValueWhenPrintedAndAlwaysShowsInTheDesigner) {
    for (const std::uint8_t style : {csCross, csCheck}) {
        SCOPED_TRACE(static_cast<int>(style));
        view_.CheckStyle = style;
        view_.Memo = {"0"};
        EXPECT_EQ(markPixels(drawn(view_, true)), 0);
        EXPECT_GT(markPixels(drawn(view_, false)), 20);
        view_.Memo = {"-1"};
        const QImage marked = drawn(view_, true);
        EXPECT_GT(markPixels(marked), 20);
        EXPECT_EQ(pixel(marked, 20, 40), canvas::kColorBlack);  // the frame, all four sides
        EXPECT_EQ(pixel(marked, 40, 60), canvas::kColorBlack);
        view_.Memo = {""};
        EXPECT_EQ(markPixels(drawn(view_, true)), 0);
    }
}

TEST_F(CheckBoxViewTest, ExportsAnXWhenMarked) {
    // Each case pairs a memo with the single text line expected: "-1", and "2" followed by "0",
    // give X; "0", "05", an empty line and no lines give an empty text.
    for (const auto& [memo, text] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"-1"}, "X"}, {{"0"}, ""}, {{"05"}, ""}, {{""}, ""}, {{}, ""}, {{"2", "0"}, "X"}}) {
        RecordingSink sink;
        view_.Memo = memo;
        view_.ExportText(sink);
        EXPECT_EQ(sink.views, 1);
        EXPECT_THAT(sink.texts, ::testing::ElementsAre(text));
    }
}

TEST_F(CheckBoxViewTest, TheTextFilterGetsTheXWithoutFrames) {
    TrgReport report;
    report.EMFPages.Add(TrgPage(9, 0, 0, -1, 0));
    // Boxes at left 0 ("true"), 100 ("0") and 200 ("3"). Only the first and last are marked, which
    // gives two X characters, the first at the very start of the file.
    for (const auto& [left, expression] : {std::pair{0, "true"}, std::pair{100, "0"}}) {
        TrgCheckBoxView box;
        place(box, left);
        box.Memo = {expression};
        box.PrintToPage(report.EMFPages[0].Stream);
    }
    TrgCheckBoxView last;
    place(last, 200);
    last.Memo = {"3"};
    last.PrintToPage(report.EMFPages[0].Stream);

    TemporaryDirectory directory("orvane-check-box-export");
    TrgTextExport filter;
    // No dialog is shown, so the export runs unattended; frames are asked for, yet the file may
    // hold only spaces, X, line breaks and form feeds.
    filter.ShowDialog = false;
    filter.ExportFrames = true;
    const std::string file = (directory.path() / "boxes.txt").string();
    ASSERT_TRUE(ExportPrepared(report, filter, file));
    const std::string text = readFile(file);
    EXPECT_EQ(text.find_first_not_of(" X\r\n\f"), std::string::npos) << text;  // no frames
    EXPECT_EQ(std::count(text.begin(), text.end(), 'X'), 2) << text;
    EXPECT_EQ(text.front(), 'X');
}

TEST_F(CheckBoxViewTest, StoredFormAndFilesOfVersionTwentyThree) {
    TrgCheckBoxView fresh;
    EXPECT_EQ(fresh.FrameTyp, 15);
    EXPECT_FLOAT_EQ(fresh.FrameWidth, 2.0f);
    EXPECT_EQ(fresh.BaseName(), "Check");

    view_.CheckStyle = csCheck;
    TrgStreamWriter writer;
    view_.SaveToStream(writer);
    const std::string bytes = writer.TakeBytes();

    TrgStreamReader current(bytes);
    TrgCheckBoxView back;
    back.LoadFromStream(current);
    // AtEnd shows the loader reads exactly the bytes the saver wrote, with nothing left over.
    EXPECT_TRUE(current.AtEnd());
    EXPECT_EQ(back.CheckStyle, csCheck);
    EXPECT_EQ(back.CheckColor, kRed);

    // Older files end the object after the common data.
    struct CommonDataOnly : TrgCheckBoxView {
        void LoadFromStream(TrgStreamReader& stream) override { TrgView::LoadFromStream(stream); }
    };
    // Under version 23 the full loader must stop at that same position, and the style and colour
    // keep their defaults (csCross, 0) rather than the csCheck and red that were saved.
    Engine().CurrentStreamVersion = kStreamVersion23;
    TrgStreamReader common(bytes);
    CommonDataOnly commonOnly;
    commonOnly.LoadFromStream(common);
    TrgStreamReader old(bytes);
    TrgCheckBoxView older;
    older.LoadFromStream(old);
    EXPECT_EQ(old.Position(), common.Position());
    EXPECT_EQ(older.CheckStyle, csCross);
    EXPECT_EQ(older.CheckColor, 0u);
}

TEST_F(CheckBoxViewTest, NamesListAndConstants) {
    view_.SetPropValue("CheckStyle", Value::integer(1));
    EXPECT_EQ(view_.GetPropValue("CHECKSTYLE"), Value::byte(1));
    view_.SetPropValue("checkcolor", Value::integer(0x00FF00));
    EXPECT_EQ(view_.GetPropValue("CheckColor"), Value::integer(0x00FF00));
    view_.DefineProperties();
    ASSERT_NE(view_.FindProperty("CheckStyle"), nullptr);
    EXPECT_EQ(view_.FindProperty("CheckStyle")->PropType, kPropEnum);
    EXPECT_EQ(view_.FindProperty("CheckColor")->PropType, kPropColor);
    EXPECT_EQ(view_.FindProperty("DataField")->PropType, 0x141);
    // The reset drops the global constants, and creating a check box defines them again.
    ResetEngine();
    const TrgCheckBoxView created;  // defines its constants
    EXPECT_EQ(Engine().GlobalConstants().GetVariable("csCheck"), Value::byte(1));
}

}  // namespace
}  // namespace orvane::testing
