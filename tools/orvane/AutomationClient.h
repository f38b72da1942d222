// A late-bound automation client for the tool's report and design commands: it enters a
// single-threaded apartment, activates a class by ProgID through the registry and calls the
// object's members by name through IDispatch only (GetIDsOfNames, Invoke), as any COM host
// would.
//
//   AutomationClient brenlo(u"Orvane.Brenlo");
//   brenlo.putProperty(u"ReportFileName", std::string("sales.rgf"));
//   brenlo.callMethod(u"Report", {true, std::uint16_t{2}});
//
// Failures throw AutomationError: its message is the object's own description of the error
// (the EXCEPINFO of a failed Invoke) when it gave one, else the HRESULT; for a class that is not
// registered it says so and suggests `orvane register`.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/com/OrvaneCom.h"

namespace orvane::tool {

class AutomationError : public std::runtime_error {
public:
    AutomationError(const std::string& message, HRESULT code)
        : std::runtime_error(message), code_(code) {}
    HRESULT code() const noexcept { return code_; }

private:
    HRESULT code_;
};

// An argument: UTF-8 text (passed as a BSTR), a Boolean (VT_BOOL) or a 16-bit unsigned
// number (VT_UI2).
using AutomationValue = std::variant<std::string, bool, std::uint16_t>;

class AutomationClient {
public:
    // CoInitialize, CLSIDFromProgID, CoCreateInstance for IDispatch.
    explicit AutomationClient(std::u16string_view progId);
    ~AutomationClient();
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // Sets property `name` to `value` (DISPATCH_PROPERTYPUT).
    void putProperty(std::u16string_view name, const AutomationValue& value);
    // Calls method `name` with `arguments` in call order; optional arguments left off the end
    // take the member's defaults.
    void callMethod(std::u16string_view name, const std::vector<AutomationValue>& arguments = {});

private:
    DISPID memberId(std::u16string_view name) const;
    void invoke(std::u16string_view name, WORD flags,
                const std::vector<AutomationValue>& arguments);

    std::string progId_;
    bool apartmentEntered_ = false;
    IDispatch* object_ = nullptr;
};

}  // namespace orvane::tool
