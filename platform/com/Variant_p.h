// Variant_p.h: internal helpers shared by the VARIANT and SAFEARRAY functions.
#pragma once

#include "platform/com/OrvaneCom.h"

namespace orvane::com::detail {

// True for the type tags this runtime can hold, clear and copy: the scalar types, VT_BSTR,
// VT_UNKNOWN, VT_DISPATCH and VT_DECIMAL, each alone, with VT_BYREF or with VT_ARRAY (and
// VT_ARRAY | VT_BYREF); VT_VARIANT only with VT_BYREF or VT_ARRAY; VT_EMPTY and VT_NULL alone.
bool isValidVariantType(VARTYPE vt) noexcept;

// True for the base types (without flags) that are both values a VARIANT holds and element
// types automation interfaces pass: the integer and floating types, VT_CY, VT_DATE, VT_BOOL,
// VT_ERROR, VT_BSTR, VT_UNKNOWN and VT_DISPATCH. VT_DECIMAL, VT_VARIANT, VT_EMPTY and VT_NULL
// are not included: a VARIANT and a parameter have different rules for them.
bool isAutomationValueType(VARTYPE base) noexcept;

// For a VT_BYREF variant, fills `value` with the value it refers to, as a variant that borrows
// (does not own) any BSTR, interface or array. A VT_VARIANT reference is followed once; a
// reference to another reference, or a null pointer, gives E_INVALIDARG. A variant that is not
// VT_BYREF is copied bit for bit (also borrowed).
HRESULT borrowReferencedValue(const VARIANT& source, VARIANT& value) noexcept;

}  // namespace orvane::com::detail
