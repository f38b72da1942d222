// DispatchHelpers.cpp: the C dispatch helpers DispGetIDsOfNames, DispInvoke and DispGetParam,
// as OrvaneAutomation.h describes them. The first two are the type info's own methods; the
// third reads one argument of an Invoke, for objects that dispatch by hand (event sinks).
#include "platform/com/OrvaneAutomation.h"

ORVANE_COM_API HRESULT DispGetIDsOfNames(ITypeInfo* ptinfo, LPOLESTR* rgszNames, UINT cNames,
                                         DISPID* rgdispid) {
    if (ptinfo == nullptr) return E_INVALIDARG;
    return ptinfo->GetIDsOfNames(rgszNames, cNames, rgdispid);
}

ORVANE_COM_API HRESULT DispInvoke(void* _this, ITypeInfo* ptinfo, DISPID dispidMember, WORD wFlags,
                                  DISPPARAMS* pparams, VARIANT* pvarResult, EXCEPINFO* pexcepinfo,
                                  UINT* puArgErr) {
    if (ptinfo == nullptr) return E_INVALIDARG;
    return ptinfo->Invoke(_this, dispidMember, wFlags, pparams, pvarResult, pexcepinfo, puArgErr);
}

ORVANE_COM_API HRESULT DispGetParam(DISPPARAMS* pdispparams, UINT position, VARTYPE vtTarg,
                                    VARIANT* pvarResult, UINT* puArgErr) {
    if (pdispparams == nullptr || pvarResult == nullptr) return E_INVALIDARG;
    const UINT argumentCount = pdispparams->cArgs;
    const UINT namedCount = pdispparams->cNamedArgs;
    if (namedCount > argumentCount || (argumentCount > 0 && pdispparams->rgvarg == nullptr) ||
        (namedCount > 0 && pdispparams->rgdispidNamedArgs == nullptr)) {
        return E_INVALIDARG;
    }
    VariantInit(pvarResult);

    // A named argument with that id first, else the positional one at that position.
    UINT index = argumentCount;
    for (UINT n = 0; n < namedCount; ++n) {
        if (pdispparams->rgdispidNamedArgs[n] == static_cast<DISPID>(position)) index = n;
    }
    if (index == argumentCount) {
        const UINT positionalCount = argumentCount - namedCount;
        if (position >= positionalCount) return DISP_E_PARAMNOTFOUND;
        index = argumentCount - 1 - position;
    }

    const VARIANT& argument = pdispparams->rgvarg[index];
    const HRESULT hr = vtTarg == VT_VARIANT ? VariantCopyInd(pvarResult, &argument)
                                            : VariantChangeType(pvarResult, &argument, 0, vtTarg);
    if (SUCCEEDED(hr) || hr == E_OUTOFMEMORY) return hr;
    if (puArgErr != nullptr) *puArgErr = index;
    return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
}
