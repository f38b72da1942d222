// HResultText.h: the symbolic names and system message texts of the HRESULT codes Orvane meets,
// from one table, for messages to users and hosts.
//
//   hresultName(E_INVALIDARG)     -> "E_INVALIDARG"
//   hresultMessage(E_INVALIDARG)  -> "The parameter is incorrect."
//   hresultMessage(S_FALSE)       -> ""   (a known code without a system text)
//
// Both answer an empty view for a code not in the table; callers choose their own fallback
// (such as the code in hexadecimal). Not here: error information objects (OrvaneCom.h).
#pragma once

#include "platform/com/OrvaneAutomation.h"

#include <string_view>

namespace orvane::com {

// The code's symbolic name, such as "REGDB_E_CLASSNOTREG"; empty when the code is unknown.
ORVANE_COM_CPP_API std::string_view hresultName(HRESULT code);

// The system's message text for the code, such as "Class not registered"; empty when the code
// is unknown or has no text.
ORVANE_COM_CPP_API std::string_view hresultMessage(HRESULT code);

}  // namespace orvane::com
