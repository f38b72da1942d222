// PdfDocument.h: writes a PDF file whose pages are drawn on canvases by a callback.
//
// Each page is a Canvas of kind Pdf, `dpi` pixels per inch, sized to the paper. The file is
// written beside its final name and moved there only once every page is drawn, so a failure
// (an exception from the callback, a folder that cannot be written) leaves no partial file.
// Used by tests and by anything that needs a PDF of engine drawings; the printing layer hands
// out its own canvases.
#pragma once

#include "platform/canvas/Canvas.h"

#include <functional>
#include <string>

namespace orvane::canvas {

struct PdfPageSetup {
    std::int32_t paperWidth = 2100;   // tenths of a millimetre (A4 by default)
    std::int32_t paperHeight = 2970;
    std::int32_t dpi = 96;            // canvas pixels per inch, 72 to 1200
    std::string title;                // document title stored in the file
};

// Writes `pageCount` pages (1 to 100 000) to `path`; drawPage(canvas, index) draws page
// `index` (from 0). Throws CanvasError when the setup is out of range or the file cannot be
// written; exceptions of the callback pass through after the partial file is removed.
void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage);

} // namespace orvane::canvas
