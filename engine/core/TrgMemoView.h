// TrgMemoView.h: the text object: lines of text and bracketed expressions, laid out in its
// rectangle.
//
// ObjectKind 0 (text), base name "Memo", stored class name "TrgMemoView".
//
// Not here yet: font, alignment, highlight and spacing fields, text layout and drawing.
#pragma once

#include "engine/core/TrgStretcheable.h"

namespace orvane {

class TrgMemoView : public TrgStretcheable {
public:
    TrgMemoView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Memo"; }
};

}  // namespace orvane
