// DispatchCall_p.h: internal, the call of one vtable member of a dual interface from the
// arguments of an IDispatch::Invoke. It binds DISPPARAMS to the member's parameters (named
// and positional arguments, conversions, defaults, the [out, retval] buffer), makes the call
// through the vtable slot with libffi using the member's exact x86-64 signature, and turns a
// failing HRESULT into DISP_E_EXCEPTION with EXCEPINFO. The rules are those documented at
// DispInvoke in OrvaneAutomation.h. Not here: finding the member (TypeInfoInvoke.cpp).
#pragma once

#include "platform/com/OrvaneAutomation.h"
#include "platform/com/TypeLibraryModel_p.h"

namespace orvane::com::detail {

// Calls `function` (a member of the interface side of a dual interface, whose IID is
// `interfaceId`) on `instance`, a pointer to that interface. `params` must not be null.
HRESULT callThroughVtable(const FunctionEntry& function, void* instance, const IID& interfaceId,
                          DISPPARAMS& params, VARIANT* result, EXCEPINFO* exception,
                          UINT* argumentError);

}  // namespace orvane::com::detail
