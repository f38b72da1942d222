// ReportCommands.h: the slot through which the script interpreter offers its report commands
// (SETARRAY, GETARRAY, ...) to the report's CallFunction.
//
// CallFunction asks the function libraries first, then the installed command handler, then
// hands a name nobody handled to the object it designates (CallObjectMethod), and finally
// calls the report's OnUserFunction event. With no handler installed, the command step is
// skipped.
//
// Not here: the commands themselves (the script interpreter), CallFunction (ReportFunctions.cpp).
#pragma once

#include "engine/expr/Value.h"

#include <functional>
#include <string>

namespace orvane {

class TrgReport;

// Computes the report command `name` (upper-cased) from the argument texts p1..p3 into `val`
// and answers true; answers false, leaving `val` alone, for a name that is not a command.
using TrgReportCommandHandler =
    std::function<bool(TrgReport& report, const std::string& name, const Value& p1,
                       const Value& p2, const Value& p3, Value& val)>;

// Installs the handler (an empty function removes it); returns the one installed before.
TrgReportCommandHandler SetReportCommandHandler(TrgReportCommandHandler handler);

// Hands `name` to the object it designates: without ".", the engine's current object with the
// whole name as method; with ".", the object named before the first "." ("Memo1.Hide",
// "Page2.Method") with the rest as method, or the current object with the whole name when no
// object has that name but the current object has such a property ("Font.Name"). Sets `val`
// to the object's DoMethod result (called with the argument texts) and answers true; answers
// false, leaving `val` alone, when no object is designated.
bool CallObjectMethod(const std::string& name, const Value& p1, const Value& p2,
                      const Value& p3, Value& val);

}  // namespace orvane
