// ReportFunctions.cpp: the report's function callback CallFunction, through which every
// function call of an expression reaches the function libraries, the report commands, the
// report objects' methods and the host's OnUserFunction event.
//
// Not here: the libraries (engine/expr/TrgFunctionLibrary.h), the name lookup
// (ReportLookup.cpp).
#include "engine/core/ReportCommands.h"
#include "engine/core/TrgReport.h"

#include "engine/core/EngineContext.h"
#include "engine/core/ObjectReference_p.h"
#include "engine/core/TrgPage.h"
#include "engine/core/TrgView.h"
#include "engine/expr/TrgFunctionLibrary.h"

#include <string_view>
#include <utility>

namespace orvane {

namespace {

TrgReportCommandHandler& commandHandler() {
    // Never destroyed: reports may call functions while the library unloads.
    static TrgReportCommandHandler* const handler = new TrgReportCommandHandler();
    return *handler;
}

}  // namespace

TrgReportCommandHandler SetReportCommandHandler(TrgReportCommandHandler handler) {
    return std::exchange(commandHandler(), std::move(handler));
}

bool CallObjectMethod(const std::string& name, const Value& p1, const Value& p2,
                      const Value& p3, Value& val) {
    const ObjectReference reference = resolveObjectReference(name);
    TrgObject* object = reference.object;
    const std::string_view method = reference.property;
    if (object == nullptr) return false;
    val = object->DoMethod(method, p1, p2, p3);
    return true;
}

void TrgReport::CallFunction(const std::string& name, const Value& p1, const Value& p2,
                             const Value& p3, Value& val) {
    val = Value::string("0");
    if (FunctionLibraries().CallLibraries(name, p1, p2, p3, val)) return;
    // A copy: a handler may install another one while it runs.
    const TrgReportCommandHandler handler = commandHandler();
    if (!handler || !handler(*this, name, p1, p2, p3, val))
        CallObjectMethod(name, p1, p2, p3, val);
    if (OnUserFunction) OnUserFunction(name, p1, p2, p3, val);
}

}  // namespace orvane
