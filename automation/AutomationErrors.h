// AutomationErrors.h: the OLE system error of the automation layer.
//
// A COM call that fails inside the automation object raises EOleSysError carrying the call's
// HRESULT; at the object's member boundary that code is what the host gets back, while any
// other exception becomes E_UNEXPECTED (TBrenlo.h). The message is the system's text of the
// code ("OLE error XXXXXXXX" when it has none), or what the failing call said about itself.
//
// Not here: the engine's own errors (engine/expr/EngineErrors.h).
#pragma once

#include "engine/expr/EngineErrors.h"
#include "platform/com/OrvaneCom.h"

#include <string>

namespace orvane {

class EOleSysError : public EngineError {
public:
    EOleSysError(const std::string& message, HRESULT errorCode, DWORD helpContext = 0);

    const char* className() const noexcept override { return "EOleSysError"; }
    HRESULT errorCode() const noexcept { return errorCode_; }
    DWORD helpContext() const noexcept { return helpContext_; }

private:
    HRESULT errorCode_;
    DWORD helpContext_;
};

// The system's text for a code ("Catastrophic failure" for E_UNEXPECTED), or "OLE error
// 8000FFFF" (eight upper-case hex digits) for a code it has no text for.
std::string oleErrorMessage(HRESULT code);

// Returns `result` when it is a success code; otherwise throws EOleSysError with `result` and
// oleErrorMessage(result).
HRESULT oleCheck(HRESULT result);

// The same for a call that sets the thread's error information when it fails: the message and
// help context come from that information when it holds a description (it is taken). Clear the
// information before such a call (SetErrorInfo(0, nullptr)), so that an old one is not taken
// for the call's.
HRESULT oleCheckWithErrorInfo(HRESULT result);

}  // namespace orvane
