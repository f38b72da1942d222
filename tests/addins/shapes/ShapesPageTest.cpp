// ShapesPageTest.cpp: one finished page holding every kind (the six figures, check boxes
// printed from true and false expressions, rounded rectangles with text, square corners and
// the six gradients), read back from the page stream and drawn at 192 dpi.
// ORVANE_KEEP_SHAPES_PICTURE=<file.png> keeps the picture for a look.
#include "addins/shapes/GradientFill.h"
#include "addins/shapes/ShapeObjects.h"
#include "addins/shapes/TrgCheckBoxView.h"
#include "addins/shapes/TrgRoundRectView.h"
#include "addins/shapes/TrgShapeView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "output/FinishedPageDrawing.h"
#include "tests/addins/shapes/ShapeCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvane::testing {
namespace {

constexpr int kDpi = 192;
// Device pixels per design unit (18 units = 5 mm).
constexpr double kScale = pixelsPerUnit(kDpi);

class ShapesPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterShapeObjects();
    }
    void TearDown() override {
        UnregisterShapeObjects();
        FinalizeEngine();
    }
};

TEST_F(ShapesPageTest, EveryKindOnOnePage) {
    TrgReport report;
    TrgPage sheet(9, 2100, 2970, -1, kPortrait);
    report.EMFPages.Insert(0, sheet);
    std::string& stream = report.EMFPages[0].Stream;

    printEveryShape(stream, 20, 80);
    const struct {
        std::uint8_t style;
        const char* expression;
    } boxes[] = {{csCross, "true"}, {csCross, "1 = 2"}, {csCheck, "2 > 1"}, {csCheck, "0"}};
    for (int i = 0; i < 4; ++i) {
        TrgCheckBoxView box;
        place(box, 20 + i * 50, 130, 30, 30);
        box.CheckStyle = boxes[i].style;
        box.CheckColor = kRed;
        box.Memo = {boxes[i].expression};
        box.PrintToPage(stream);
    }
    TrgRoundRectView rounded;
    place(rounded, 20, 190, 200, 70);
    rounded.Memo = {"Rounded with shadow"};
    rounded.FillColor = kYellow;
    rounded.Font.Size = 12;
    rounded.WorkLines = rounded.Memo;
    AppendPageRecord(stream, rounded);
    TrgRoundRectView square;
    place(square, 260, 190, 200, 70);
    square.Memo = {"Square corners, no frame"};
    square.RoundRect = false;
    square.FrameTyp = 0;
    square.FillColor = canvas::rgb(200, 230, 255);
    square.WorkLines = square.Memo;
    AppendPageRecord(stream, square);
    for (std::uint8_t style = 0; style <= kLastGradientStyle; ++style) {
        TrgRoundRectView gradient;
        place(gradient, 20 + (style % 3) * 160, 290 + (style / 3) * 90, 140, 70);
        gradient.SetPropValue("Gradient", Value::boolean(true));
        gradient.RoundSize = style;
        gradient.FillColor = kWhite;
        gradient.ShadowColor = kBlue;
        gradient.FrameTyp = 15;
        gradient.Memo = {"Style " + std::to_string(style)};
        gradient.WorkLines = gradient.Memo;
        AppendPageRecord(stream, gradient);
    }

    const int width = 2100 * kDpi * 10 / 254 / 10;
    const QImage image = drawnFirstPage(report, kDpi, width, width);
    if (const char* keep = std::getenv("ORVANE_KEEP_SHAPES_PICTURE")) image.save(keep);

    const auto at = [&](int x, int y) {
        return pixel(image, static_cast<int>(x * kScale + 0.5), static_cast<int>(y * kScale + 0.5));
    };
    EXPECT_EQ(at(50, 60), kRed);                       // rectangle inside
    EXPECT_EQ(at(20, 60), kBlue);                      // and its outline
    EXPECT_EQ(at(130, 60), kYellow);                   // rounded rectangle
    EXPECT_EQ(at(210, 60), canvas::rgb(0, 160, 255));  // ellipse
    EXPECT_EQ(at(262, 25), kWhite);                    // left of the triangle's apex
    EXPECT_EQ(at(290, 90), kWhite);                    // a transparent triangle
    // The check boxes: a mark for true, none for false.
    const auto marked = [&](int left) {
        int count = 0;
        for (int y = 133; y < 157; ++y)
            for (int x = left + 3; x < left + 27; ++x) count += at(x, y) == kRed ? 1 : 0;
        return count;
    };
    EXPECT_GT(marked(20), 10);
    EXPECT_EQ(marked(70), 0);
    EXPECT_GT(marked(120), 10);
    EXPECT_EQ(marked(170), 0);
    // The rounded rectangle's shadow, 6 units down and right of the body.
    EXPECT_EQ(at(217, 230), kGrey);
    EXPECT_EQ(at(100, 258), kGrey);
    EXPECT_EQ(at(200, 200), kYellow);
    // The gradient of style 0 from white at the left to blue at the right.
    EXPECT_GE(at(22, 330) & 0xFF, 245u);  // red fades out
    EXPECT_LE(at(158, 330) & 0xFF, 8u);
}

}  // namespace
}  // namespace orvane::testing
