// DesignStacking.h: the stacking order of a page's objects (their order in Objects, the first
// drawn first): bringing the selection to the front, sending it to the back, and the band
// order every insertion and stacking change ends with.
//
// Objects with the "Don't move" restriction keep their place in the stacking order too.
//
// Not here: recording the order for undo (DesignUndo.h).
#pragma once

namespace orvane {

class TrgDesignSelection;
class TrgPage;

// Moves every selected object that may move to the end of Objects, keeping their relative
// order, then reorders the bands.
void BringToFront(const TrgDesignSelection& selection);

// Moves every selected object that may move to the start of Objects, keeping their relative
// order, then reorders the bands.
void SendToBack(const TrgDesignSelection& selection);

// Puts the bands first in Objects, in their relative order; then the first overlay band at
// position 0 and every cross band (header, data, footer) at the end of the bands. The other
// objects follow in their relative order.
void ReorderBands(TrgPage& page);

}  // namespace orvane
