// AutomationNames_p.h: internal helpers for the names that type information compares and hands
// out: case-insensitive comparison of UTF-16 names, and copies into BSTRs.
// Names in type libraries are identifiers; they compare after simple Unicode case folding, code
// point by code point, as the platform's text layer folds engine strings.
#pragma once

#include "platform/com/OrvaneCom.h"

#include <string>
#include <string_view>

namespace orvane::com::detail {

// True when the two names are equal ignoring case.
bool namesEqual(std::u16string_view a, std::u16string_view b);

// A new BSTR holding `text`; throws std::bad_alloc when out of memory.
BSTR allocateBstr(std::u16string_view text);

// Stores a new BSTR of `text` in *out when `out` is not null.
void storeBstr(BSTR* out, std::u16string_view text);

// The GetDocumentation answer: each out-parameter that is not null receives its part (the name
// always as a BSTR, an empty help string or help file as a null BSTR). All or nothing: throws
// std::bad_alloc, with no out-parameter changed, when out of memory.
void storeDocumentation(std::u16string_view name, std::u16string_view helpString, DWORD helpContext,
                        std::u16string_view helpFile, BSTR* pBstrName, BSTR* pBstrDocString,
                        DWORD* pdwHelpContext, BSTR* pBstrHelpFile);

// The longest name a type library holds (type, member, parameter and library names).
inline constexpr std::size_t kMaxNameLength = 1024;

// A NUL-terminated name from a caller, read no further than one character past
// kMaxNameLength: a longer name comes back that long and so matches no name of a library.
// Null gives the empty name.
std::u16string_view boundedName(const OLECHAR* name);

}  // namespace orvane::com::detail
