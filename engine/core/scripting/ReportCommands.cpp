// ReportCommands.cpp: TrgReport::CallReportCommand, the report commands of scripts and
// expressions (see ReportCommands.h), and CallObjectMethod, through which every other name
// reaches a report object's method.
#include "engine/core/scripting/ReportCommands.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/ObjectReference_p.h"
#include "engine/core/model/TrgObject.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/scripting/TInterpretator.h"
#include "engine/core/scripting/TrgBuildControl.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/ValueArithmetic.h"
#include "engine/expr/ValueConversion.h"
#include "platform/text/CaseMapping.h"

#include <string_view>

namespace orvane {

namespace {

// An argument's text (the evaluator passes them as Strings; anything else counts as empty).
std::string argumentText(const Value& argument) {
    return argument.isString() ? argument.asString() : std::string();
}

// Evaluates the argument's text with the engine's GlobalParser; a non-String argument is evaluated
// as the empty text.
Value calc(const Value& argument) { return Engine().GlobalParser().Calc(argumentText(argument)); }

// INC and DEC: the name's value plus `step`, assigned back by the engine's interpreter.
void addToVariable(const Value& nameArgument, int step) {
    EngineContext& engine = Engine();
    const std::string name = argumentText(nameArgument);
    Value value;
    // With no OnValue callback the value stays a default-constructed Value, and the arithmetic
    // below works on that.
    if (TValueEvent onValue = engine.GlobalParser().OnValue) onValue(name, value);
    // Only the sign of `step` counts: the amount is always Byte 1, so a step of 5 would still add
    // 1.
    const Value result =
        step > 0 ? addValues(value, Value::byte(1)) : subtractValues(value, Value::byte(1));
    // Goes through the interpreter's SetValue, so an existing global variable is set first, then a
    // dictionary variable, the build names, an object property, and otherwise a new global
    // variable.
    engine.GlobalInterpreter().SetValue(name, result);
}

// The global variable that holds element `index` of the script array `array`.
std::string arrayElementName(const std::string& array, const Value& index) {
    // A String index is used as written, anything else as its decimal integer; array "A" with
    // index 3 gives "Arr_A_3", with index "x" gives "Arr_A_x".
    const std::string key =
        index.isString() ? index.asString() : std::to_string(valueToInteger(index));
    return "Arr_" + array + "_" + key;
}

}  // namespace

bool CallObjectMethod(const std::string& name, const Value& p1, const Value& p2, const Value& p3,
                      Value& val) {
    const ObjectReference reference = resolveObjectReference(name);
    // Nothing designated: `val` keeps what the caller put in it.
    if (reference.object == nullptr) return false;
    val = reference.object->DoMethod(reference.property, p1, p2, p3);
    return true;
}

void TrgReport::CallReportCommand(const std::string& name, const Value& p1, const Value& p2,
                                  const Value& p3, Value& val) {
    EngineContext& engine = Engine();
    TrgBuildControl* build = engine.BuildControl;
    if (name == "STOPREPORT") {
        // Falls back to this report when the engine has no current report.
        TrgReport* report = engine.CurrentReport != nullptr ? engine.CurrentReport : this;
        report->Terminated = true;
    } else if (name == "NEWPAGE") {
        if (build != nullptr) build->NewPageRequested();
    } else if (name == "NEWCOLUMN") {
        if (build != nullptr) build->NewColumnRequested();
    } else if (name == "SHOWBAND") {
        if (build != nullptr) build->ShowBand(argumentText(p1));
    } else if (name == "INC" || name == "DEC") {
        addToVariable(p1, name == "INC" ? 1 : -1);
    } else if (name == "SETARRAY" || name == "GETARRAY") {
        const std::string array = argumentText(p1);
        const bool setting = name == "SETARRAY";
        // A "." in the array name means an object's indexed property rather than a script array
        // held in global variables.
        if (array.find('.') != std::string::npos) {
            const ObjectReference reference = resolveObjectReference(array);
            // An unresolved object ends the command, storing nothing and leaving `val` unchanged.
            if (reference.object == nullptr) return;
            const std::string property = text::toUpper(reference.property);
            // The index is evaluated before the value; the value is evaluated only when setting.
            const Value index = calc(p2);
            if (setting) {
                reference.object->DoMethod("SETINDEXPROPERTY", Value::string(property), index,
                                           calc(p3));
            } else {
                val = reference.object->DoMethod("GETINDEXPROPERTY", Value::string(property), index,
                                                 Value::null());
            }
            return;
        }
        // Both commands evaluate the index the same way, so SETARRAY and GETARRAY with equal
        // indexes name the same variable.
        const std::string element = arrayElementName(array, calc(p2));
        if (setting) engine.GlobalVariables().SetVariable(element, calc(p3));
        else val = engine.GlobalVariables().GetVariable(element);
    } else {
        // The boolean result is dropped, so with no designated object `val` keeps the "0" that
        // CallFunction set.
        CallObjectMethod(name, p1, p2, p3, val);
    }
}

}  // namespace orvane
