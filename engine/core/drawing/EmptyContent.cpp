// EmptyContent.cpp: the caption and mark of an object without content.
#include "engine/core/drawing/EmptyContent.h"

#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgView.h"
#include "platform/canvas/Canvas.h"

namespace orvane {

void DrawEmptyContent(canvas::Canvas& canvas, const TrgView& view, std::string_view caption) {
    canvas::Font font;
    // The caption uses this fixed font, whatever font the object has.
    font.name = "Arial";
    font.size = 8;
    canvas.setFont(font);
    canvas.setBackgroundMode(canvas::BackgroundMode::Transparent);
    // The caption starts right of the mark and is clipped to TextRect. The saturating sums keep
    // coordinates from damaged files from overflowing.
    canvas.textOutClipped(view.TextRect, {AddSaturated(view.Left, 20), AddSaturated(view.Top, 3)},
                          caption);
    // The mark: 16 by 16 pixels.
    const canvas::Rect mark{AddSaturated(view.Left, 1), AddSaturated(view.Top, 2),
                            AddSaturated(view.Left, 17), AddSaturated(view.Top, 18)};
    // save/restore confines the clip, pen and brush changes to the mark, so the caller's frame
    // drawing afterwards is not clipped.
    canvas.save();
    canvas.intersectClipRect(view.TextRect);
    canvas.setPen(canvas::Pen{canvas::rgb(128, 128, 128), 1, canvas::PenStyle::Solid});
    canvas.setBrush(canvas::Brush{canvas::kColorWhite, canvas::BrushStyle::Clear});
    canvas.drawRectangle(mark);
    // The diagonal runs from the lower left to the upper right, one pixel inside the right and
    // bottom edges. For Left 100 and Top 50, the mark is 101,52 to 117,68 and the line runs from
    // 101,67 to 116,52.
    canvas.drawLine({mark.left, mark.bottom - 1}, {mark.right - 1, mark.top});
    canvas.restore();
}

}  // namespace orvane
