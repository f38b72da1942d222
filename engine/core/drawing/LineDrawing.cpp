// LineDrawing.cpp: drawing a line object, one frame edge of a rectangle without height or
// width.
//
// Not here: the line's fields and property list (TrgLineView.cpp).
#include "engine/core/model/TrgLineView.h"

namespace orvane {

void TrgLineView::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    // Lower than wide: a horizontal line along the top; otherwise (a square too) a vertical
    // line along the left.
    if (Height < Width) {
        Height = 0;
        FrameTyp = kFrameTop;
    } else {
        Width = 0;
        FrameTyp = kFrameLeft;
    }
    ApplyDrawScale();
    PaintFrame();
    RestoreDesignCoords();
}

}  // namespace orvane
