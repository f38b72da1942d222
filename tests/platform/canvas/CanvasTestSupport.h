// CanvasTestSupport.h: what the canvas tests share: pictures to draw on, pixel comparison, and
// the table of drawing calls that direct drawing and replayed recordings must agree on.
#pragma once

#include "platform/canvas/Canvas.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace orvane::canvas::testing {

// A white ARGB picture at 96 dpi.
QImage makeImage(int width, int height);

// "#rrggbb" of one pixel, readable in failure messages.
std::string rgbAt(const QImage& image, int x, int y);

// Number of pixels whose colours differ.
int differingPixels(const QImage& a, const QImage& b);

// A 4 x 3 picture with a different colour in every pixel.
RasterImage smallPicture();

// One drawing call (or a few that belong together), drawn with every coordinate, length and
// font height multiplied by `scale` and text at the advances measured at scale 1 times `scale`:
// what a recording made at scale 1 must give when replayed at that scale.
struct DrawingCase {
    std::string name;
    std::function<void(Canvas& canvas, int scale)> draw;
};
const std::vector<DrawingCase>& drawingCases();

}  // namespace orvane::canvas::testing
