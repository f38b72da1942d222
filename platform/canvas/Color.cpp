// Color.cpp: engine colours to real colours, and the fixed system palette.
#include "platform/canvas/Color.h"

#include <array>

namespace orvane::canvas {
namespace {

// The classic desktop scheme, one entry per system colour index 0-30 (red in the lowest byte).
constexpr std::array<Color, 31> kSystemPalette = {
    rgb(212, 208, 200),  //  0 scroll bar
    rgb(58, 110, 165),   //  1 desktop
    rgb(10, 36, 106),    //  2 active caption
    rgb(128, 128, 128),  //  3 inactive caption
    rgb(212, 208, 200),  //  4 menu
    rgb(255, 255, 255),  //  5 window
    rgb(0, 0, 0),        //  6 window frame
    rgb(0, 0, 0),        //  7 menu text
    rgb(0, 0, 0),        //  8 window text
    rgb(255, 255, 255),  //  9 caption text
    rgb(212, 208, 200),  // 10 active border
    rgb(212, 208, 200),  // 11 inactive border
    rgb(128, 128, 128),  // 12 application workspace
    rgb(10, 36, 106),    // 13 highlight
    rgb(255, 255, 255),  // 14 highlight text
    rgb(212, 208, 200),  // 15 button face
    rgb(128, 128, 128),  // 16 button shadow
    rgb(128, 128, 128),  // 17 grey text
    rgb(0, 0, 0),        // 18 button text
    rgb(212, 208, 200),  // 19 inactive caption text
    rgb(255, 255, 255),  // 20 button highlight
    rgb(64, 64, 64),     // 21 3-D dark shadow
    rgb(212, 208, 200),  // 22 3-D light
    rgb(0, 0, 0),        // 23 tool tip text
    rgb(255, 255, 225),  // 24 tool tip background
    rgb(192, 192, 192),  // 25 (unassigned)
    rgb(0, 0, 128),      // 26 hot-tracked item
    rgb(166, 202, 240),  // 27 active caption gradient
    rgb(192, 192, 192),  // 28 inactive caption gradient
    rgb(49, 106, 197),   // 29 menu highlight
    rgb(236, 233, 216),  // 30 menu bar
};

}  // namespace

Color systemColor(std::uint32_t index) {
    return index < kSystemPalette.size() ? kSystemPalette[index] : kColorBlack;
}

std::optional<std::uint32_t> resolveColor(Color color) {
    if (color == kColorNone) return std::nullopt;
    Color engine = (color & 0xFF000000) == kSystemColorBase ? systemColor(color & 0x00FFFFFF)
                                                            : (color & 0x00FFFFFF);
    std::uint32_t red = engine & 0xFF;
    std::uint32_t green = (engine >> 8) & 0xFF;
    std::uint32_t blue = (engine >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace orvane::canvas
