// AutomationErrors.cpp: EOleSysError, the message of a failed code (the system text from
// platform/com/HResultText.h), and oleCheck.
#include "automation/AutomationErrors.h"

#include "platform/com/BString.h"
#include "platform/com/ComPtr.h"
#include "platform/com/HResultText.h"

#include <cstdio>
#include <string_view>

namespace orvane {

// The message goes to EngineError. The code and help context are kept for the member boundary,
// which returns errorCode() to the host.
EOleSysError::EOleSysError(const std::string& message, HRESULT errorCode, DWORD helpContext)
    : EngineError(message), errorCode_(errorCode), helpContext_(helpContext) {}

// An empty system text means the system has no text for the code. The fallback then formats the
// code as eight upper-case hex digits. "OLE error " plus eight digits plus the terminator is 19
// characters, which fits the 32-byte buffer.
std::string oleErrorMessage(HRESULT code) {
    const std::string_view systemText = com::hresultMessage(code);
    if (!systemText.empty()) return std::string(systemText);
    char text[32];
    std::snprintf(text, sizeof text, "OLE error %08X", static_cast<unsigned>(code));
    return text;
}

// Every success code, S_FALSE included, is returned unchanged.
HRESULT oleCheck(HRESULT result) {
    if (FAILED(result)) throw EOleSysError(oleErrorMessage(result), result);
    return result;
}

// Only an S_OK from GetErrorInfo counts as information being present. The help context is kept
// only when a non-empty description was read. Otherwise the message falls back to the system text
// and the help context to 0.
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
