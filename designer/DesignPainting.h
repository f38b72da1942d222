// DesignPainting.h: the edited page as the design surface shows it, one design unit to a
// widget pixel: the white page with its grid, the margin rectangle, the outlines of the page's
// columns, the objects drawn in design mode as the engine draws them, the selection handles
// and the rubber band.
//
// A dialog page shows in its own colour. The grid puts a black dot at every multiple of the
// grid step in both directions. Handles are 5-pixel dots XORed over what lies under them, so
// that painting them again restores it: with white (black on the white page), the resize
// anchor's bottom-right handle so that it shows 0x808000 on white. The rubber band and the
// splitter's line are 1-pixel silver lines XORed the same way. A band shows as a dashed grey
// outline; with band titles, a grey tab at its top-left corner names its type and its name.
// An object with a script carries a small script mark at its top-left corner, a text object
// with a highlight condition a highlight mark below it.
//
// Not here: what is selected (DesignSelection.h), the widget (TrgDesignSurface.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;
class QRect;

namespace orvane {

class TrgDesignSelection;
class TrgPage;

struct TrgDesignPaintOptions {
    std::int32_t GridSize = 8;  // 4, 8 or 18
    bool GridShow = true;
    bool BandTitles = true;
    bool ShowHandles = true;                   // false while a mouse button is down
    std::optional<canvas::Rect> RubberBand;    // the rubber band being dragged
    std::optional<canvas::Rect> SplitterLine;  // the splitter being dragged, 1 unit wide
};

// Paints the part `area` (widget pixels) of `page` through `painter`, which paints on the
// surface widget. An object that fails to draw is left out; the others are drawn.
void PaintDesignPage(QPainter& painter, const QRect& area, TrgPage& page,
                     const TrgDesignSelection& selection, const TrgDesignPaintOptions& options);

// XORs the 1-pixel silver outlines of `rects` (what follows the pointer while objects are moved
// or resized without their contents).
void PaintDragOutlines(QPainter& painter, const std::vector<canvas::Rect>& rects);

}  // namespace orvane
