// VariantBridge.cpp: text to VARIANT through the platform's conversion (see the header).
#include "engine/expr/VariantBridge_p.h"

#include "platform/com/BString.h"

namespace orvane::detail {

bool convertText(std::string_view text, VARTYPE type, VARIANT& out) {
    com::BString source = com::BString::fromUtf8(text);
    VARIANT in;
    VariantInit(&in);
    in.vt = VT_BSTR;
    in.bstrVal = source.get();
    VariantInit(&out);
    return SUCCEEDED(VariantChangeType(&out, &in, 0, type));
}

}  // namespace orvane::detail
