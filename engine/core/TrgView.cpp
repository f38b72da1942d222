// TrgView.cpp: the page object base: its class descriptor and the engine's CurrentView.
#include "engine/core/TrgView.h"

#include "engine/core/EngineContext_p.h"

namespace orvane {

TrgView::~TrgView() {
    if (EngineContext* engine = ExistingEngine(); engine != nullptr && engine->CurrentView == this)
        engine->CurrentView = nullptr;
}

const TrgViewClass& TrgView::StaticClass() {
    static const TrgViewClass descriptor("TrgView", nullptr, nullptr);
    return descriptor;
}

}  // namespace orvane
