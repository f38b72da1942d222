// RoundRectViewTest.cpp: the rounded rectangle's body and shadow on pixels (printed and in the
// designer), its gradient mode with frame lines, its text area and gaps, its names, and its
// stored record.
#include "addins/shapes/GradientFill.h"
#include "addins/shapes/TrgRoundRectView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/expr/TrgVariables.h"
#include "tests/addins/shapes/ShapeCanvas.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

class RoundRectViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        // 100 × 60 at (10, 10), shadow 6 and corners 10 (the defaults).
        for (TrgView* view : {static_cast<TrgView*>(&view_), static_cast<TrgView*>(&memo_)}) {
            view->Left = 10;
            view->Top = 10;
            view->Width = 100;
            view->Height = 60;
            view->FrameColor = kBlue;
            view->FrameTyp = 255;
        }
        view_.FillColor = kYellow;
    }
    void TearDown() override { FinalizeEngine(); }

    TrgRoundRectView view_;
    TrgMemoView memo_;  // the same box as a plain text object
};

TEST_F(RoundRectViewTest, BodyAndShadowPrintedAndInTheDesigner) {
    const QImage printed = drawn(view_, true);
    EXPECT_EQ(pixel(printed, 60, 40), kYellow);  // body
    EXPECT_EQ(pixel(printed, 104, 40), kBlue);   // its outline, 6 before the right edge
    EXPECT_EQ(pixel(printed, 60, 64), kBlue);    // and 6 before the bottom edge
    EXPECT_EQ(pixel(printed, 107, 40), kGrey);   // the shadow beyond it
    EXPECT_EQ(pixel(printed, 110, 40), kGrey);   // up to the object's right edge
    EXPECT_EQ(pixel(printed, 60, 70), kGrey);
    EXPECT_EQ(pixel(printed, 111, 40), kBackground);
    EXPECT_EQ(pixel(printed, 12, 68), kBackground);  // left of the shadow, under the body
    EXPECT_EQ(pixel(printed, 10, 10), kBackground);  // a rounded corner
    EXPECT_TRUE(view_.AllSidesFramed);

    const QImage designed = drawn(view_, false);
    EXPECT_EQ(pixel(designed, 12, 68), kWhite);  // the whole box white behind it
    EXPECT_EQ(pixel(designed, 60, 40), kYellow);

    // Square corners; a body without all four frame lines is outlined in its fill colour.
    view_.RoundRect = false;
    view_.FrameTyp = kFrameRight;
    const QImage square = drawn(view_, true);
    EXPECT_EQ(pixel(square, 10, 10), kYellow);
    EXPECT_EQ(pixel(square, 104, 40), kYellow);
    EXPECT_FALSE(view_.AllSidesFramed);
}

TEST_F(RoundRectViewTest, GradientWithItsFrameLines) {
    view_.SetPropValue("Gradient", Value::boolean(true));
    view_.RoundSize = gsVertCenter;
    view_.FillColor = kRed;
    view_.ShadowColor = kBlue;
    view_.FrameTyp = 0;
    const QImage image = drawn(view_, true);
    EXPECT_EQ(pixel(image, 60, 10), kRed);   // top row: the start colour
    EXPECT_EQ(pixel(image, 60, 69), kRed);   // bottom row
    EXPECT_EQ(pixel(image, 60, 40), kBlue);  // middle row: the final colour
    EXPECT_EQ(pixel(image, 110, 40), kBackground);

    view_.FrameTyp = kFrameRight | kFrameTop;
    view_.FrameColor = kYellow;
    const QImage framed = drawn(view_, true);
    EXPECT_EQ(pixel(framed, 110, 40), kYellow);
    EXPECT_EQ(pixel(framed, 60, 10), kYellow);
    EXPECT_EQ(pixel(framed, 60, 70), kBackground);  // no bottom line

    view_.RoundSize = -3;  // a negative style is taken as 0
    drawn(view_, true);
    EXPECT_EQ(view_.RoundSize, 0);
}

TEST_F(RoundRectViewTest, TextAreaLosesTheShadowAndGapsGrow) {
    Engine().PrintMode = true;
    memo_.ApplyDrawScale();
    view_.ApplyDrawScale();
    EXPECT_EQ(view_.TextRect.right, memo_.TextRect.right - 6);
    EXPECT_EQ(view_.TextRect.bottom, memo_.TextRect.bottom - 6);
    EXPECT_EQ(view_.TextRect.left, memo_.TextRect.left);
    EXPECT_EQ(view_.GapX, memo_.GapX + 2);
    EXPECT_EQ(view_.GapY, memo_.GapY + 2);
    view_.RestoreDesignCoords();
    memo_.RestoreDesignCoords();
    EXPECT_EQ(view_.GapX, 2);
    EXPECT_EQ(view_.GapY, 1);

    view_.ShadowWidth = kGradientMode;
    view_.RoundSize = gsHorizCenter;
    memo_.ApplyDrawScale();
    view_.ApplyDrawScale();
    EXPECT_EQ(view_.TextRect, memo_.TextRect);
    EXPECT_EQ(view_.GapX, memo_.GapX + 1);
    view_.RestoreDesignCoords();
    memo_.RestoreDesignCoords();
    Engine().PrintMode = false;
}

TEST_F(RoundRectViewTest, PropertiesByName) {
    EXPECT_EQ(view_.GetPropValue("Style"), Value::byte(0));  // not in gradient mode
    EXPECT_EQ(view_.GetPropValue("GRADIENT"), Value::boolean(false));
    EXPECT_EQ(view_.GetPropValue("RoundRect"), Value::boolean(true));
    view_.SetPropValue("RoundRect", Value::boolean(false));
    EXPECT_FALSE(view_.RoundRect);
    view_.SetPropValue("ShadowWidth", Value::integer(8));
    view_.SetPropValue("RoundSize", Value::integer(12));
    view_.SetPropValue("ShadowColor", Value::integer(0x123456));
    EXPECT_EQ(view_.GetPropValue("SHADOWCOLOR"), Value::integer(0x123456));
    EXPECT_EQ(view_.GetPropValue("ShadowWidth"), Value::integer(8));

    view_.SetPropValue("Gradient", Value::boolean(true));
    EXPECT_EQ(view_.ShadowWidth, kGradientMode);
    EXPECT_EQ(view_.RoundSize, gsHorizontal);
    view_.SetPropValue("Style", Value::integer(gsElliptic));
    EXPECT_EQ(view_.GetPropValue("STYLE"), Value::integer(gsElliptic));
    view_.SetPropValue("BeginColor", Value::integer(kRed));
    view_.SetPropValue("EndColor", Value::integer(kBlue));
    EXPECT_EQ(view_.FillColor, kRed);  // the gradient begins with the fill colour
    EXPECT_EQ(view_.ShadowColor, kBlue);
    EXPECT_EQ(view_.GetPropValue("BeginColor"), Value::integer(kRed));
    EXPECT_EQ(view_.GetPropValue("EndColor"), Value::integer(kBlue));
    view_.SetPropValue("Gradient", Value::boolean(false));
    EXPECT_EQ(view_.ShadowWidth, 10);

    // The text object's names still answer.
    view_.SetPropValue("Font.Size", Value::integer(14));
    EXPECT_EQ(view_.Font.Size, 14);

    view_.DefineProperties();
    for (const char* name :
         {"ShadowColor", "ShadowWidth", "RoundRect", "RoundSize", "Gradient", "Style"})
        EXPECT_NE(view_.FindProperty(name), nullptr) << name;
    EXPECT_EQ(view_.FindProperty("Style")->EnumNames.front(), "gsVertical");

    ResetEngine();
    const TrgRoundRectView created;  // defines its constants
    EXPECT_EQ(Engine().GlobalConstants().GetVariable("gsHorizCenter"), Value::byte(5));
    EXPECT_EQ(Engine().GlobalConstants().GetVariable("gsVertical"), Value::byte(1));
}

TEST_F(RoundRectViewTest, RecordOfFourteenBytesAfterTheTextObject) {
    view_.ShadowWidth = kGradientMode;
    view_.RoundSize = 3;
    view_.RoundRect = false;
    view_.AllSidesFramed = false;
    view_.ShadowColor = 0xABCDEF;
    memo_.FillColor = view_.FillColor;
    TrgStreamWriter plain;
    memo_.SaveToStream(plain);
    TrgStreamWriter writer;
    view_.SaveToStream(writer);
    const std::string bytes = writer.TakeBytes();
    EXPECT_EQ(bytes.size(), plain.Bytes().size() + 14);

    TrgStreamReader reader(bytes);
    TrgRoundRectView back;
    back.LoadFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back.ShadowWidth, kGradientMode);
    EXPECT_EQ(back.RoundSize, 3);
    EXPECT_FALSE(back.RoundRect);
    EXPECT_FALSE(back.AllSidesFramed);
    EXPECT_EQ(back.ShadowColor, 0xABCDEFu);
    EXPECT_EQ(back.FillColor, kYellow);
}

}  // namespace
}  // namespace orvane::testing
