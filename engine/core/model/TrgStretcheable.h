// TrgStretcheable.h: the base of objects whose height can follow their content (the text
// object, the line, the rich text add-in).
//
// Abstract: its descriptor has no constructor. Base name "View", as TrgView. It adds nothing
// to the property access of TrgView.
//
// Not here yet: measuring the height the content needs (MeasureHeight, MinimumHeight,
// LeftoverHeight arrive with text layout).
#pragma once

#include "engine/core/model/TrgView.h"

namespace orvane {

class TrgStretcheable : public TrgView {
public:
    static const TrgViewClass& StaticClass();

protected:
    TrgStretcheable() = default;
};

}  // namespace orvane
