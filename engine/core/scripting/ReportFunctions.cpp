// ReportFunctions.cpp: the report's function callback CallFunction, through which every
// function call of an expression reaches the function libraries, the report commands, the
// report objects' methods and the host's OnUserFunction event.
//
// Not here: the libraries (engine/expr/TrgFunctionLibrary.h), the commands and object methods
// (ReportCommands.cpp), the name lookup (ReportLookup.cpp).
#include "engine/core/model/TrgReport.h"

#include "engine/expr/TrgFunctionLibrary.h"

namespace orvane {

void TrgReport::CallFunction(const std::string& name, const Value& p1, const Value& p2,
                             const Value& p3, Value& val) {
    val = Value::string("0");
    if (FunctionLibraries().CallLibraries(name, p1, p2, p3, val)) return;
    CallReportCommand(name, p1, p2, p3, val);
    if (OnUserFunction) OnUserFunction(name, p1, p2, p3, val);
}

}  // namespace orvane
