// ReportFunctions.cpp: the report's function callback CallFunction, through which every
// function call of an expression reaches the function libraries, the report commands, the
// report objects' methods and the host's OnUserFunction event.
//
// Not here: the libraries (engine/expr/TrgFunctionLibrary.h), the name lookup
// (ReportLookup.cpp).
#include "engine/core/ReportCommands.h"
#include "engine/core/TrgReport.h"

#include "engine/core/EngineContext.h"
#include "engine/core/TrgPage.h"
#include "engine/core/TrgView.h"
#include "engine/expr/TrgFunctionLibrary.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace orvane {

namespace {

TrgReportCommandHandler& commandHandler() {
    // Never destroyed: reports may call functions while the library unloads.
    static TrgReportCommandHandler* const handler = new TrgReportCommandHandler();
    return *handler;
}

// "PAGE" followed by a digit, in any case, names a page of the current report.
bool namesPage(std::string_view objectPart) {
    if (objectPart.size() <= 4 || objectPart[4] < '0' || objectPart[4] > '9') return false;
    for (std::size_t i = 0; i < 4; ++i)
        if ((objectPart[i] & ~0x20) != "PAGE"[i]) return false;
    return true;
}

TrgPage* pageByNumber(const TrgReport* report, std::string_view digits) {
    if (report == nullptr) return nullptr;
    int number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (error != std::errc() || stop != end) return nullptr;
    if (number < 1 || number > report->Pages.Count()) return nullptr;
    return &report->Pages[number - 1];
}

}  // namespace

TrgReportCommandHandler SetReportCommandHandler(TrgReportCommandHandler handler) {
    return std::exchange(commandHandler(), std::move(handler));
}

bool CallObjectMethod(const std::string& name, const Value& p1, const Value& p2,
                      const Value& p3, Value& val) {
    EngineContext& engine = Engine();
    TrgObject* object = engine.CurrentView;
    std::string_view method = name;
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        const std::string_view objectPart = std::string_view(name).substr(0, dot);
        const std::string_view rest = std::string_view(name).substr(dot + 1);
        if (namesPage(objectPart)) {
            object = pageByNumber(engine.CurrentReport, objectPart.substr(4));
            method = rest;
        } else if (TrgView* view = engine.CurrentReport != nullptr
                                       ? engine.CurrentReport->FindObject(objectPart)
                                       : nullptr) {
            object = view;
            method = rest;
        } else if (engine.CurrentView == nullptr ||
                   engine.CurrentView->FindProperty(objectPart) == nullptr) {
            object = nullptr;  // no object of that name, and no compound property either
        }
    }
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
