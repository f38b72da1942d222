// AutomationNames.cpp: case-insensitive comparison of type-library names, and BSTR copies.
#include "platform/com/AutomationNames_p.h"

#include "platform/com/BString.h"
#include "platform/text/CaseMapping.h"

#include <new>

namespace orvane::com::detail {

namespace {

// Decodes the code point at `index` (a lone surrogate stands for itself) and moves past it.
char32_t nextCodePoint(std::u16string_view text, std::size_t& index) {
    const char16_t first = text[index++];
    if (first >= 0xD800 && first <= 0xDBFF && index < text.size()) {
        const char16_t second = text[index];
        if (second >= 0xDC00 && second <= 0xDFFF) {
            ++index;
            return 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(second) - 0xDC00);
        }
    }
    return first;
}

}  // namespace

bool namesEqual(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = nextCodePoint(a, i);
        const char32_t y = nextCodePoint(b, j);
        if (x != y && text::foldCase(x) != text::foldCase(y)) return false;
    }
    return i == a.size() && j == b.size();
}

BSTR allocateBstr(std::u16string_view text) {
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
    BString nameCopy;
    BString helpStringCopy;
    BString helpFileCopy;
    if (pBstrName != nullptr) nameCopy = BString(name);
    if (pBstrDocString != nullptr && !helpString.empty()) helpStringCopy = BString(helpString);
    if (pBstrHelpFile != nullptr && !helpFile.empty()) helpFileCopy = BString(helpFile);
    if (pBstrName != nullptr) *pBstrName = nameCopy.detach();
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
