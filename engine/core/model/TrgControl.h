// TrgControl.h: the bases of the objects placed on dialog pages: TrgControl for controls the
// user sees (edit boxes, buttons, ...), TrgNonVisualControl for the components that only
// stand on the page as an icon (database connections, tables, queries).
//
// Both are abstract (their descriptors have no constructor) and have ObjectKind 10: files
// name each control by its class name. A control kind gives its own base name ("Edit",
// "Button"); these bases keep TrgView's "View". A control's FillColor is the button face
// colour 0x8000000F and its FrameTyp 0; a non-visual control is 28 x 28.
//
// Property lists: a control offers "Name", "Left", "Top", "Width", "Height", "Visible" and
// "Restrictions"; a non-visual control "Name" and "Restrictions". Reading and writing by name
// is TrgView's.
//
// Not here yet: the window control a control shows (writing VISIBLE will also show or hide
// it), the component a non-visual control stands for (writing NAME will also rename it), its
// icon, drawing.
#pragma once

#include "engine/core/model/TrgView.h"

namespace orvane {

class TrgControl : public TrgView {
public:
    static const TrgViewClass& StaticClass();

    void DefineProperties() override;

protected:
    TrgControl();
};

class TrgNonVisualControl : public TrgControl {
public:
    static const TrgViewClass& StaticClass();

    void DefineProperties() override;

protected:
    TrgNonVisualControl();
};

}  // namespace orvane
