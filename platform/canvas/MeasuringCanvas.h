// MeasuringCanvas.h: the process's measuring canvas, on which the engine lays out text.
//
// A 96-dpi canvas over a one-pixel picture: its font metrics do not depend on the screen, the
// printer or the PDF that later shows the page, so a layout measured on it is the same
// everywhere; those devices scale it (see Metafile.h). Fonts are chosen by their character
// height, -round(size x 96 / 72) (pixelHeightForPoints). Drawing on it is allowed and lands
// nowhere that matters, which suits the engine's scratch drawing.
//
// The first call makes the Qt application if the process has none (platform/gui). Belongs to
// the user-interface thread, like all of the engine's shared state.
#pragma once

#include "platform/canvas/Canvas.h"

namespace orvane::canvas {

Canvas& measuringCanvas();

}  // namespace orvane::canvas
