// VariantChangeType.cpp: conversion of a VARIANT to another type (VariantChangeType(Ex)).
//
// The rules are documented with the declaration in OrvaneCom.h. The conversion is computed
// into a fresh variant and only then stored in the destination, so the destination may be
// the source, and a failed conversion changes nothing.
// Not here: the text forms of numbers and dates (VariantNumberText.cpp, VariantDateText.cpp).
#include "platform/com/OrvaneCom.h"
#include "platform/com/VariantText_p.h"
#include "platform/com/Variant_p.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>

namespace orvane::com::detail {
namespace {

// VT_INT and VT_UINT count as integers along with the sized types.
bool isIntegerType(VARTYPE vt) {
    switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT: return true;
    default: return false;
    }
}

bool isUnsignedType(VARTYPE vt) {
    return vt == VT_UI1 || vt == VT_UI2 || vt == VT_UI4 || vt == VT_UI8 || vt == VT_UINT;
}

// Array targets pass here when they are valid and not by reference, but convert accepts them only
// when the source has exactly the same type. Any non-array target not listed must be an integer
// type.
bool isSupportedTarget(VARTYPE vt) {
    if ((vt & VT_ARRAY) != 0) return isValidVariantType(vt) && (vt & VT_BYREF) == 0;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
    case VT_BSTR:
    case VT_ERROR:
    case VT_UNKNOWN:
    case VT_DISPATCH:
    case VT_DECIMAL: return true;
    default: return isIntegerType(vt);
    }
}

// __int128 holds every bound, including UINT64_MAX. VT_INT and VT_UINT are treated as 32-bit, and
// the default case is VT_UI8 for the integer types the callers pass.
void integerRange(VARTYPE vt, __int128& low, __int128& high) {
    switch (vt) {
    case VT_I1: low = INT8_MIN, high = INT8_MAX; break;
    case VT_UI1: low = 0, high = UINT8_MAX; break;
    case VT_I2: low = INT16_MIN, high = INT16_MAX; break;
    case VT_UI2: low = 0, high = UINT16_MAX; break;
    case VT_I4:
    case VT_INT: low = INT32_MIN, high = INT32_MAX; break;
    case VT_UI4:
    case VT_UINT: low = 0, high = UINT32_MAX; break;
    case VT_I8: low = INT64_MIN, high = INT64_MAX; break;
    default: low = 0, high = UINT64_MAX; break;
    }
}

// Widens to __int128 with the sign kept; cVal is cast to signed char so VT_I1 reads as signed
// whatever the signedness of CHAR. The default case reads VT_UI8.
__int128 integerValueOf(const VARIANT& v) {
    switch (v.vt) {
    case VT_I1: return static_cast<signed char>(v.cVal);
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal;
    case VT_I8: return v.llVal;
    default: return v.ullVal;
    }
}

// The casts truncate, so the caller must have checked `value` against integerRange first.
void storeInteger(VARIANT& result, VARTYPE vt, __int128 value) {
    result.vt = vt;
    switch (vt) {
    case VT_I1: result.cVal = static_cast<CHAR>(value); break;
    case VT_UI1: result.bVal = static_cast<BYTE>(value); break;
    case VT_I2: result.iVal = static_cast<SHORT>(value); break;
    case VT_UI2: result.uiVal = static_cast<USHORT>(value); break;
    case VT_I4: result.lVal = static_cast<LONG>(value); break;
    case VT_UI4: result.ulVal = static_cast<ULONG>(value); break;
    case VT_INT: result.intVal = static_cast<INT>(value); break;
    case VT_UINT: result.uintVal = static_cast<UINT>(value); break;
    case VT_I8: result.llVal = static_cast<LONGLONG>(value); break;
    default: result.ullVal = static_cast<ULONGLONG>(value); break;
    }
}

// A numeric source: exact (integers, currency, DECIMAL, text) or binary (R4, R8, DATE).
struct Number {
    // Selects which member holds the value: `decimal` when exact, otherwise `binary`.
    bool exact = true;
    DecimalNumber decimal;
    double binary = 0;
    // Set only for a binary value that came from VT_R4; it is passed on to fromBinary and
    // formatBinaryText.
    bool singlePrecision = false;
};

Number binaryNumber(double value, bool singlePrecision = false) {
    Number number;
    number.exact = false;
    number.binary = value;
    number.singlePrecision = singlePrecision;
    return number;
}

// Reads a numeric value out of the source: VT_EMPTY is 0, VT_BOOL -1 or 0, text is parsed.
// Sources that are not numbers give DISP_E_TYPEMISMATCH.
HRESULT numberOf(const VARIANT& source, const text::LocaleSettings& locale, Number& number) {
    // Resetting first makes VT_EMPTY an exact zero.
    number = Number();
    switch (source.vt) {
    case VT_EMPTY: return S_OK;
    case VT_BOOL:
        // True becomes -1, not 1, so it converts like the all-bits-set VARIANT_TRUE.
        number.decimal = DecimalNumber::fromInteger(source.boolVal != 0 ? -1 : 0);
        return S_OK;
    case VT_R4: number = binaryNumber(source.fltVal, true); return S_OK;
    case VT_R8: number = binaryNumber(source.dblVal); return S_OK;
    case VT_DATE: number = binaryNumber(source.date); return S_OK;
    case VT_CY:
        // Currency is a 64-bit count of ten-thousandths; lowering the exponent by 4 divides by
        // 10000. For example, int64 12345 becomes 1.2345.
        number.decimal = DecimalNumber::fromInteger(source.cyVal.int64);
        number.decimal.exponent -= 4;
        number.decimal.normalize();
        return S_OK;
    case VT_DECIMAL:
        return decimalFromDecimalType(source.decVal, number.decimal) ? S_OK : E_INVALIDARG;
    case VT_BSTR: {
        ParsedNumber parsed;
        // A null BSTR is read as empty text, since SysStringLen gives 0 for it.
        const std::u16string_view text(source.bstrVal ? source.bstrVal : u"",
                                       SysStringLen(source.bstrVal));
        if (!parseNumberText(text, locale, parsed)) return DISP_E_TYPEMISMATCH;
        // Parsed text is an exact decimal, or else NaN or a signed infinity, which only a binary
        // Number can hold.
        if (parsed.kind == ParsedNumber::Kind::Decimal) number.decimal = std::move(parsed.decimal);
        else if (parsed.kind == ParsedNumber::Kind::NotANumber)
            number = binaryNumber(std::numeric_limits<double>::quiet_NaN());
        else number = binaryNumber(parsed.negative ? -HUGE_VAL : HUGE_VAL);
        return S_OK;
    }
    default:
        if (isIntegerType(source.vt)) {
            number.decimal = DecimalNumber::fromInteger(integerValueOf(source));
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT toInteger(const VARIANT& source, VARTYPE vt, const text::LocaleSettings& locale,
                  VARIANT& result) {
    // VT_BOOL and VT_ERROR are handled before the general number path because their results depend
    // on the target type.
    __int128 low, high, value;
    integerRange(vt, low, high);
    if (source.vt == VT_BOOL) {
        // True is all bits set: -1, or the largest value of an unsigned type.
        value = source.boolVal == 0 ? 0 : isUnsignedType(vt) ? high : -1;
    } else if (source.vt == VT_ERROR) {
        // An error code converts only to the 32-bit integer types. For unsigned targets its bits
        // are reinterpreted, so an scode of -1 becomes 4294967295 as VT_UI4.
        if (vt != VT_I4 && vt != VT_UI4 && vt != VT_INT && vt != VT_UINT)
            return DISP_E_TYPEMISMATCH;
        value = isUnsignedType(vt) ? static_cast<__int128>(static_cast<ULONG>(source.scode))
                                   : static_cast<__int128>(source.scode);
    } else {
        Number number;
        const HRESULT hr = numberOf(source, locale, number);
        if (FAILED(hr)) return hr;
        if (number.exact) {
            if (!decimalToInteger(number.decimal, value)) return DISP_E_OVERFLOW;
        } else {
            if (!std::isfinite(number.binary)) return DISP_E_OVERFLOW;
            const double rounded = roundHalfEven(number.binary);
            // 2e19 is above UINT64_MAX (about 1.8e19), so every value that could still fit reaches
            // the exact range check below, and the cast to __int128 stays defined.
            if (std::fabs(rounded) > 2e19) return DISP_E_OVERFLOW;
            value = static_cast<__int128>(rounded);
        }
    }
    // Each path ends at this check. For example, -1 to VT_UI1 and 300 to VT_I1 both overflow.
    if (value < low || value > high) return DISP_E_OVERFLOW;
    storeInteger(result, vt, value);
    return S_OK;
}

HRESULT toDouble(const VARIANT& source, const text::LocaleSettings& locale, double& value) {
    if (source.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
    Number number;
    const HRESULT hr = numberOf(source, locale, number);
    if (FAILED(hr)) return hr;
    if (!number.exact) {
        // Binary values pass through unchanged, NaN and infinities included.
        value = number.binary;
        return S_OK;
    }
    return decimalToDouble(number.decimal, value) ? S_OK : DISP_E_OVERFLOW;
}

HRESULT toFloat(const VARIANT& source, const text::LocaleSettings& locale, float& value) {
    if (source.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
    Number number;
    const HRESULT hr = numberOf(source, locale, number);
    if (FAILED(hr)) return hr;
    if (number.exact) return decimalToFloat(number.decimal, value) ? S_OK : DISP_E_OVERFLOW;
    // Finite values beyond float range overflow, for example 1e39. NaN and infinities are cast
    // through unchanged.
    if (std::isfinite(number.binary) && std::fabs(number.binary) > FLT_MAX) return DISP_E_OVERFLOW;
    value = static_cast<float>(number.binary);
    return S_OK;
}

HRESULT toCurrency(const VARIANT& source, const text::LocaleSettings& locale, LONGLONG& value) {
    if (source.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
    Number number;
    const HRESULT hr = numberOf(source, locale, number);
    if (FAILED(hr)) return hr;
    __int128 scaled;
    if (number.exact) {
        DecimalNumber shifted = number.decimal;
        // Raising the exponent by 4 multiplies by 10000, so 1.5 becomes the integer 15000. Zero's
        // exponent is left as it is.
        if (!shifted.isZero()) shifted.exponent += 4;
        if (!decimalToInteger(shifted, scaled)) return DISP_E_OVERFLOW;
    } else {
        if (!std::isfinite(number.binary)) return DISP_E_OVERFLOW;
        // The binary value is scaled to ten-thousandths before rounding. 1e19 is above INT64_MAX
        // (about 9.2e18), so the cast is defined and the exact check below decides.
        const double rounded = roundHalfEven(number.binary * 10000.0);
        if (std::fabs(rounded) > 1e19) return DISP_E_OVERFLOW;
        scaled = static_cast<__int128>(rounded);
    }
    if (scaled < INT64_MIN || scaled > INT64_MAX) return DISP_E_OVERFLOW;
    value = static_cast<LONGLONG>(scaled);
    return S_OK;
}

HRESULT toDecimalType(const VARIANT& source, const text::LocaleSettings& locale, DECIMAL& value) {
    if (source.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
    Number number;
    const HRESULT hr = numberOf(source, locale, number);
    if (FAILED(hr)) return hr;
    if (!number.exact) {
        if (!std::isfinite(number.binary)) return DISP_E_OVERFLOW;
        // The binary value becomes a decimal through fromBinary, with singlePrecision passed
        // along; NaN and infinities were refused just before.
        number.decimal = DecimalNumber::fromBinary(number.binary, number.singlePrecision);
    }
    return decimalToDecimalType(number.decimal, value) ? S_OK : DISP_E_OVERFLOW;
}

HRESULT toDate(const VARIANT& source, const text::LocaleSettings& locale, DATE& value) {
    if (source.vt == VT_BSTR) {
        const std::u16string_view text(source.bstrVal ? source.bstrVal : u"",
                                       SysStringLen(source.bstrVal));
        return parseDateText(text, locale, value) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    double number;
    const HRESULT hr = toDouble(source, locale, number);
    if (FAILED(hr)) return hr;
    if (!isDateInRange(number)) return DISP_E_OVERFLOW;
    value = number;
    return S_OK;
}

// Only ASCII letters are folded; every other character must match exactly.
bool equalsIgnoringAsciiCase(std::u16string_view text, std::u16string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t a = text[i], b = word[i];
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
        if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
        if (a != b) return false;
    }
    return true;
}

HRESULT toBoolean(const VARIANT& source, const text::LocaleSettings& locale, VARIANT_BOOL& value) {
    if (source.vt == VT_BOOL) {
        // Any nonzero boolean becomes VARIANT_TRUE.
        value = source.boolVal != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    if (source.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
    if (source.vt == VT_BSTR) {
        std::u16string_view text(source.bstrVal ? source.bstrVal : u"",
                                 SysStringLen(source.bstrVal));
        // Spaces and tabs are trimmed only for the word test. Text that is neither word falls
        // through to numberOf, which parses the untrimmed text.
        while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
            text.remove_suffix(1);
        if (equalsIgnoringAsciiCase(text, u"true")) {
            value = VARIANT_TRUE;
            return S_OK;
        }
        if (equalsIgnoringAsciiCase(text, u"false")) {
            value = VARIANT_FALSE;
            return S_OK;
        }
    }
    Number number;
    const HRESULT hr = numberOf(source, locale, number);
    if (FAILED(hr)) return hr;
    // NaN compares unequal to 0, so a NaN source converts to true.
    const bool isTrue = number.exact ? !number.decimal.isZero() : number.binary != 0;
    value = isTrue ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT toText(const VARIANT& source, const text::LocaleSettings& locale, USHORT flags,
               BSTR& value) {
    // VT_EMPTY leaves `text` empty, so the result is an allocated empty string.
    std::u16string text;
    switch (source.vt) {
    case VT_EMPTY: break;
    case VT_BSTR:
        value = SysAllocStringByteLen(reinterpret_cast<const char*>(source.bstrVal),
                                      SysStringByteLen(source.bstrVal));
        return value != nullptr ? S_OK : E_OUTOFMEMORY;
    case VT_BOOL:
        // VARIANT_ALPHABOOL selects the words; otherwise true is written as -1, matching its
        // number value.
        if ((flags & VARIANT_ALPHABOOL) != 0) text = source.boolVal != 0 ? u"True" : u"False";
        else text = source.boolVal != 0 ? u"-1" : u"0";
        break;
    case VT_DATE:
        // A date that cannot be formatted is reported as an overflow.
        if (!formatDateText(source.date, locale, text)) return DISP_E_OVERFLOW;
        break;
    case VT_R4: text = formatBinaryText(source.fltVal, true, locale); break;
    case VT_R8: text = formatBinaryText(source.dblVal, false, locale); break;
    default: {
        Number number;
        // Error codes are refused. Every other source numberOf accepts here is exact (an integer,
        // currency or DECIMAL), so only `decimal` is formatted.
        if (source.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
        const HRESULT hr = numberOf(source, locale, number);
        if (FAILED(hr)) return hr;
        text = formatDecimalText(number.decimal, locale);
        break;
    }
    }
    value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return value != nullptr ? S_OK : E_OUTOFMEMORY;
}

// `source` holds no reference and no dispatch object still to be asked for its value.
HRESULT convert(const VARIANT& source, VARTYPE vt, const text::LocaleSettings& locale, USHORT flags,
                VARIANT& result) {
    VariantInit(&result);
    // When the types are the same, including identical array types, the result is a deep copy.
    if (vt == source.vt) return VariantCopy(&result, &source);
    if (vt == VT_EMPTY) return S_OK;  // any value converts to Empty by being dropped
    // Null converts only to Empty or to itself, both of which are handled above.
    if (source.vt == VT_NULL) return DISP_E_TYPEMISMATCH;
    if (vt == VT_NULL) {
        if (source.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
        result.vt = VT_NULL;
        return S_OK;
    }
    // Arrays convert only to exactly their own type, and that case returned at the first check.
    if ((vt & VT_ARRAY) != 0 || (source.vt & VT_ARRAY) != 0) return DISP_E_TYPEMISMATCH;

    HRESULT hr = S_OK;
    switch (vt) {
    case VT_R4: hr = toFloat(source, locale, result.fltVal); break;
    case VT_R8: hr = toDouble(source, locale, result.dblVal); break;
    case VT_CY: hr = toCurrency(source, locale, result.cyVal.int64); break;
    case VT_DATE: hr = toDate(source, locale, result.date); break;
    case VT_BOOL: hr = toBoolean(source, locale, result.boolVal); break;
    case VT_BSTR: hr = toText(source, locale, flags, result.bstrVal); break;
    case VT_DECIMAL: hr = toDecimalType(source, locale, result.decVal); break;
    case VT_ERROR:
        // Only integers of 32 bits or fewer convert to an error code; their value is truncated
        // into the SCODE.
        if (!isIntegerType(source.vt) || source.vt == VT_I8 || source.vt == VT_UI8)
            return DISP_E_TYPEMISMATCH;
        result.scode = static_cast<SCODE>(integerValueOf(source));
        break;
    case VT_UNKNOWN:
        if (source.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
        // IDispatch derives from IUnknown, so the same pointer is kept, with one more reference
        // for the result.
        result.punkVal = source.pdispVal;
        if (result.punkVal != nullptr) result.punkVal->AddRef();
        break;
    case VT_DISPATCH:
        if (source.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
        // A null IUnknown gives a null IDispatch. An object without IDispatch gives a type
        // mismatch.
        result.pdispVal = nullptr;
        if (source.punkVal != nullptr &&
            FAILED(source.punkVal->QueryInterface(IID_IDispatch,
                                                  reinterpret_cast<void**>(&result.pdispVal))))
            return DISP_E_TYPEMISMATCH;
        break;
    default:
        // Every other supported target is an integer type; any other type is refused here.
        if (!isIntegerType(vt)) return DISP_E_BADVARTYPE;
        return toInteger(source, vt, locale, result);
    }
    if (FAILED(hr)) return hr;
    result.vt = vt;  // after decVal, which overlays vt
    return S_OK;
}

// Turns an exception a dispatch call reported into the thread's error information; returns the
// HRESULT the conversion should give for it.
HRESULT takeDispatchException(EXCEPINFO& exception) {
    // The deferred fill-in runs first so that the strings read below are filled in.
    if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetSource(exception.bstrSource);
        create->SetDescription(exception.bstrDescription);
        create->SetHelpFile(exception.bstrHelpFile);
        create->SetHelpContext(exception.dwHelpContext);
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    // The EXCEPINFO strings are freed here because this function took the exception over.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // A failing scode from the exception is passed on; otherwise the generic DISP_E_EXCEPTION is
    // returned.
    return FAILED(exception.scode) ? exception.scode : DISP_E_EXCEPTION;
}

// The value of a dispatch object: its DISPID_VALUE property.
HRESULT fetchValueProperty(IDispatch* dispatch, LCID lcid, VARIANT& value) {
    VariantInit(&value);
    if (dispatch == nullptr) return DISP_E_TYPEMISMATCH;
    DISPPARAMS noArguments = {nullptr, nullptr, 0, 0};
    EXCEPINFO exception = {};
    // Reads the value property as a property get with no arguments; the EXCEPINFO receives any
    // exception the object raises.
    HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYGET, &noArguments,
                                  &value, &exception, nullptr);
    if (hr == DISP_E_EXCEPTION) hr = takeDispatchException(exception);
    // On failure any partial result is cleared, so `value` owns nothing.
    if (FAILED(hr)) VariantClear(&value);
    return hr;
}

}  // namespace
}  // namespace orvane::com::detail

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid,
                            USHORT wFlags, VARTYPE vt) {
    using namespace orvane::com::detail;
    if (pvargDest == nullptr || pvarSrc == nullptr) return E_INVALIDARG;
    // The Hijri calendar flag is rejected as an invalid argument.
    if ((wFlags & VARIANT_CALENDAR_HIJRI) != 0) return E_INVALIDARG;
    if (!isValidVariantType(pvarSrc->vt) || (vt & VT_BYREF) != 0 || !isSupportedTarget(vt))
        return DISP_E_BADVARTYPE;
    try {
        VARIANT value;
        // `value` is borrowed and never cleared; only `fetched` owns anything.
        HRESULT hr = borrowReferencedValue(*pvarSrc, value);
        if (FAILED(hr)) return hr;

        VARIANT fetched;  // owned: the value property of a dispatch source
        VariantInit(&fetched);
        // A dispatch source is replaced by its value property unless the target is Dispatch,
        // Unknown or Empty, which convert handles from the object itself.
        if (value.vt == VT_DISPATCH && vt != VT_DISPATCH && vt != VT_UNKNOWN && vt != VT_EMPTY) {
            if ((wFlags & VARIANT_NOVALUEPROP) != 0) return DISP_E_TYPEMISMATCH;
            hr = fetchValueProperty(value.pdispVal, lcid, fetched);
            if (FAILED(hr)) return hr;
            // The fetched value may itself be by reference, so it is borrowed the same way as the
            // source.
            hr = borrowReferencedValue(fetched, value);
            // One level only: an object whose value is again an object does not convert.
            if (SUCCEEDED(hr) && (value.vt == VT_DISPATCH || !isValidVariantType(value.vt)))
                hr = DISP_E_TYPEMISMATCH;
            if (FAILED(hr)) {
                VariantClear(&fetched);
                return hr;
            }
        }

        VARIANT result;
        hr = convert(value, vt, localeSettingsFor(lcid), wFlags, result);
        // `fetched` is cleared only after convert, because `value` may point into it; `result`
        // holds its own copy.
        VariantClear(&fetched);
        if (FAILED(hr)) return hr;
        // The destination is cleared only after the conversion succeeds. So when the destination
        // is the source, for example converting a BSTR variant in place to VT_I4, the string is
        // read first and freed afterwards.
        hr = VariantClear(pvargDest);
        if (FAILED(hr)) {
            VariantClear(&result);
            return hr;
        }
        *pvargDest = result;
        return S_OK;
    } catch (const std::bad_alloc&) {
        // Allocation failures in the text and number helpers surface as std::bad_alloc and are
        // reported as E_OUTOFMEMORY.
        return E_OUTOFMEMORY;
    }
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                          VARTYPE vt) {
    // Converts with the user's default locale.
    return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}
