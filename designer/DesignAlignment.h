// DesignAlignment.h: the alignment palette's commands on the selection, and fit to grid.
//
// The reference object R of the aligning commands is the selection's anchor object or, when
// there is none, the selected object last in Objects. Objects with the "Don't move"
// restriction stay where they are. Divisions by 2 truncate toward zero.
//
//     Align(selection, DesignAlign::Tops, surfaceSize);  // every Top = R.Top
//
// With a band selected, "Align left edges" and "Align right edges" pack the objects lying
// vertically inside the first selected band (selected or not, bands excepted) side by side,
// sorted by Left: from the page's left margin rightwards, or from its right margin leftwards.
// Each packed object takes the Top of the leftmost selected object; one that may not move
// keeps its place, but the next still comes after its width.
//
// Not here: recording the change for undo (DesignUndo.h).
#pragma once

#include "platform/canvas/Geometry.h"

#include <cstdint>

namespace orvane {

class TrgDesignSelection;

// The palette's buttons Align1 ... Align10, in their order.
enum class DesignAlign {
    LeftEdges,           // Align1  O.Left = R.Left (with a band: pack from the left)
    HorizontalCenters,   // Align2  O.Left = R.Left + R.Width / 2 - O.Width / 2
    CenterHorizontally,  // Align3  the selection's bounds centred across the surface
    SpaceHorizontally,   // Align4  equal steps between the Lefts
    RightEdges,          // Align5  right edges at R's (with a band: pack from the right)
    Tops,                // Align6  O.Top = R.Top
    VerticalCenters,     // Align7  O.Top = R.Top + R.Height / 2 - O.Height / 2
    CenterVertically,    // Align8  the selection's bounds centred down the surface
    SpaceVertically,     // Align9  equal steps between the Tops
    Bottoms,             // Align10 bottom edges at R's
};

// Whether the selection is one the command works on: a selected band or two objects for the
// edge alignments with packing, one object for centring on the surface, three for spacing,
// two for the others.
bool AlignmentApplies(const TrgDesignSelection& selection, DesignAlign command);

// Applies `command` to the selection (nothing when it does not apply). `surfaceSize` is the
// width and height of the design surface that the centring commands centre in.
void Align(const TrgDesignSelection& selection, DesignAlign command, canvas::Point surfaceSize);

// Rounds Left and Top of every selected object that may move, and Width and Height of every
// one that may be sized, to the nearest multiple of `gridSize` (halves to even); a width or
// height that would become 0 becomes one grid step.
void FitToGrid(const TrgDesignSelection& selection, std::int32_t gridSize);

}  // namespace orvane
