// TrgMemoView.cpp: the memo object's class descriptor and defaults.
#include "engine/core/TrgMemoView.h"

#include <memory>

namespace orvane {

TrgMemoView::TrgMemoView() {
    ObjectKind = kObjectKindMemo;
}

const TrgViewClass& TrgMemoView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgMemoView", &TrgStretcheable::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgMemoView>(); });
    return descriptor;
}

}  // namespace orvane
