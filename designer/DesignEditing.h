// DesignEditing.h: what moving and resizing do to the objects of the edited page.
//
// Objects with the "Don't move" restriction are never moved, those with "Don't size" never
// resized; they are skipped silently. A size that would become negative is normalised: the size
// is made positive and the position moved by it, so that the edge that was dragged past the
// opposite one becomes that edge.
//
// Not here: the grid steps of a drag (DesignGeometry.h), which objects are selected
// (DesignSelection.h).
#pragma once

#include "designer/DesignGeometry.h"

#include <cstdint>
#include <optional>

namespace orvane {

class TrgDesignSelection;
class TrgView;

bool MayMove(const TrgView& view);
bool MaySize(const TrgView& view);

// Adds dx, dy to Left and Top of each selected object that may move.
void MoveSelection(const TrgDesignSelection& selection, std::int32_t dx, std::int32_t dy);

// Adds dx, dy to Width and Height of each selected object that may be sized; one that may not
// be sized but may move is moved by them instead.
void ResizeSelection(const TrgDesignSelection& selection, std::int32_t dx, std::int32_t dy);

// Moves the edges of `view` under `handle` by `delta` (the left edge: Left += dx, Width −= dx;
// the right edge: Width += dx; likewise vertically). Returns the handle the drag continues
// with: the mirrored one along each axis whose size had to be normalised. Nothing changes for
// an object that may not be sized.
DesignHandle ResizeByHandle(TrgView& view, DesignHandle handle, canvas::Point delta);

// Resizes a multi-selection to the bounds whose right and bottom edges are `right` and
// `bottom` (kept no further left or up than the bounds' left and top): every selected object
// that may be sized is scaled from its drag origin within the bounds remembered when the drag
// began, each edge rounded on its own so that adjacent objects stay adjacent.
void ScaleSelection(const TrgDesignSelection& selection, std::int32_t right, std::int32_t bottom);

// Two selected objects side by side that share an edge, which the splitter moves between them.
struct TrgDesignSplitter {
    TrgView* LeftObject = nullptr;
    TrgView* RightObject = nullptr;
    std::int32_t X = 0;  // the shared edge
};

// The splitter under `point`, with two or more objects selected: `point` lies inside a selected
// object that is neither a band nor a line, and another selected object that is no band ends
// exactly at its left edge (the point within 0 … 2 right of that edge) or starts exactly at its
// right edge (the point within 0 … 2 left of it).
std::optional<TrgDesignSplitter> SplitterAt(const TrgDesignSelection& selection,
                                            canvas::Point point);

// Moves the shared edge by `dx`: the left object's Width grows by it, the right object's Left
// moves by it and its Width shrinks by it; only when both widths stay above 0, the left object
// may be sized and the right one may be moved and sized.
void MoveSplitter(const TrgDesignSplitter& splitter, std::int32_t dx);

// When exactly one band is selected and may move, selects every object that is no band and
// lies completely inside it, so that moving the band carries its contents.
void SelectBandContents(TrgDesignSelection& selection);

}  // namespace orvane
