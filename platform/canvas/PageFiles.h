// PageFiles.h: writes one page, drawn on a canvas by a callback, as a PNG picture or an SVG
// drawing.
//
// The page is a sheet of paper given in tenths of a millimetre as it lies, drawn at `dpi`
// canvas pixels per inch (sheetPixels gives its size). A PNG page is a picture of that many
// pixels on a white sheet (canvas kind Image); an SVG page is a drawing of the same size in
// pixels that states its physical size (canvas kind Svg; text stays text). Each file is
// written beside its final name and moved there only once the page is drawn, so a failure (an
// exception from the callback, a folder that cannot be written) leaves no file behind.
//
// Not here: documents of several pages (PdfDocument.h).
#pragma once

#include "platform/canvas/Canvas.h"

#include <functional>
#include <string>

namespace orvane::canvas {

struct PageFileSetup {
    std::int32_t paperWidth = 2100;  // tenths of a millimetre as the sheet lies, 10 to 100 000
    std::int32_t paperHeight = 2970;
    std::int32_t dpi = 96;  // canvas pixels per inch, 72 to 1200
    std::string title{};    // SVG only: the drawing's title
};

// The size in pixels of a sheet of width x height tenths of a millimetre at `dpi`: each side
// rounded to the nearest pixel, at least 1.
Size sheetPixels(std::int32_t paperWidth, std::int32_t paperHeight, std::int32_t dpi);

// Writes the page that drawPage draws to `path` as a PNG picture. Throws CanvasError when the
// setup is out of range, the picture would exceed RasterImage's limits, or the file cannot be
// written; exceptions of the callback pass through, and no file is left in either case.
void writePng(const std::string& path, const PageFileSetup& setup,
              const std::function<void(Canvas& canvas)>& drawPage);

// The same as an SVG drawing.
void writeSvg(const std::string& path, const PageFileSetup& setup,
              const std::function<void(Canvas& canvas)>& drawPage);

}  // namespace orvane::canvas
