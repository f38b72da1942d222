// TrgDesigner.cpp: the designer component and the rule that only one exists.
#include "designer/TrgDesigner.h"

#include "engine/expr/EngineErrors.h"

namespace orvane {
namespace {

TrgDesigner* instance = nullptr;

}  // namespace

TrgDesigner::TrgDesigner(std::string name) : TrgComponent(std::move(name)) {
    if (instance != nullptr) throw EngineError("You already have one TrgDesigner component");
    instance = this;
}

TrgDesigner::~TrgDesigner() {
    if (instance == this) instance = nullptr;
}

TrgDesigner* TrgDesigner::Instance() noexcept { return instance; }

}  // namespace orvane
