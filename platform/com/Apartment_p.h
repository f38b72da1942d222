// Apartment_p.h: whether the calling thread has entered an apartment (CoInitialize), for the
// runtime functions that require it.
#pragma once

namespace orvane::com::detail {

bool isApartmentInitialized() noexcept;

}  // namespace orvane::com::detail
