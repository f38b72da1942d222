// TrgLineView.cpp: the line object's class descriptor, defaults and property list.
#include "engine/core/model/TrgLineView.h"

#include <memory>

namespace orvane {

TrgLineView::TrgLineView() {
    ObjectKind = kObjectKindLine;
    FrameTyp = kFrameLeft;
    FillColor = 0xFFFFFF;
}

const TrgViewClass& TrgLineView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgLineView", &TrgStretcheable::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgLineView>(); });
    return descriptor;
}

void TrgLineView::DefineProperties() {
    TrgStretcheable::DefineProperties();
    AddProperty("Stretched", kPropBoolean);
}

}  // namespace orvane
