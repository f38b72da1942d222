// BracketSubstitution.cpp: SubstituteExpression, the text of one bracketed expression of a
// text object (see BracketSubstitution.h for the steps).
#include "engine/core/scripting/BracketSubstitution.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "engine/expr/DisplayFormats.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/ValueComparison.h"

namespace orvane {

namespace {

// The value of `expression` as the current report's lookup gives it.
Value lookupExpression(const std::string& expression) {
    EngineContext& engine = Engine();
    if (TrgReport* report = engine.CurrentReport) {
        Value value;
        report->LookupValue(expression, value);
        return value;
    }
    return engine.GlobalParser().Calc(expression);
}

bool equalsZero(const Value& value) {
    try {
        return valueRelationHolds(value, ValueRelation::Equal, Value::byte(0));
    } catch (const EngineError&) {
        return false;
    }
}

}  // namespace

std::string SubstituteExpression(std::string_view bracketText) {
    EngineContext& engine = Engine();
    engine.EvaluatingName.clear();
    const TrgView* view = engine.CurrentView;
    const FormattedExpression formatted =
        view != nullptr ? ParseFormatSuffix(bracketText, view->DisplayFormat, view->CustomFormat)
                        : ParseFormatSuffix(bracketText, defaultDisplayFormat(), {});

    engine.CurrentValue = lookupExpression(formatted.Expression);

    // Read again: an event of the lookup may have destroyed the current object.
    view = engine.CurrentView;
    const bool hideZeros = view != nullptr && (view->Flags & kMemoHideZeros) != 0;
    if (hideZeros && !engine.CurrentValue.isString() && equalsZero(engine.CurrentValue))
        engine.CurrentValue = Value::string(std::string());

    if (engine.CollectingAggregates) return std::string();
    return FormatValue(engine.CurrentValue, formatted.Descriptor, formatted.Mask);
}

}  // namespace orvane
