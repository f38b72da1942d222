// TypeInfoDispatcher.cpp: the IDispatch methods of an object, answered from its type info.
#include "platform/com/TypeInfoDispatcher.h"

#include <stdexcept>
#include <utility>

namespace orvane::com {

TypeInfoDispatcher::TypeInfoDispatcher(ComPtr<ITypeInfo> typeInfo)
    : typeInfo_(std::move(typeInfo)) {
    // A null type info is refused here, so every later method can use typeInfo_ without checking
    // it.
    if (!typeInfo_) throw std::invalid_argument("TypeInfoDispatcher needs a type info");
}

HRESULT TypeInfoDispatcher::getTypeInfoCount(UINT* count) const noexcept {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT TypeInfoDispatcher::getTypeInfo(UINT index, LCID /*lcid*/,
                                        ITypeInfo** typeInfo) const noexcept {
    if (typeInfo == nullptr) return E_POINTER;
    *typeInfo = nullptr;
    // *typeInfo is cleared before the index test, so a caller that gets DISP_E_BADINDEX still
    // holds a null pointer.
    if (index != 0) return DISP_E_BADINDEX;
    return typeInfo_.copyTo(typeInfo);
}

HRESULT TypeInfoDispatcher::getIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID /*lcid*/,
                                          DISPID* ids) const noexcept {
    // The riid argument of IDispatch is reserved; anything other than IID_NULL is refused before
    // the type info is consulted.
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return DispGetIDsOfNames(typeInfo_.get(), names, count, ids);
}

HRESULT TypeInfoDispatcher::invoke(void* instance, DISPID member, REFIID riid, LCID /*lcid*/,
                                   WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) const noexcept {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    // DispInvoke finds the member in typeInfo_ and calls it through the vtable of `instance`.
    return DispInvoke(instance, typeInfo_.get(), member, flags, params, result, exception,
                      argumentError);
}

}  // namespace orvane::com
