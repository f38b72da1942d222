// DesignNavigation.h: the arrow keys' walk from the selected object to its nearest neighbour
// in a direction, and moving an object against that neighbour.
//
// Every object that is neither selected nor a band is rated by its distance from the selected
// object S along the direction plus its offset across it; the smallest rating below 10000
// wins, the first in page order on equal ratings.
//
// Not here: the keys themselves (TrgDesignSurface.h).
#pragma once

namespace orvane {

class TrgDesignSelection;
class TrgView;

enum class DesignDirection { Left, Right, Up, Down };

// The nearest object to `from` in `direction`, or nullptr when there is none.
TrgView* NearestObject(const TrgDesignSelection& selection, const TrgView& from,
                       DesignDirection direction);

// Moves `view` (when it may move) so that it touches `neighbour` on the side `direction`
// points to, when it lies wholly on the other side of that edge.
void MoveAgainst(TrgView& view, const TrgView& neighbour, DesignDirection direction);

}  // namespace orvane
