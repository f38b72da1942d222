// Guid.cpp: the interface identifiers this runtime defines, and GUIDs as text.
//
// GUID text is the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". CLSIDFromString,
// which also accepts a ProgID, lives with the other activation functions in Activation.cpp.
#include "platform/com/Guid_p.h"
#include "platform/com/OrvaneCom.h"

#include <string>

const GUID GUID_NULL = {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ISupportErrorInfo = {
    0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_IErrorInfo = {
    0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_ICreateErrorInfo = {
    0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

namespace orvane::com::detail {

namespace {

// Upper-case digits indexed by a nibble value 0 to 15, so formatGuid always writes upper case; the
// array's trailing terminator is never read.
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Maps one UTF-16 unit to its value 0 to 15, accepting either case; -1 lets readHex reject
// anything else, including non-ASCII units.
int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Reads `digits` hex digits starting at text[pos]; false when one is not a hex digit.
bool readHex(std::u16string_view text, size_t pos, int digits, uint64_t& value) {
    // No bounds check here: parseGuid calls this only after checking the text is exactly 38 units
    // long. The value builds up one nibble at a time, so "1A" gives 0x1 and then 0x1A, which is
    // 26.
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int v = hexValue(text[pos + i]);
        if (v < 0) return false;
        value = (value << 4) | static_cast<uint64_t>(v);
    }
    return true;
}

}  // namespace

std::u16string formatGuid(const GUID& guid) {
    std::u16string text;
    text.reserve(kGuidTextLength);
    // Writes the most significant digit first and pads with zeros: Data2 = 0xAB with 4 digits uses
    // shifts 12, 8, 4 and 0 and gives "00AB".
    auto put = [&text](uint64_t value, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            text.push_back(kHexDigits[(value >> shift) & 0xF]);
    };
    text.push_back(u'{');
    put(guid.Data1, 8);
    text.push_back(u'-');
    put(guid.Data2, 4);
    text.push_back(u'-');
    put(guid.Data3, 4);
    text.push_back(u'-');
    put(guid.Data4[0], 2);
    put(guid.Data4[1], 2);
    text.push_back(u'-');
    for (int i = 2; i < 8; ++i) put(guid.Data4[i], 2);
    text.push_back(u'}');
    return text;
}

std::string formatGuidUtf8(const GUID& guid) {
    const std::u16string text = formatGuid(guid);
    return std::string(text.begin(), text.end());  // hex digits and punctuation are ASCII
}

bool parseGuid(std::u16string_view text, GUID& guid) {
    // Braces sit at 0 and 37 and dashes at 9, 14, 19 and 24, so the hex groups start at 1, 10, 15,
    // 20 and 25.
    if (text.size() != kGuidTextLength || text.front() != u'{' || text.back() != u'}' ||
        text[9] != u'-' || text[14] != u'-' || text[19] != u'-' || text[24] != u'-')
        return false;
    uint64_t data1, data2, data3, clockSeq, node;
    // Every group is read before any field is written, so `guid` is left untouched whenever this
    // returns false.
    if (!readHex(text, 1, 8, data1) || !readHex(text, 10, 4, data2) ||
        !readHex(text, 15, 4, data3) || !readHex(text, 20, 4, clockSeq) ||
        !readHex(text, 25, 12, node))
        return false;
    guid.Data1 = static_cast<uint32_t>(data1);
    guid.Data2 = static_cast<uint16_t>(data2);
    guid.Data3 = static_cast<uint16_t>(data3);
    guid.Data4[0] = static_cast<uint8_t>(clockSeq >> 8);
    guid.Data4[1] = static_cast<uint8_t>(clockSeq);
    // Byte i takes node >> (40 - 8*i): i = 0 takes the top byte of the 48-bit node, and i = 5
    // takes the lowest.
    for (int i = 0; i < 6; ++i) guid.Data4[2 + i] = static_cast<uint8_t>(node >> (40 - 8 * i));
    return true;
}

bool parseGuidUtf8(std::string_view text, GUID& guid) {
    if (text.size() != kGuidTextLength) return false;
    // Each byte is widened on its own, so a byte of a multi-byte UTF-8 sequence can never pass
    // hexValue and the parse fails.
    return parseGuid(std::u16string(text.begin(), text.end()), guid);
}

}  // namespace orvane::com::detail

using orvane::com::detail::formatGuid;
using orvane::com::detail::kGuidTextLength;

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
    // Needs room for 38 characters plus the terminator; the count returned includes the
    // terminator, so it is 39.
    if (lpsz == nullptr || cchMax < static_cast<int>(kGuidTextLength) + 1) return 0;
    const std::u16string text = formatGuid(rguid);
    std::char_traits<char16_t>::copy(lpsz, text.data(), text.size());
    lpsz[text.size()] = u'\0';
    return static_cast<int>(text.size()) + 1;
}

HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz) {
    if (lplpsz == nullptr) return E_INVALIDARG;
    *lplpsz = nullptr;
    // Task-memory allocation, so the caller frees the string with CoTaskMemFree.
    auto* buffer = static_cast<LPOLESTR>(CoTaskMemAlloc((kGuidTextLength + 1) * sizeof(OLECHAR)));
    if (buffer == nullptr) return E_OUTOFMEMORY;
    // The buffer holds exactly 39 units, so this call never returns 0 here.
    StringFromGUID2(rclsid, buffer, kGuidTextLength + 1);
    *lplpsz = buffer;
    return S_OK;
}

HRESULT StringFromIID(REFIID riid, LPOLESTR* lplpsz) { return StringFromCLSID(riid, lplpsz); }

HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid) {
    if (lpiid == nullptr) return E_INVALIDARG;
    *lpiid = GUID_NULL;
    if (lpsz == nullptr) return S_OK;
    GUID parsed;
    if (!orvane::com::detail::parseGuid(lpsz, parsed)) return CO_E_IIDSTRING;
    *lpiid = parsed;
    return S_OK;
}
