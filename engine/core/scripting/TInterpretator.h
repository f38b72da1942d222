// TInterpretator.h: the engine's script interpreter, connecting scripts to the report.
//
// One instance lives in the engine context (Engine().GlobalInterpreter()). It compiles and runs
// scripts as TrgInterpretator does (the language and the compiled form are described there)
// and resolves what a script names through the engine:
//
//   GetValue     the value callback of the engine's GlobalParser (the report's LookupValue
//                during a build)
//   DoFunction   the function callback of GlobalParser (the report's CallFunction: function
//                libraries, report commands, object methods, the host's OnUserFunction)
//   SetValue     the first rule that matches the name:
//                1. a name GlobalVariables holds is set there;
//                2. a name the current report's dictionary knows is stored in the dictionary
//                   for the rest of the build (TrgDictionaryLookup::AssignVariable);
//                3. MODALRESULT (any case): on a dialog page, the page's window takes the
//                   value as an integer as its modal result;
//                4. CURY (any case): when the current band has a pending new page or column
//                   the band keeps the position after the break; the engine's CurrentY takes
//                   the value as an integer;
//                5. PROGRESS (any case): the progress window shows the value's text;
//                6. a property of the object the name designates ("Memo1.Left", "Left" of the
//                   current object) is set; otherwise a new global variable is created.
//   StopRequested  the terminate flag of the engine's MasterReport (or CurrentReport when no
//                build runs): STOPREPORT or the progress window's Cancel ends a looping
//                script before its next line.
//
// Rules 3 to 5 reach the build through Engine().BuildControl (TrgBuildControl.h) and do
// nothing without one. Errors of the callbacks, of conversions and of property writes pass on
// to the code that ran the script.
//
//     std::vector<std::string> lines{"begin Total := 0; Memo1.Left := 40 end"}, errors;
//     TInterpretator& interpreter = Engine().GlobalInterpreter();
//     if (interpreter.PrepareScript(lines, lines, errors)) interpreter.DoScript(lines);
//
// Not here: the report commands (TrgReport::CallReportCommand, ReportCommands.h).
#pragma once

#include "engine/expr/TrgInterpretator.h"

namespace orvane {

class TInterpretator : public TrgInterpretator {
public:
    void GetValue(const std::string& name, Value& value) override;
    void SetValue(const std::string& name, const Value& value) override;
    void DoFunction(const std::string& name, const Value& p1, const Value& p2, const Value& p3,
                    Value& val) override;

protected:
    bool StopRequested() override;
};

}  // namespace orvane
