// TrgLineView.h: the line object: a vertical or horizontal line drawn along one side of
// its rectangle.
//
// ObjectKind 4 (line), base name "Line", stored class name "TrgLineView". FrameTyp 4 (the
// left side: a vertical line; 8, the top side, gives a horizontal one), FillColor white.
// Its property list adds "Stretched".
//
// Not here: drawing.
#pragma once

#include "engine/core/model/TrgStretcheable.h"

namespace orvane {

class TrgLineView : public TrgStretcheable {
public:
    TrgLineView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Line"; }

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;
    void Draw(canvas::Canvas& canvas) override;
};

}  // namespace orvane
