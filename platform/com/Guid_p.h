// Guid_p.h: internal helpers for GUIDs as text, shared by the runtime's sources.
// The public C functions (StringFromGUID2, CLSIDFromString, ...) are built on these.
#pragma once

#include "platform/com/OrvaneCom.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::com::detail {

// Characters in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
inline constexpr std::size_t kGuidTextLength = 38;

// The braced, upper-case form.
std::u16string formatGuid(const GUID& guid);
std::string formatGuidUtf8(const GUID& guid);

// Parses exactly the braced form (hex digits of either case); false, and `guid` untouched,
// for anything else.
bool parseGuid(std::u16string_view text, GUID& guid);
bool parseGuidUtf8(std::string_view text, GUID& guid);

}  // namespace orvane::com::detail
