// TrgLineView.cpp: the line object's class descriptor and defaults.
#include "engine/core/TrgLineView.h"

#include <memory>

namespace orvane {

TrgLineView::TrgLineView() {
    ObjectKind = kObjectKindLine;
}

const TrgViewClass& TrgLineView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgLineView", &TrgStretcheable::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgLineView>(); });
    return descriptor;
}

}  // namespace orvane
