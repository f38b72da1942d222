// GradientFillTest.cpp: the rounding of the colour steps and each gradient style's colours at
// its start, its end and its middle; thin areas and unknown styles.
#include "addins/shapes/GradientFill.h"
#include "platform/canvas/Canvas.h"
#include "tests/addins/shapes/ShapeCanvas.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

constexpr canvas::Color kStart = canvas::rgb(0, 0, 0);
constexpr canvas::Color kFinal = canvas::rgb(250, 100, 50);

QImage filled(std::uint8_t style, GradientArea area = {10, 10, 100, 60}) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    canvas::QtCanvas canvas(image);
    FillGradient(canvas, area, style, kStart, kFinal);
    EXPECT_FALSE(canvas.clipRegion().has_value()) << "the clip is put back";
    return image;
}

TEST(GradientFillTest, MulDivRoundsToTheNearest) {
    EXPECT_EQ(MulDiv(1, 1, 2), 1);
    EXPECT_EQ(MulDiv(1, 1, 3), 0);
    EXPECT_EQ(MulDiv(-1, 1, 2), -1);
    EXPECT_EQ(MulDiv(2, 2, 3), 1);
    EXPECT_EQ(MulDiv(5, 7, 0), -1);
    EXPECT_EQ(MulDiv(0x7FFFFFFF, 0x7FFFFFFF, 1), 0x7FFFFFFF);
    EXPECT_EQ(GradientStepColor(kStart, kFinal, 0, 255), kStart);
    EXPECT_EQ(GradientStepColor(kStart, kFinal, 255, 255), kFinal);
    EXPECT_EQ(GradientStepColor(kStart, kFinal, 3, 0), kStart);
    // A transparent start colour acts as white (its low 24 bits).
    EXPECT_EQ(GradientStepColor(canvas::kColorNone, kFinal, 0, 10), kWhite);
}

TEST(GradientFillTest, EachStyleRunsFromStartToFinal) {
    const struct {
        std::uint8_t style;
        int startX, startY;  // a pixel of the start colour
        int finalX, finalY;  // a pixel of the final colour
    } cases[] = {
        {gsHorizontal, 10, 40, 109, 40},   // left to right
        {gsVertical, 60, 10, 60, 69},      // top to bottom
        {gsElliptic, 10, 10, 59, 40},      // corner to centre
        {gsRectangle, 10, 40, 60, 40},     // edge to centre
        {gsVertCenter, 60, 69, 60, 40},    // bottom row to middle row (top row below)
        {gsHorizCenter, 109, 40, 60, 40},  // right column to middle column
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.style));
        const QImage image = filled(test.style);
        // Shrinking figures overlap their first steps at the edge: near the start colour.
        EXPECT_LE(pixel(image, test.startX, test.startY) & 0xFF, 20u);
        const canvas::Color middle = pixel(image, test.finalX, test.finalY);
        EXPECT_GE(middle & 0xFF, 230u);
        EXPECT_GE((middle >> 8) & 0xFF, 90u);
        EXPECT_EQ(pixel(image, 9, 40), kBackground);  // nothing outside the area
        EXPECT_EQ(pixel(image, 110, 40), kBackground);
        EXPECT_EQ(pixel(image, 60, 70), kBackground);
    }
    const QImage rows = filled(gsVertCenter);
    EXPECT_EQ(pixel(rows, 60, 10), kStart);
    EXPECT_EQ(pixel(rows, 60, 69), kStart);
    EXPECT_EQ(pixel(rows, 60, 40), kFinal);
}

TEST(GradientFillTest, ThinHugeAndUnknownAreasAreSafe) {
    // One pixel high (or wide): a single step of the start colour.
    EXPECT_EQ(pixel(filled(gsVertCenter, {10, 10, 100, 1}), 50, 10), kStart);
    EXPECT_EQ(pixel(filled(gsHorizCenter, {10, 10, 1, 60}), 10, 30), kStart);
    // Two thousand million rows or columns: only those the picture shows are painted, either
    // end of the area in view.
    constexpr std::int32_t kHuge = 2'000'000'000;
    const QImage top = filled(gsVertCenter, {10, 10, 100, kHuge});
    EXPECT_EQ(pixel(top, 50, 10), kStart);
    EXPECT_EQ(pixel(top, 50, 79), GradientStepColor(kStart, kFinal, 69, kHuge / 2));
    const QImage bottom = filled(gsVertCenter, {10, 70 - kHuge, 100, kHuge});
    EXPECT_EQ(pixel(bottom, 50, 69), kStart);
    EXPECT_EQ(pixel(bottom, 50, 70), kBackground);
    const QImage right = filled(gsHorizCenter, {110 - kHuge, 10, kHuge, 60});
    EXPECT_EQ(pixel(right, 109, 30), kStart);
    const QImage none = filled(6);
    EXPECT_EQ(pixel(none, 60, 40), kBackground);
}

}  // namespace
}  // namespace orvane::testing
