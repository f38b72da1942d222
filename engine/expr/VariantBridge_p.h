// VariantBridge_p.h: the platform's text conversions (VariantChangeType), reached from the
// engine's value rules. Internal to engine/expr.
#pragma once

#include "platform/com/OrvaneCom.h"

#include <string_view>

namespace orvane::detail {

// Converts UTF-8 `text` to a VARIANT of `type` (VT_R8, VT_DATE, …) by the platform's rules;
// false when the text does not convert. `out` holds a value of `type` only on success.
bool convertText(std::string_view text, VARTYPE type, VARIANT& out);

}  // namespace orvane::detail
