// ColorAndRegionTest.cpp: engine colours to real colours (byte order, system palette, "no
// colour") and region arithmetic.
#include "platform/canvas/Color.h"
#include "platform/canvas/Region.h"

#include <gtest/gtest.h>

namespace orvane::canvas {
namespace {

TEST(Colors, EngineColoursMapToRealColours) {
    const std::pair<Color, std::optional<std::uint32_t>> cases[] = {
        {0x000000FF, 0xFFFF0000},  // red in the lowest byte
        {0x0000FF00, 0xFF00FF00},  // green
        {0x00FF0000, 0xFF0000FF},  // blue
        {rgb(0x12, 0x34, 0x56), 0xFF123456},
        {0x8000000F, 0xFFD4D0C8},    // button face
        {0x80000005, 0xFFFFFFFF},    // window
        {0x80000008, 0xFF000000},    // window text
        {0x80000010, 0xFF808080},    // button shadow
        {0x8000001E, 0xFFECE9D8},    // the last system colour
        {0x800000FF, 0xFF000000},    // beyond the palette: black
        {0x1FFFFFFF, std::nullopt},  // no colour
        {0x02FF8000, 0xFF0080FF},    // other high bytes: the low 24 bits
    };
    for (auto [color, expected] : cases)
        EXPECT_EQ(resolveColor(color), expected) << std::hex << color;
    EXPECT_EQ(systemColor(15), rgb(212, 208, 200));
}

TEST(Regions, ArithmeticGivesBandedRectangles) {
    Region a(Rect{0, 0, 10, 10});
    Region b(Rect{5, 5, 15, 15});
    EXPECT_EQ(a.intersected(b), Region(Rect{5, 5, 10, 10}));
    EXPECT_EQ(a.united(b).bounds(), (Rect{0, 0, 15, 15}));
    EXPECT_TRUE(a.united(b).contains({12, 12}));
    EXPECT_FALSE(a.united(b).contains({12, 2}));
    Region holed = a.subtracted(Rect{3, 3, 6, 6});
    EXPECT_FALSE(holed.contains({4, 4}));
    EXPECT_TRUE(holed.contains({2, 4}));
    EXPECT_FALSE(holed.intersects(Rect{3, 3, 6, 6}));
    EXPECT_TRUE(a.subtracted(a).isEmpty());
    EXPECT_TRUE(Region(Rect{5, 5, 5, 9}).isEmpty());
    EXPECT_EQ(Region::fromRects({Rect{0, 0, 5, 5}, Rect{5, 0, 10, 5}}), Region(Rect{0, 0, 10, 5}));
    EXPECT_EQ(b.translated(-5, -5), Region(Rect{0, 0, 10, 10}));
    EXPECT_EQ(Region().bounds(), Rect{});
}

}  // namespace
}  // namespace orvane::canvas
