// EmptyContent.h: how an object without content shows itself (an empty picture in the
// designer, an embedded-document object without a document): its caption in Arial 8 points
// 20 units right of and 3 below the object's top left corner, clipped to the object, and the
// empty-content mark, a small grey frame with a diagonal, 1 unit right of and 2 below it.
//
// Called between the object's coordinate step and its frame (ApplyDrawScale ... PaintFrame).
#pragma once

#include <string_view>

namespace orvane {

namespace canvas {
class Canvas;
}

class TrgView;

void DrawEmptyContent(canvas::Canvas& canvas, const TrgView& view, std::string_view caption);

}  // namespace orvane
