// TrgBandView.cpp: the band object's class descriptor and defaults.
#include "engine/core/TrgBandView.h"

#include <memory>

namespace orvane {

TrgBandView::TrgBandView() {
    ObjectKind = kObjectKindBand;
}

const TrgViewClass& TrgBandView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgBandView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgBandView>(); });
    return descriptor;
}

}  // namespace orvane
