// SubReportDrawing.cpp: the designer's look of a sub-report object, a white box with its name;
// a finished page shows nothing of it (its bands print in its place).
//
// Not here: printing the sub-report's page (page formation).
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/model/TrgSubReportView.h"
#include "platform/canvas/Canvas.h"

namespace orvane {

void TrgSubReportView::Draw(canvas::Canvas& canvas) {
    if (Engine().PrintMode) return;
    PlaceByBandAlign(canvas);
    const float frameWidth = FrameWidth;
    FrameWidth = 1.0f;
    ApplyDrawScale();
    canvas.setPen(canvas::Pen{canvas::kColorBlack, 1, canvas::PenStyle::Solid});
    canvas.setBrush(canvas::Brush{canvas::kColorWhite, canvas::BrushStyle::Solid});
    canvas.drawRectangle(canvas::Rect{Left, Top, Saturate(std::int64_t{Left} + Width + 1),
                                      Saturate(std::int64_t{Top} + Height + 1)});
    canvas::Font font;
    font.name = "Arial";
    font.size = 8;
    canvas.setFont(font);
    canvas.setBackgroundMode(canvas::BackgroundMode::Transparent);
    canvas.textOutClipped(TextRect, {AddSaturated(Left, 2), AddSaturated(Top, 2)}, Name());
    RestoreDesignCoords();
    FrameWidth = frameWidth;
}

}  // namespace orvane
