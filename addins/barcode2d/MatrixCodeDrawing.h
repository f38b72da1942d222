// MatrixCodeDrawing.h: a two-dimensional barcode drawn on a canvas.
//
// Every module covers the same whole number of device pixels, the most that lets the symbol and
// its quiet zone fit the box (at least one), so that a reader sees sharp, even modules at any
// resolution. The box is painted in the light colour, quiet zone included, and the symbol is
// centred in it; a symbol larger than the box at one pixel a module is cut at the box's edges.
//
// Not here: encoding (MatrixCode.h).
#pragma once

#include "addins/barcode2d/MatrixCode.h"
#include "platform/canvas/Canvas.h"

namespace orvane {

// Pixels a module covers when `code` with `quietModules` light modules on every side is drawn
// in a box of `box` pixels, turned by `rotation` degrees.
int MatrixModulePixels(const TrgMatrixCode& code, const canvas::Size& box, int quietModules,
                       int rotation);

// Paints `box` in `light` (nothing for kColorNone) and draws the dark modules of `code` in
// `dark`, centred, turned counter-clockwise by `rotation` degrees as seen on the screen. An
// empty symbol draws only the background. Throws EngineError when `rotation` is not a multiple
// of 90. The canvas's drawing state is left as it was.
void DrawMatrixCode(canvas::Canvas& canvas, const TrgMatrixCode& code, const canvas::Rect& box,
                    canvas::Color dark, canvas::Color light, int quietModules, int rotation = 0);

}  // namespace orvane
