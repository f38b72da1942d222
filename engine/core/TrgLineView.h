// TrgLineView.h: the line object: a vertical or horizontal line drawn along one side of
// its rectangle.
//
// ObjectKind 4 (line), base name "Line", stored class name "TrgLineView".
//
// Not here yet: its frame fields and drawing.
#pragma once

#include "engine/core/TrgStretcheable.h"

namespace orvane {

class TrgLineView : public TrgStretcheable {
public:
    TrgLineView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Line"; }
};

}  // namespace orvane
