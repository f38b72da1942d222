// GradientFill.h: a rectangle filled with a colour gradient in one of six styles, as the
// rounded rectangle object and its editor's sample paint it.
//
//     FillGradient(canvas, {x, y, width, height}, gsHorizontal, startColor, finalColor);
//
// Each style steps from the start colour to the final colour; per component, step i of n has
// start + MulDiv(i, final - start, n), rounded to the nearest integer. The red, green and blue
// bytes come from the low 24 bits of each colour, so a transparent colour acts as white.
//
// Not here: the object (TrgRoundRectView.h).
#pragma once

#include "platform/canvas/Color.h"

#include <cstdint>

namespace orvane {

namespace canvas {
class Canvas;
}

// Gradient styles, as the rounded rectangle keeps them in RoundSize.
inline constexpr std::uint8_t gsHorizontal = 0;   // vertical strips from left to right
inline constexpr std::uint8_t gsVertical = 1;     // horizontal bands from top to bottom
inline constexpr std::uint8_t gsElliptic = 2;     // ellipses shrinking to the centre
inline constexpr std::uint8_t gsRectangle = 3;    // rectangles shrinking to the centre
inline constexpr std::uint8_t gsVertCenter = 4;   // rows from top and bottom to the middle
inline constexpr std::uint8_t gsHorizCenter = 5;  // columns from both sides to the middle
inline constexpr std::uint8_t kLastGradientStyle = gsHorizCenter;

// The area a gradient fills: its top-left corner and its size in pixels.
struct GradientArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// `a` × `b` / `c` rounded to the nearest integer (halves away from zero); -1 for a `c` of 0.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// The colour of step `step` of `steps` from `start` to `final` (the start colour for 0 steps).
canvas::Color GradientStepColor(canvas::Color start, canvas::Color final, std::int32_t step,
                                std::int32_t steps);

// Fills `area` on `canvas`; a style outside the six fills nothing. The canvas's pen, brush and
// clip are as they were afterwards.
void FillGradient(canvas::Canvas& canvas, const GradientArea& area, std::uint8_t style,
                  canvas::Color start, canvas::Color final);

}  // namespace orvane
