// ReportCommands.h: the report commands that scripts and expressions call like functions, and
// how a call reaches a report object's method.
//
// TrgReport::CallFunction asks the function libraries first; a name none of them knows goes to
// TrgReport::CallReportCommand, then to the host's OnUserFunction event. The commands (names
// compared with exact case; the evaluator passes them upper-cased; arguments are the argument
// texts as Strings, "Calc" below is the engine's GlobalParser):
//
//   STOPREPORT                  sets the current report's Terminated flag
//   NEWPAGE, NEWCOLUMN          the current band's pending new page / new column grows by 1
//   SHOWBAND(name)              the current page prints the band `name` (the argument text)
//   INC(name), DEC(name)        the value of `name` (GlobalParser's value callback) plus or
//                               minus Byte 1, assigned back through the engine's interpreter
//   SETARRAY(array, i, value)   GlobalVariables["Arr_<array>_<key>"] := Calc(value), the key
//                               being Calc(i) itself when it is a String, else Calc(i) as an
//                               integer in decimal; with "." in `array` ("Memo1.Memo") the
//                               object's DoMethod SETINDEXPROPERTY(property upper-cased,
//                               Calc(i), Calc(value)) instead
//   GETARRAY(array, i)          the value stored so (Null when there is none), or the object's
//                               DoMethod GETINDEXPROPERTY(property, Calc(i), Null)
//   anything else               the designated object's method (CallObjectMethod below)
// NEWPAGE, NEWCOLUMN and SHOWBAND go to the running build (Engine().BuildControl,
// TrgBuildControl.h) and do nothing when none runs. The commands leave `val` as CallFunction
// set it (the String "0") except GETARRAY and object methods, whose result it receives.
//
// Not here: CallFunction (ReportFunctions.cpp), the libraries (engine/expr/TrgFunctionLibrary.h).
#pragma once

#include "engine/expr/Value.h"

#include <string>

namespace orvane {

// Hands `name` to the object it designates: without ".", the engine's current object with the
// whole name as method; with ".", the object named before the first "." ("Memo1.Hide",
// "Page2.Method") with the rest as method, or the current object with the whole name when no
// object has that name but the current object has such a property ("Font.Name"). Sets `val`
// to the object's DoMethod result (called with the argument texts) and answers true; answers
// false, leaving `val` alone, when no object is designated.
bool CallObjectMethod(const std::string& name, const Value& p1, const Value& p2, const Value& p3,
                      Value& val);

}  // namespace orvane
