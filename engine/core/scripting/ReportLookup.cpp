// ReportLookup.cpp: the report's name lookup: LookupValue, through which every identifier of
// an expression and every bracket of a text object reaches the report, and
// LookupRuntimeValue, which resolves the engine's position names, object properties and the
// named constants.
//
// The order of the steps is fixed: the first step that yields a value ends the lookup. Special
// names are compared with exact letter case (an expression's identifiers arrive upper-cased,
// a bracket's name as written), global variables and properties ignoring case.
//
// Not here: the evaluator (TrgParser), the dictionary and the datasets (reached through the
// slots of ReportLookupSources.h), the build that keeps the counters read here.
#include "engine/core/model/TrgReport.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectReference_p.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/scripting/ReportLookupSources.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <cstdint>
#include <string_view>
#include <system_error>

namespace orvane {

namespace {

// A 64-bit intermediate result as the 32-bit Integer the engine hands out (wrapping, as the
// engine's 32-bit arithmetic does; the counters never get near the limits in practice).
Value integerValue(std::int64_t value) { return Value::integer(static_cast<std::int32_t>(value)); }

// The Integer of CALCWIDTH: 0 without a current object; for a text object the width its text
// needs on one line per line, frame and gaps included: the text as last expanded for printing,
// or its own text before the first expansion (expanding here could call CALCWIDTH again); any
// other object's stored width.
Value calcWidth(TrgView* view) {
    if (view == nullptr) return Value::integer(0);
    if (view->ObjectKind == kObjectKindMemo) {
        auto& memo = static_cast<TrgMemoView&>(*view);
        return Value::integer(
            memo.MeasureWidth(memo.WorkLines.empty() ? memo.Memo : memo.WorkLines));
    }
    return Value::integer(view->Width);
}

// The engine's special names of step 3 of LookupValue; false for any other name.
bool lookupSpecialName(std::string_view name, Value& value) {
    EngineContext& engine = Engine();
    if (name == "VALUE") {
        value = engine.CurrentValue;
    } else if (name == "PAGE#") {
        value = integerValue(std::int64_t{engine.PageNo} + 1);
    } else if (name == "DATE") {
        value = Value::date(engine.BuildDate);
    } else if (name == "TIME") {
        value = Value::date(engine.BuildTime);
    } else if (name == "LINE#") {
        value = Value::integer(engine.LineNo);
    } else if (name == "LINETHROUGH#") {
        value = Value::integer(engine.LineThrough);
    } else if (name == "COLUMN#") {
        value = Value::integer(engine.Position().CrossColumn);
    } else if (name == "CURRENT#") {
        value = Value::integer(engine.Position().RecordCounter);
    } else if (name == "TOTALPAGES") {
        value = Value::integer(engine.TotalPages);
    } else if (name == "CALCWIDTH") {
        value = calcWidth(engine.CurrentView);
    } else {
        return false;
    }
    return true;
}

// The right edge of a page's usable area: the sheet width when the page ignores its margins;
// else the sheet width minus the right margin, or the printable area's right edge when that
// margin is 0.
std::int32_t usableRight(const TrgPage& page) {
    const TrgPageMetrics& metrics = page.Metrics;
    if (page.UseMargins == 0) return metrics.SheetWidth;
    if (page.Margins.Right != 0)
        return static_cast<std::int32_t>(std::int64_t{metrics.SheetWidth} - page.Margins.Right);
    return static_cast<std::int32_t>(std::int64_t{metrics.OffsetX} + metrics.PrintWidth);
}

// The position names of LookupRuntimeValue; false for any other name.
bool lookupPositionName(std::string_view name, Value& value) {
    EngineContext& engine = Engine();
    if (name == "CURY") {
        value = Value::integer(engine.Position().CurrentY);
    } else if (name == "FREESPACE") {
        value =
            integerValue(std::int64_t{engine.Position().BottomLimit} - engine.Position().CurrentY);
    } else if (name == "FINALPASS") {
        value = Value::boolean(engine.MasterReport != nullptr && engine.MasterReport->FinalPass);
    } else if (name == "PAGEHEIGHT") {
        value = Value::integer(engine.Position().BottomLimit);
    } else if (name == "PAGEWIDTH") {
        value = Value::integer(engine.CurrentPage ? usableRight(*engine.CurrentPage) : 0);
    } else {
        return false;
    }
    return true;
}

// The undefined-symbol error: "Undefined symbol", a blank and the name in double quotes.
EParserError undefinedSymbol(const std::string& name) {
    return EParserError(resources::RgLocale().LoadStr(resources::kStrUndefinedSymbol) + " \"" +
                        name + "\"");
}

// Sets the engine's EvaluatingName for the evaluation of one name and clears it on the way
// out, also when the evaluation throws, so that a failed evaluation does not leave a stale
// guard behind for the next lookup of that name.
class EvaluatingNameScope {
public:
    explicit EvaluatingNameScope(const std::string& name) { Engine().EvaluatingName = name; }
    ~EvaluatingNameScope() {
        if (EngineIsRunning()) Engine().EvaluatingName.clear();
    }
    EvaluatingNameScope(const EvaluatingNameScope&) = delete;
    EvaluatingNameScope& operator=(const EvaluatingNameScope&) = delete;
};

}  // namespace

void TrgReport::LookupValue(const std::string& name, Value& value) {
    // 1. The host's OnGetValue event.
    value = Value();
    if (OnGetValue) {
        OnGetValue(name, value);
        if (!value.isEmpty()) return;
    }

    // 2. The dictionary's variables and the dataset fields.
    value = Value::byte(0);
    if (DictionaryLookup != nullptr && DictionaryLookup->LookupVariable(name, value)) return;
    if (FieldLookup != nullptr && FieldLookup->LookupField(name, value)) return;

    // 3. The engine's special names.
    if (lookupSpecialName(name, value)) return;

    // 4. The global variables (a host's values among them).
    if (const Value* global = Engine().GlobalVariables().Find(name); global != nullptr) {
        value = *global;
        return;
    }

    // 5. Position names, object properties and constants.
    value = Value();
    LookupRuntimeValue(name, value);
    if (!value.isEmpty()) return;

    // 6. The name as an expression: a bracket such as [Price * 2]; its identifiers come back
    // here upper-cased.
    if (name != Engine().EvaluatingName) {
        EvaluatingNameScope guard(name);
        value = Engine().GlobalParser().Calc(name);
        return;
    }

    // 7. The name is the very one being evaluated: a single unknown identifier.
    if (!Engine().CollectingAggregates) throw undefinedSymbol(name);
    value = Value();
}

void TrgReport::LookupRuntimeValue(const std::string& name, Value& value) {
    if (lookupPositionName(name, value)) return;

    const ObjectReference reference = resolveObjectReference(name);
    if (reference.object != nullptr && reference.object->FindProperty(reference.property)) {
        value = reference.object->GetPropValue(reference.property);
        return;
    }

    if (const Value* constant = Engine().GlobalConstants().Find(name); constant != nullptr)
        value = *constant;
}

}  // namespace orvane
