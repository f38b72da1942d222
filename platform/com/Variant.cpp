// Variant.cpp: VariantInit, VariantClear, VariantCopy and VariantCopyInd.
//
// A VARIANT owns what it holds: a BSTR, one reference to an interface, a SAFEARRAY. A VT_BYREF
// variant owns nothing; it points at a value held elsewhere. Copies are deep (BSTR and array
// copied, interface AddRef'd), and a copy is made in full before the destination is cleared,
// so a failed copy leaves the destination as it was.
// Not here: conversions between types (VariantChangeType.cpp).
#include "platform/com/Variant_p.h"

#include "platform/com/OrvaneCom.h"

namespace orvane::com::detail {

// Returns true only for the scalar, string and interface base types listed; VT_EMPTY, VT_NULL,
// VT_VARIANT and VT_DECIMAL are decided by isValidVariantType.
bool isAutomationValueType(VARTYPE base) noexcept {
    switch (base) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
    case VT_ERROR:
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH: return true;
    default: return false;
    }
}

// Splits the type into its base and its flag bits, and accepts only VT_BYREF and VT_ARRAY as
// flags. For example, VT_EMPTY | VT_BYREF is rejected, a bare VT_VARIANT is rejected but
// VT_VARIANT | VT_BYREF is accepted, and VT_DECIMAL is accepted with either flag or none.
bool isValidVariantType(VARTYPE vt) noexcept {
    const VARTYPE base = vt & VT_TYPEMASK;
    const VARTYPE flags = vt & ~VT_TYPEMASK;
    // Any other flag bit, such as VT_VECTOR, makes the whole type invalid.
    if ((flags & ~(VT_BYREF | VT_ARRAY)) != 0) return false;
    switch (base) {
    case VT_EMPTY:
    case VT_NULL: return flags == 0;
    case VT_VARIANT: return flags != 0;
    case VT_DECIMAL: return true;
    default: return isAutomationValueType(base);
    }
}

// Gives a non-owning view of the value: `value` shares the BSTR, interface or array with `source`,
// so the caller must never clear it. A by-reference source is read through its pointer once.
HRESULT borrowReferencedValue(const VARIANT& source, VARIANT& value) noexcept {
    if ((source.vt & VT_BYREF) == 0) {
        value = source;
        return S_OK;
    }
    // The type is checked and the pointer tested for null before anything is dereferenced.
    if (!isValidVariantType(source.vt)) return DISP_E_BADVARTYPE;
    if (source.byref == nullptr) return E_INVALIDARG;
    const VARTYPE vt = source.vt & ~VT_BYREF;
    VariantInit(&value);
    if (vt == VT_VARIANT) {
        // Only one level of indirection is followed; a referenced variant that is itself by
        // reference is refused.
        if ((source.pvarVal->vt & VT_BYREF) != 0) return E_INVALIDARG;
        value = *source.pvarVal;
        return S_OK;
    }
    if ((vt & VT_ARRAY) != 0) {
        // An array keeps VT_ARRAY in its type; only the array pointer is read, not its elements.
        value.parray = *source.pparray;
    } else {
        switch (vt) {
        case VT_I1: value.cVal = *source.pcVal; break;
        case VT_UI1: value.bVal = *source.pbVal; break;
        case VT_I2: value.iVal = *source.piVal; break;
        case VT_UI2: value.uiVal = *source.puiVal; break;
        case VT_BOOL: value.boolVal = *source.pboolVal; break;
        case VT_I4: value.lVal = *source.plVal; break;
        case VT_UI4: value.ulVal = *source.pulVal; break;
        case VT_INT: value.intVal = *source.pintVal; break;
        case VT_UINT: value.uintVal = *source.puintVal; break;
        case VT_ERROR: value.scode = *source.pscode; break;
        case VT_R4: value.fltVal = *source.pfltVal; break;
        case VT_I8: value.llVal = *source.pllVal; break;
        case VT_UI8: value.ullVal = *source.pullVal; break;
        case VT_R8: value.dblVal = *source.pdblVal; break;
        case VT_CY: value.cyVal = *source.pcyVal; break;
        case VT_DATE: value.date = *source.pdate; break;
        case VT_BSTR: value.bstrVal = *source.pbstrVal; break;
        case VT_UNKNOWN: value.punkVal = *source.ppunkVal; break;
        case VT_DISPATCH: value.pdispVal = *source.ppdispVal; break;
        case VT_DECIMAL: value.decVal = *source.pdecVal; break;
        default: return DISP_E_BADVARTYPE;
        }
    }
    value.vt = vt;  // after decVal, which overlays vt
    return S_OK;
}

namespace {

// Makes `copy` an owning copy of `source` (which is valid); on failure `copy` owns nothing.
HRESULT copyOwnedValue(const VARIANT& source, VARIANT& copy) {
    // Starts with a bitwise copy and then replaces the parts `source` owns. A by-reference copy
    // only shares the pointer, like the source.
    copy = source;
    if ((source.vt & VT_BYREF) != 0) return S_OK;
    if ((source.vt & VT_ARRAY) != 0) {
        const HRESULT hr = SafeArrayCopy(source.parray, &copy.parray);
        // Resetting the type on failure leaves `copy` owning nothing, so the caller can drop it
        // without clearing.
        if (FAILED(hr)) copy.vt = VT_EMPTY;
        return hr;
    }
    switch (source.vt) {
    case VT_BSTR:
        if (source.bstrVal != nullptr) {
            // Copies by byte length, so odd byte lengths and embedded nulls survive; a null BSTR
            // stays null.
            copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(source.bstrVal),
                                                 SysStringByteLen(source.bstrVal));
            if (copy.bstrVal == nullptr) {
                copy.vt = VT_EMPTY;
                return E_OUTOFMEMORY;
            }
        }
        return S_OK;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (source.punkVal != nullptr) source.punkVal->AddRef();
        return S_OK;
    default: return S_OK;
    }
}

}  // namespace
}  // namespace orvane::com::detail

using orvane::com::detail::isValidVariantType;

// Only the type is set; the rest of the union is left as it was.
void VariantInit(VARIANTARG* pvarg) {
    if (pvarg != nullptr) pvarg->vt = VT_EMPTY;
}

// Frees what the variant owns; a by-reference variant owns nothing, so its target is left alone.
// An invalid type returns before anything is touched. If the array cannot be destroyed, the type
// is kept, so the variant still owns it.
HRESULT VariantClear(VARIANTARG* pvarg) {
    if (pvarg == nullptr) return E_INVALIDARG;
    const VARTYPE vt = pvarg->vt;
    if (!isValidVariantType(vt)) return DISP_E_BADVARTYPE;
    if ((vt & VT_BYREF) == 0) {
        if ((vt & VT_ARRAY) != 0) {
            const HRESULT hr = SafeArrayDestroy(pvarg->parray);
            if (FAILED(hr)) return hr;
        } else if (vt == VT_BSTR) {
            SysFreeString(pvarg->bstrVal);
        } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && pvarg->punkVal != nullptr) {
            pvarg->punkVal->Release();
        }
    }
    pvarg->vt = VT_EMPTY;
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
    if (pvargDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
    if (!isValidVariantType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
    // Copying a variant onto itself returns at once, without copying.
    if (pvargDest == pvargSrc) return S_OK;
    VARIANT copy;
    // The copy is made in full before the destination is cleared, so a failure here leaves the
    // destination unchanged.
    HRESULT hr = orvane::com::detail::copyOwnedValue(*pvargSrc, copy);
    if (FAILED(hr)) return hr;
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        // When the destination cannot be cleared, the new copy is freed and the destination keeps
        // its old value.
        VariantClear(&copy);
        return hr;
    }
    *pvargDest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
    if (pvarDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
    if ((pvargSrc->vt & VT_BYREF) == 0) return VariantCopy(pvarDest, pvargSrc);
    VARIANT referenced;
    // The borrowed value is not owned; VariantCopy then makes an owned copy of it. For example,
    // VT_BSTR | VT_BYREF gives a plain VT_BSTR holding its own copy of the string.
    const HRESULT hr = orvane::com::detail::borrowReferencedValue(*pvargSrc, referenced);
    if (FAILED(hr)) return hr;
    return VariantCopy(pvarDest, &referenced);
}
