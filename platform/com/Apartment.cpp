// Apartment.cpp: CoInitialize, CoInitializeEx and CoUninitialize.
//
// Only single-threaded apartments exist: each thread that uses activation enters its own with
// CoInitialize, and every object it creates is called on that thread. Entering is counted per
// thread, so nested CoInitialize/CoUninitialize pairs balance. There is no message pump and no
// marshalling; loaded server libraries stay loaded until CoFreeUnusedLibraries.
#include "platform/com/Apartment_p.h"

#include "platform/com/OrvaneCom.h"

namespace {

thread_local unsigned apartmentEntries = 0;

}  // namespace

bool orvane::com::detail::isApartmentInitialized() noexcept { return apartmentEntries > 0; }

HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit) {
    if (pvReserved != nullptr) return E_INVALIDARG;
    constexpr DWORD kKnownFlags =
        COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE | COINIT_SPEED_OVER_MEMORY;
    if ((dwCoInit & ~kKnownFlags) != 0) return E_INVALIDARG;
    if ((dwCoInit & COINIT_APARTMENTTHREADED) == 0) return RPC_E_CHANGED_MODE;
    if (apartmentEntries == 0xFFFFFFFFu) return E_UNEXPECTED;
    return apartmentEntries++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(LPVOID pvReserved) {
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize(void) {
    if (apartmentEntries > 0) --apartmentEntries;
}
