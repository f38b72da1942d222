// FinishedPageDrawing.h: a finished page drawn with its objects alive only for the drawing, as
// exports of the drawn pages (PDF, PNG, SVG), print jobs and the preview's search need it.
#pragma once

#include "platform/canvas/Canvas.h"

#include <cstdint>

namespace orvane {

class TrgEMFPages;

// Draws finished page `index` of `pages` into `rect` of `canvas` (print mode), its objects made
// live for the drawing and released right after it, unless the page kept them before (a page on
// the preview's screen). So a job going through many pages holds one page's objects at a time.
void DrawPageWithObjects(TrgEMFPages& pages, int index, canvas::Canvas& canvas,
                         const canvas::Rect& rect);

// Draws finished page `index` of `pages` over its whole sheet on `canvas` at `dpi`, as
// DrawPageWithObjects does.
void DrawFinishedPage(TrgEMFPages& pages, int index, canvas::Canvas& canvas, std::int32_t dpi);

}  // namespace orvane
