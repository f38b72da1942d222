// DesignerStatus.h: what the designer's status bar says: the unit name (panel 0); the position
// and size of the only selected object or of the rectangle being inserted, with a picture's
// scale, or the pointer's position over the page (panel 1); the only selected object's name
// with its band type or first text line (panel 2).
//
// Positions and sizes are pairs: pixels as "x;y", millimetres and inches as "x; y" with two
// decimals ("5,00; 10,00" where the decimal separator is a comma). A picture's scale is
// "% " + width × 100 div the image's width + "," + the same for the heights.
//
// Not here: the status bar widget (TrgDesignerForm.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <optional>
#include <string>

namespace orvane {

class TrgDesignSelection;

struct TrgDesignStatus {
    std::string Units;     // "Pixels", "MM" or "Inches"
    std::string Position;  // at x 20 of panel 1
    std::string Size;      // at x 110
    std::string Scale;     // at x 170
    std::string Name;      // panel 2
};

// The status for `selection` (may be null) in `units` (kUnits*). `inserting` is the rectangle
// an insertion tool is drawing; `pointer` the pointer's position over the page.
TrgDesignStatus DesignStatusOf(const TrgDesignSelection* selection, int units,
                               std::optional<canvas::Rect> inserting,
                               std::optional<canvas::Point> pointer);

// The unit after `units` when the unit panel is double-clicked: pixels, millimetres, inches.
int NextUnits(int units);

}  // namespace orvane
