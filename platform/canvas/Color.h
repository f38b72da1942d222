// Color.h: the engine's colour values and how a canvas turns them into real colours.
//
// An engine colour is a 32-bit value with red in the lowest byte, then green, then blue
// (0x0000FF is red). 0x80000000 + index names a system colour (0x8000000F is the button face);
// they map to one fixed palette, the same on every machine, so that pages look alike
// everywhere. 0x1FFFFFFF means "no colour": a pen, brush or font of that colour draws nothing.
// Any other value draws in the colour of its low 24 bits.
//
// Not here: pens and brushes (DrawingTools.h).
#pragma once

#include <cstdint>
#include <optional>

namespace orvane::canvas {

using Color = std::uint32_t;

inline constexpr Color kColorNone = 0x1FFFFFFF;        // transparent: nothing is drawn
inline constexpr Color kSystemColorBase = 0x80000000;  // + index: a system colour
inline constexpr Color kColorBlack = 0x000000;
inline constexpr Color kColorWhite = 0xFFFFFF;

// Builds an engine colour from its components.
constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Color(red) | (Color(green) << 8) | (Color(blue) << 16);
}

// The system colour indexes the palette knows (0 to 30); a higher index gives black.
enum SystemColorIndex : std::uint32_t {
    kSysScrollBar = 0,
    kSysBackground = 1,
    kSysActiveCaption = 2,
    kSysInactiveCaption = 3,
    kSysMenu = 4,
    kSysWindow = 5,
    kSysWindowFrame = 6,
    kSysMenuText = 7,
    kSysWindowText = 8,
    kSysCaptionText = 9,
    kSysActiveBorder = 10,
    kSysInactiveBorder = 11,
    kSysAppWorkspace = 12,
    kSysHighlight = 13,
    kSysHighlightText = 14,
    kSysButtonFace = 15,
    kSysButtonShadow = 16,
    kSysGrayText = 17,
    kSysButtonText = 18,
    kSysInactiveCaptionText = 19,
    kSysButtonHighlight = 20,
    kSys3dDarkShadow = 21,
    kSys3dLight = 22,
    kSysInfoText = 23,
    kSysInfoBackground = 24,
    kSysHotLight = 26,
    kSysGradientActiveCaption = 27,
    kSysGradientInactiveCaption = 28,
    kSysMenuHighlight = 29,
    kSysMenuBar = 30,
};

// The real colour an engine colour draws in, as 0xFFRRGGBB (opaque, red in bits 16-23, the
// order of Qt and of RasterImage pixels); nothing for kColorNone.
std::optional<std::uint32_t> resolveColor(Color color);

// The same for a system colour index alone (0x8000000F is systemColor(15)), as an engine
// colour (red in the lowest byte).
Color systemColor(std::uint32_t index);

}  // namespace orvane::canvas
