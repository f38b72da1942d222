// ShapeViewTest.cpp: each figure of the shape object on pixels (outline, fill, corners, apex),
// the transparent fill in print mode and in the designer, its property by name and in the
// property list, and its constants.
#include "addins/shapes/ShapeObjects.h"
#include "addins/shapes/TrgShapeView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/expr/TrgVariables.h"
#include "tests/addins/shapes/ShapeCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::testing {
namespace {

class ShapeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterShapeObjects();
        // 40 × 100 at (10, 10): the figure's box runs from (10, 10) to (50, 110).
        view_.Left = 10;
        view_.Top = 10;
        view_.Width = 40;
        view_.Height = 100;
        view_.FrameColor = kBlue;
        view_.FillColor = kRed;
    }
    void TearDown() override {
        UnregisterShapeObjects();
        FinalizeEngine();
    }

    TrgShapeView view_;
};

struct Point {
    int x, y;
    canvas::Color color;
};

TEST_F(ShapeViewTest, EachFigureOnPixels) {
    const struct {
        std::uint8_t shape;
        std::vector<Point> points;
    } cases[] = {
        {skRectangle, {{10, 10, kBlue}, {50, 110, kBlue}, {30, 60, kRed}, {51, 60, kBackground}}},
        // Corner ellipses of 10 × 10 (40 div 4): the corner pixel stays clear, the edge
        // straightens 5 pixels down.
        {skRoundRectangle,
         {{10, 10, kBackground}, {10, 16, kBlue}, {30, 10, kBlue}, {30, 60, kRed}}},
        {skEllipse, {{10, 10, kBackground}, {30, 10, kBlue}, {10, 60, kBlue}, {30, 60, kRed}}},
        // Apex at the top centre, base on the bottom edge.
        {skTriangle,
         {{30, 10, kBlue},
          {12, 12, kBackground},
          {48, 12, kBackground},
          {30, 110, kBlue},
          {30, 100, kRed}}},
        {skDiagonal1, {{10, 110, kBlue}, {50, 10, kBlue}, {30, 60, kBlue}, {14, 14, kBackground}}},
        {skDiagonal2, {{10, 10, kBlue}, {50, 110, kBlue}, {30, 60, kBlue}, {14, 106, kBackground}}},
        {9, {{10, 10, kBackground}, {30, 60, kBackground}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.shape));
        view_.Shape = test.shape;
        const QImage image = drawn(view_, true);
        for (const Point& point : test.points)
            EXPECT_EQ(pixel(image, point.x, point.y), point.color) << point.x << "," << point.y;
    }
    EXPECT_EQ(view_.Left, 10);  // design coordinates back
}

TEST_F(ShapeViewTest, TransparentFillOutlinesOnlyAndTheDesignerShowsAWhiteBox) {
    view_.Shape = skEllipse;
    view_.FillColor = kNoColor;
    const QImage printed = drawn(view_, true);
    EXPECT_EQ(pixel(printed, 30, 60), kBackground);
    EXPECT_EQ(pixel(printed, 30, 10), kBlue);
    EXPECT_EQ(pixel(printed, 11, 11), kBackground);

    const QImage designed = drawn(view_, false);
    EXPECT_EQ(pixel(designed, 30, 60), kWhite);
    EXPECT_EQ(pixel(designed, 30, 10), kBlue);
    EXPECT_EQ(pixel(designed, 12, 14), kWhite);  // the box behind the figure

    // Frame lines follow FrameTyp, under the figure.
    view_.Shape = skDiagonal2;
    view_.FrameTyp = kFrameRight;
    view_.FrameColor = kRed;
    const QImage framed = drawn(view_, true);
    EXPECT_EQ(pixel(framed, 50, 60), kRed);
    EXPECT_EQ(pixel(framed, 10, 60), kBackground);
}

TEST_F(ShapeViewTest, ShapeByNameInTheListAndAsConstants) {
    std::unique_ptr<TrgView> made = CreateObject(kObjectKindAddIn, "TrgShapeView");
    ASSERT_NE(made, nullptr);
    auto& shape = dynamic_cast<TrgShapeView&>(*made);
    EXPECT_EQ(shape.BaseName(), "Shape");
    shape.SetPropValue("Shape", Value::integer(2));
    EXPECT_EQ(shape.Shape, skEllipse);
    EXPECT_EQ(shape.GetPropValue("SHAPE"), Value::byte(2));
    EXPECT_EQ(shape.GetPropValue("LEFT"), Value::integer(0));  // the base names still answer
    EXPECT_TRUE(shape.GetPropValue("NOSUCH").isNull());

    shape.DefineProperties();
    const TrgPropRec* row = shape.FindProperty("Shape");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PropType, kPropEnum);
    EXPECT_EQ(row->EnumNames.size(), 6u);
    EXPECT_EQ(row->EnumNames[5], "skDiagonal2");
    TrgPopupMenu menu;
    shape.BuildPopupMenu(menu);
    EXPECT_TRUE(menu.empty());  // no "Stretched"

    EXPECT_EQ(Engine().GlobalConstants().GetVariable("skTriangle"), Value::byte(3));
    EXPECT_EQ(Engine().GlobalConstants().GetVariable("skDiagonal2"), Value::byte(5));
}

}  // namespace
}  // namespace orvane::testing
