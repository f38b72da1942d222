// ErrorInfo_p.h: internal shortcut for the runtime's own functions to leave error information
// on the calling thread (the loader's message when a server library will not load, ...).
#pragma once

#include "platform/com/OrvaneCom.h"

#include <string_view>

namespace orvane::com::detail {

// Creates an error object with `source` and `description` (UTF-8) and makes it the calling
// thread's error information. Failures to allocate are ignored: error information is a help,
// never the error itself.
void setErrorInfoText(std::string_view source, std::string_view description);

}  // namespace orvane::com::detail
