// AutomationNames.cpp: case-insensitive comparison of type-library names, and BSTR copies.
#include "platform/com/AutomationNames_p.h"

#include "platform/com/BString.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"

#include <new>

namespace orvane::com::detail {

// The two indices advance separately by each decoded length, so a surrogate pair counts as one
// code point. For example, "Abc" and "aBC" differ at each pair but fold to the same code points,
// so they compare equal.
bool namesEqual(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // A lone surrogate stands for itself.
        const text::DecodedUtf16CodePoint x = text::decodeUtf16CodePoint(a, i);
        const text::DecodedUtf16CodePoint y = text::decodeUtf16CodePoint(b, j);
        if (x.codePoint != y.codePoint &&
            text::foldCase(x.codePoint) != text::foldCase(y.codePoint))
            return false;
        i += x.length;
        j += y.length;
    }
    // When one name is a prefix of the other, one index stops short of its end and the names
    // differ.
    return i == a.size() && j == b.size();
}

BSTR allocateBstr(std::u16string_view text) {
    // At this limit the byte length is 0x7FFFFFE0, which still fits the 32-bit prefix of a BSTR.
    if (text.size() > 0x3FFFFFF0) throw std::bad_alloc();
    BSTR result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (result == nullptr) throw std::bad_alloc();
    return result;
}

void storeBstr(BSTR* out, std::u16string_view text) {
    if (out != nullptr) *out = allocateBstr(text);
}

void storeDocumentation(std::u16string_view name, std::u16string_view helpString, DWORD helpContext,
                        std::u16string_view helpFile, BSTR* pBstrName, BSTR* pBstrDocString,
                        DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
    // All copies are made before any out-parameter is written. If a later copy throws, the
    // destructors free the earlier ones and the caller's slots stay untouched.
    BString nameCopy;
    BString helpStringCopy;
    BString helpFileCopy;
    if (pBstrName != nullptr) nameCopy = BString(name);
    if (pBstrDocString != nullptr && !helpString.empty()) helpStringCopy = BString(helpString);
    if (pBstrHelpFile != nullptr && !helpFile.empty()) helpFileCopy = BString(helpFile);
    if (pBstrName != nullptr) *pBstrName = nameCopy.detach();
    // An empty help string left this copy null, so the caller receives a null BSTR.
    if (pBstrDocString != nullptr) *pBstrDocString = helpStringCopy.detach();
    if (pdwHelpContext != nullptr) *pdwHelpContext = helpContext;
    if (pBstrHelpFile != nullptr) *pBstrHelpFile = helpFileCopy.detach();
}

std::u16string_view boundedName(const OLECHAR* name) {
    if (name == nullptr) return {};
    std::size_t length = 0;
    while (length <= kMaxNameLength && name[length] != 0) ++length;
    return {name, length};
}

}  // namespace orvane::com::detail
