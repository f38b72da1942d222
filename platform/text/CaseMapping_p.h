// CaseMapping_p.h: the built-in case table of CaseMapping.cpp, visible to the tests of this
// folder so they can hold it against the system's UTF-8 locale. Not part of the public
// interface.
#pragma once

namespace orvane::text::detail {

// Simple case mapping for ASCII, Latin-1 and Latin Extended-A (U+0000-U+017F) and for Greek and
// Cyrillic (U+0370-U+052F, with the one cased combining mark U+0345); other code points come
// back unchanged. Used when no UTF-8 locale can be created.
char32_t builtinToUpper(char32_t codePoint);
char32_t builtinToLower(char32_t codePoint);

// True when a UTF-8 locale is available for case mapping (false: the built-in table is used).
bool caseMappingUsesLocale();

}  // namespace orvane::text::detail
