// BracketSubstitution.cpp: evaluating one bracketed expression of a text object.
#include "engine/core/scripting/BracketSubstitution.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/ValueText.h"

namespace orvane {

std::string SubstituteExpression(std::string_view bracketText) {
    EngineContext& engine = Engine();
    engine.EvaluatingName.clear();
    Value value;
    if (TrgReport* report = engine.CurrentReport) report->LookupValue(std::string(bracketText), value);
    else value = engine.GlobalParser().Calc(bracketText);
    engine.CurrentValue = value;
    if (engine.CollectingAggregates) return {};
    return valueText(value);
}

}  // namespace orvane
