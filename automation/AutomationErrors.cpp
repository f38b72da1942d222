// AutomationErrors.cpp: EOleSysError, the system texts of the codes the automation layer meets,
// and oleCheck.
#include "automation/AutomationErrors.h"

#include "platform/com/BString.h"
#include "platform/com/ComPtr.h"

#include <array>
#include <cstdio>

namespace orvane {

EOleSysError::EOleSysError(const std::string& message, HRESULT errorCode, DWORD helpContext)
    : EngineError(message), errorCode_(errorCode), helpContext_(helpContext) {}

std::string oleErrorMessage(HRESULT code) {
    struct SystemText {
        HRESULT code;
        const char* text;
    };
    static constexpr std::array kSystemTexts{
        SystemText{E_UNEXPECTED, "Catastrophic failure"},
        SystemText{E_NOTIMPL, "Not implemented"},
        SystemText{E_NOINTERFACE, "No such interface supported"},
        SystemText{E_POINTER, "Invalid pointer"},
        SystemText{E_ABORT, "Operation aborted"},
        SystemText{E_FAIL, "Unspecified error"},
        SystemText{E_ACCESSDENIED, "Access is denied."},
        SystemText{E_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
        SystemText{E_INVALIDARG, "The parameter is incorrect."},
        SystemText{CLASS_E_NOAGGREGATION,
                   "Class does not support aggregation (or class object is remote)"},
        SystemText{CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
        SystemText{REGDB_E_CLASSNOTREG, "Class not registered"},
        SystemText{DISP_E_BADINDEX, "Invalid index."},
        SystemText{DISP_E_TYPEMISMATCH, "Type mismatch."},
        SystemText{DISP_E_OVERFLOW, "Out of present range."},
        SystemText{DISP_E_ARRAYISLOCKED, "Memory is locked."},
        SystemText{DISP_E_BADVARTYPE, "Bad variable type."},
        SystemText{TYPE_E_REGISTRYACCESS, "Error accessing the OLE registry."},
        SystemText{TYPE_E_ELEMENTNOTFOUND, "Element not found."},
    };
    for (const SystemText& known : kSystemTexts) {
        if (known.code == code) return known.text;
    }
    char text[32];
    std::snprintf(text, sizeof text, "OLE error %08X", static_cast<unsigned>(code));
    return text;
}

HRESULT oleCheck(HRESULT result) {
    if (FAILED(result)) throw EOleSysError(oleErrorMessage(result), result);
    return result;
}

HRESULT oleCheckWithErrorInfo(HRESULT result) {
    if (SUCCEEDED(result)) return result;
    std::string message;
    DWORD helpContext = 0;
    com::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        com::BString description;
        if (SUCCEEDED(info->GetDescription(description.put()))) message = description.toUtf8();
        if (message.empty() || FAILED(info->GetHelpContext(&helpContext))) helpContext = 0;
    }
    if (message.empty()) message = oleErrorMessage(result);
    throw EOleSysError(message, result, helpContext);
}

}  // namespace orvane
