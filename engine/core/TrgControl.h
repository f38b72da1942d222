// TrgControl.h: the bases of the objects placed on dialog pages: TrgControl for controls the
// user sees (edit boxes, buttons, ...), TrgNonVisualControl for the components that only
// stand on the page as an icon (database connections, tables, queries).
//
// Both are abstract (their descriptors have no constructor) and have ObjectKind 10: files
// name each control by its class name. A control kind gives its own base name ("Edit",
// "Button"); these bases keep TrgView's "View".
//
// Not here yet: the window control a control shows, the component a non-visual control stands
// for, their drawing and property access.
#pragma once

#include "engine/core/TrgView.h"

namespace orvane {

class TrgControl : public TrgView {
public:
    static const TrgViewClass& StaticClass();

protected:
    TrgControl() = default;
};

class TrgNonVisualControl : public TrgControl {
public:
    static const TrgViewClass& StaticClass();

protected:
    TrgNonVisualControl() = default;
};

}  // namespace orvane
