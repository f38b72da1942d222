// CallGuard_p.h: internal, keeps C++ exceptions from crossing a COM method boundary.
// Every method of the runtime's automation objects runs its body through guardedCall, so that
// a failed allocation becomes E_OUTOFMEMORY and any other escaped exception E_UNEXPECTED,
// never an exception thrown into a C or other-language caller.
#pragma once

#include "platform/com/OrvaneCom.h"

#include <new>

namespace orvane::com::detail {

template <typename Body>
HRESULT guardedCall(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace orvane::com::detail
