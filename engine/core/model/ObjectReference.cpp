// ObjectReference.cpp: resolving "Object.Member" names to report objects (see the header).
#include "engine/core/model/ObjectReference_p.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgView.h"
#include "platform/text/Ascii.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace orvane {
namespace {

// True when an object part names a report page: upper-cased, it begins with "PAGE" followed by
// a digit ("Page2", "PAGE12"). Then it never names an object, whatever follows the digit.
bool namesPage(std::string_view objectPart) {
    return objectPart.size() > 4 && text::startsWithIgnoringAsciiCase(objectPart, "PAGE") &&
           objectPart[4] >= '0' && objectPart[4] <= '9';
}

// Page `digits` (one-based) of `report`, or nullptr: the digits must form the whole number,
// and a number that is malformed, too large or beyond the report's pages names no page.
TrgPage* pageByNumber(const TrgReport* report, std::string_view digits) {
    if (report == nullptr) return nullptr;
    std::int32_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (error != std::errc() || stop != end) return nullptr;
    if (number < 1 || number > report->Pages.Count()) return nullptr;
    return &report->Pages[number - 1];
}

}  // namespace

ObjectReference resolveObjectReference(std::string_view name) {
    EngineContext& engine = Engine();
    ObjectReference reference{engine.CurrentView, name};
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return reference;

    const std::string_view objectPart = name.substr(0, dot);
    const std::string_view propertyPart = name.substr(dot + 1);
    if (namesPage(objectPart))
        return {pageByNumber(engine.CurrentReport, objectPart.substr(4)), propertyPart};

    if (engine.CurrentReport != nullptr) {
        if (TrgView* view = engine.CurrentReport->FindObject(objectPart); view != nullptr)
            return {view, propertyPart};
    }
    if (engine.CurrentView != nullptr && engine.CurrentView->FindProperty(objectPart) != nullptr)
        return reference;  // a compound property of the current object
    return {nullptr, propertyPart};
}

}  // namespace orvane
