// TInterpretator.cpp: the engine's script interpreter: names, calls and assignments of scripts
// resolved through the report (see the header for the rules).
#include "engine/core/scripting/TInterpretator.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectReference_p.h"
#include "engine/core/model/TrgObject.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/scripting/ReportLookupSources.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "engine/expr/ValueConversion.h"
#include "engine/expr/ValueText.h"
#include "platform/text/CaseMapping.h"

namespace orvane {

void TInterpretator::GetValue(const std::string& name, Value& value) {
    // Called through a copy, so that the callback may replace itself while it runs.
    if (TValueEvent onValue = Engine().GlobalParser().OnValue) onValue(name, value);
}

void TInterpretator::DoFunction(const std::string& name, const Value& p1, const Value& p2,
                                const Value& p3, Value& val) {
    if (TFunctionEvent onFunction = Engine().GlobalParser().OnFunction)
        onFunction(name, p1, p2, p3, val);
}

void TInterpretator::SetValue(const std::string& name, const Value& value) {
    EngineContext& engine = Engine();
    TrgVariables& globals = engine.GlobalVariables();

    // 1. A global variable.
    if (globals.IndexOf(name) >= 0) {
        globals.SetVariable(name, value);
        return;
    }

    // 2. A variable of the report's dictionary.
    if (TrgReport* report = engine.CurrentReport;
        report != nullptr && report->DictionaryLookup != nullptr &&
        report->DictionaryLookup->AssignVariable(name, value))
        return;

    // 3.-5. The names through which a script steers a build.
    TrgBuildControl* build = engine.BuildControl;
    if (text::equalsIgnoreCase(name, "MODALRESULT")) {
        if (build != nullptr && engine.CurrentPage != nullptr &&
            engine.CurrentPage->PageType == ptDialog)
            build->SetModalResult(valueToInteger(value));
        return;
    }
    if (text::equalsIgnoreCase(name, "CURY")) {
        const std::int32_t y = valueToInteger(value);
        if (build != nullptr && build->HasPendingBreak()) build->KeepCurYAfterBreak();
        engine.Position().CurrentY = y;
        return;
    }
    if (text::equalsIgnoreCase(name, "PROGRESS")) {
        if (build != nullptr) build->ShowProgress(valueText(value));
        return;
    }

    // 6. A property of a report object, else a new global variable.
    const ObjectReference reference = resolveObjectReference(name);
    if (reference.object != nullptr && reference.object->FindProperty(reference.property)) {
        reference.object->SetPropValue(reference.property, value);
        return;
    }
    globals.SetVariable(name, value);
}

bool TInterpretator::StopRequested() {
    const EngineContext& engine = Engine();
    const TrgReport* report =
        engine.MasterReport != nullptr ? engine.MasterReport : engine.CurrentReport;
    return report != nullptr && report->Terminated;
}

}  // namespace orvane
