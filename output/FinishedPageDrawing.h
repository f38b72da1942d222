// FinishedPageDrawing.h: a finished page drawn over the whole of its sheet, as exports of the
// drawn pages (PDF, PNG, SVG) need it.
#pragma once

#include "platform/canvas/Canvas.h"

#include <cstdint>

namespace orvane {

class TrgEMFPages;

// Draws finished page `index` of `pages` over its whole sheet on `canvas` at `dpi` (print
// mode, as a print job draws it). Its objects are made live for the drawing and released right
// after it, so that at most one page's objects are alive at a time.
void DrawFinishedPage(TrgEMFPages& pages, int index, canvas::Canvas& canvas, std::int32_t dpi);

}  // namespace orvane
