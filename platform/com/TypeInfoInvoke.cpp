// TypeInfoInvoke.cpp: ITypeInfo::Invoke. Finds the member for a memid and invoke flags and
// routes the call: the dispatch side of a dual interface to its interface side, a member of an
// interface side through its vtable slot (DispatchCall.cpp), a pure dispinterface member to the
// object's own IDispatch::Invoke.
#include "platform/com/TypeLibrary_p.h"

#include "platform/com/CallGuard_p.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchCall_p.h"

namespace orvane::com::detail {

const FunctionEntry* TypeInfo::findInvokedFunction(MEMBERID memid, WORD flags) const {
    for (const FunctionEntry& function : entry_.functions) {
        if (function.memid == memid && (function.invokeKind & flags) != 0) return &function;
    }
    return nullptr;
}

HRESULT TypeInfo::Invoke(PVOID pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams,
                         VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
    return guardedCall([&] {
        if (pvInstance == nullptr || pDispParams == nullptr) return E_INVALIDARG;
        if (pVarResult != nullptr) VariantInit(pVarResult);
        if (entry_.invokesThroughCounterpart) {
            ComPtr<ITypeInfo> interfaceSide;
            const HRESULT hr = library_.resolveReference(*entry_.counterpart, interfaceSide.put());
            if (FAILED(hr)) return hr;
            return interfaceSide->Invoke(pvInstance, memid, wFlags, pDispParams, pVarResult,
                                         pExcepInfo, puArgErr);
        }
        return invokeMember(pvInstance, memid, wFlags, pDispParams, pVarResult, pExcepInfo,
                            puArgErr);
    });
}

HRESULT TypeInfo::invokeMember(void* instance, MEMBERID memid, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    const FunctionEntry* function = findInvokedFunction(memid, flags);
    if (function == nullptr) return DISP_E_MEMBERNOTFOUND;
    switch (entry_.kind) {
    case TKIND_INTERFACE:
        return callThroughVtable(*function, instance, entry_.guid, *params, result, exception,
                                 argumentError);
    case TKIND_DISPATCH:
        // A pure dispinterface has no vtable members: its object dispatches them itself.
        return static_cast<IDispatch*>(instance)->Invoke(
            memid, IID_NULL, LOCALE_USER_DEFAULT, flags, params, result, exception, argumentError);
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace orvane::com::detail
