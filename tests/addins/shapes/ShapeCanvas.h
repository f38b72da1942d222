// ShapeCanvas.h: a white 200 × 160 picture to draw one object on at scale 1, in print mode or
// in the designer; and for whole finished pages the six figures in a row.
#pragma once

#include "addins/shapes/TrgShapeView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/QtCanvas.h"
#include "tests/addins/AddinPages.h"

#include <QImage>

namespace orvane::testing {

inline constexpr canvas::Color kRed = canvas::rgb(255, 0, 0);
inline constexpr canvas::Color kBlue = canvas::rgb(0, 0, 255);
inline constexpr canvas::Color kGrey = canvas::rgb(128, 128, 128);
inline constexpr canvas::Color kYellow = canvas::rgb(255, 255, 0);
inline constexpr canvas::Color kWhite = canvas::kColorWhite;
inline constexpr canvas::Color kBackground = canvas::rgb(0, 128, 0);  // dark green

// Draws `view` on a picture filled with kBackground; `printing` picks print mode or the
// designer.
inline QImage drawn(TrgView& view, bool printing, int width = 200, int height = 160) {
    return drawnView(view, printing, width, height, QColor(0, 128, 0));
}

inline void place(TrgView& view, int left, int top, int width, int height) {
    view.Left = left;
    view.Top = top;
    view.Width = width;
    view.Height = height;
}

// The six figures, 60 units wide and `height` high, 80 units apart from the left at `top`,
// printed into a finished page's stream: a red rectangle, a yellow rounded rectangle, a light
// blue ellipse, then a transparent triangle and both diagonals, all framed in blue, 2 wide.
inline void printEveryShape(std::string& stream, int top, int height) {
    const canvas::Color fills[] = {kRed,     kYellow,  canvas::rgb(0, 160, 255),
                                   kNoColor, kNoColor, kNoColor};
    for (std::uint8_t shape = 0; shape <= skDiagonal2; ++shape) {
        TrgShapeView view;
        place(view, 20 + shape * 80, top, 60, height);
        view.Shape = shape;
        view.FillColor = fills[shape];
        view.FrameColor = kBlue;
        view.FrameWidth = 2;
        view.WorkLines = view.Memo;
        AppendPageRecord(stream, view);
    }
}

}  // namespace orvane::testing
