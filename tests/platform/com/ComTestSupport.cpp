// ComTestSupport.cpp: the shared pieces of the COM runtime tests.
#include "tests/platform/com/ComTestSupport.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace orvane::com::testing {

// VariantInit first gives VariantCopy an empty destination. value_ then owns its own deep copy,
// and the caller keeps its VARIANT.
ValueObject::ValueObject(const VARIANT& value) {
    VariantInit(&value_);
    VariantCopy(&value_, &value);
}

// VariantClear frees whatever value_ owns, such as a BSTR, or releases an interface it holds.
ValueObject::~ValueObject() { VariantClear(&value_); }

// Only IDispatch is listed, and the table is static so the span outlives the call.
std::span<const InterfaceEntry> ValueObject::interfaceTable() {
    static const InterfaceEntry table[] = {interfaceEntry<ValueObject, IDispatch>(IID_IDispatch)};
    return table;
}

// failure_ is set only here, so once called every later value read fails with this code and text.
void ValueObject::failWith(HRESULT scode, std::u16string description) {
    failure_ = scode;
    failureDescription_ = std::move(description);
}

// Zero type infos and no known names mean clients can reach the value only through DISPID_VALUE.
HRESULT ValueObject::GetTypeInfoCount(UINT* pctinfo) {
    if (pctinfo == nullptr) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT ValueObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo != nullptr) *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT ValueObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return DISP_E_UNKNOWNNAME;
}

// Checks run in a fixed order: the member, then a property get with no arguments, then counting
// the read, then the programmed failure, and last the copy. For example, a plain DISPATCH_METHOD
// call on DISPID_VALUE gets DISP_E_BADPARAMCOUNT.
HRESULT ValueObject::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                            VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT*) {
    if (dispIdMember != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
    if ((wFlags & DISPATCH_PROPERTYGET) == 0 || pDispParams == nullptr || pDispParams->cArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    // The read is counted before the failure check, so failed reads are counted too.
    ++valueReads_;
    if (failure_) {
        if (pExcepInfo != nullptr) {
            *pExcepInfo = EXCEPINFO{};
            pExcepInfo->scode = *failure_;
            pExcepInfo->bstrSource = SysAllocString(u"ValueObject");
            pExcepInfo->bstrDescription = SysAllocString(failureDescription_.c_str());
        }
        return DISP_E_EXCEPTION;
    }
    // With no result VARIANT the read still succeeds and is still counted.
    if (pVarResult == nullptr) return S_OK;
    // The stored value is deep-copied into the caller's VARIANT, and VariantCopy's HRESULT is
    // returned.
    return VariantCopy(pVarResult, &value_);
}

// The count Release returns equals the count before the AddRef. For example, with one owner,
// AddRef makes 2 and Release returns 1.
ULONG referenceCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

std::string describeVariant(const VARIANT& value) {
    char buffer[64];
    switch (value.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    // The cast to signed char makes to_string print a number rather than a character.
    case VT_I1: return "I1:" + std::to_string(static_cast<signed char>(value.cVal));
    case VT_UI1: return "UI1:" + std::to_string(value.bVal);
    case VT_I2: return "I2:" + std::to_string(value.iVal);
    case VT_UI2: return "UI2:" + std::to_string(value.uiVal);
    case VT_I4: return "I4:" + std::to_string(value.lVal);
    case VT_UI4: return "UI4:" + std::to_string(value.ulVal);
    case VT_INT: return "INT:" + std::to_string(value.intVal);
    case VT_UINT: return "UINT:" + std::to_string(value.uintVal);
    case VT_I8: return "I8:" + std::to_string(value.llVal);
    case VT_UI8: return "UI8:" + std::to_string(value.ullVal);
    case VT_R4:
        // %.9g for float and %.17g for double print enough digits to round-trip the value exactly.
        std::snprintf(buffer, sizeof buffer, "R4:%.9g", static_cast<double>(value.fltVal));
        return buffer;
    case VT_R8: std::snprintf(buffer, sizeof buffer, "R8:%.17g", value.dblVal); return buffer;
    case VT_DATE: std::snprintf(buffer, sizeof buffer, "DATE:%.17g", value.date); return buffer;
    // The raw 64-bit integer is shown, which is the currency value times 10000, so 1.2345 prints
    // as CY:12345.
    case VT_CY: return "CY:" + std::to_string(value.cyVal.int64);
    case VT_BOOL:
        // Values other than VARIANT_TRUE (-1) and VARIANT_FALSE (0) print as their number, so a
        // bad boolean stays visible.
        return value.boolVal == VARIANT_TRUE    ? "BOOL:True"
               : value.boolVal == VARIANT_FALSE ? "BOOL:False"
                                                : "BOOL:" + std::to_string(value.boolVal);
    case VT_ERROR:
        // The cast to an unsigned 32-bit value prints a failure code as 8 hex digits with no sign.
        std::snprintf(buffer, sizeof buffer, "ERROR:%08" PRIX32,
                      static_cast<uint32_t>(value.scode));
        return buffer;
    case VT_BSTR: return "BSTR:'" + utf8(value.bstrVal) + "'";
    case VT_DECIMAL: {
        VARIANT text;
        VariantInit(&text);
        // Converting with LOCALE_INVARIANT keeps the text independent of the locale. A failed
        // conversion yields "DECIMAL:?".
        if (FAILED(VariantChangeTypeEx(&text, &value, LOCALE_INVARIANT, 0, VT_BSTR)))
            return "DECIMAL:?";
        std::string result =
            "DECIMAL:" + utf8(text.bstrVal) + "/scale" + std::to_string(value.decVal.scale);
        // The converted BSTR is freed only after it has been copied into result.
        VariantClear(&text);
        return result;
    }
    case VT_UNKNOWN: return value.punkVal ? "UNKNOWN" : "UNKNOWN:null";
    case VT_DISPATCH: return value.pdispVal ? "DISPATCH" : "DISPATCH:null";
    // Any other type prints its vt number, so VT_ARRAY|VT_I4 (0x2000|3) prints "vt8195".
    default: return "vt" + std::to_string(value.vt);
    }
}

}  // namespace orvane::com::testing
