// Activation.cpp: finding and creating classes through the registry.
//
// HKEY_CLASSES_ROOT (our registry layer) holds, as on Windows:
//   <ProgID>\CLSID                    default value "{clsid}"
//   <ProgID>\CurVer                   default value: the versioned ProgID (followed when the
//                                     ProgID itself has no CLSID key)
//   CLSID\{clsid}\InprocServer32      default value: path of the server library
//   CLSID\{clsid}\ProgID              default value: the ProgID
// ProgIDs and paths are UTF-8 in the registry and UTF-16 in the COM functions.
// Not here: loading the libraries (ServerLibraryCache.cpp).
#include "platform/com/Apartment_p.h"
#include "platform/com/ErrorInfo_p.h"
#include "platform/com/Guid_p.h"
#include "platform/com/OrvaneCom.h"
#include "platform/com/ServerLibraryCache_p.h"
#include "platform/registry/Registry.h"
#include "platform/text/Utf8.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using orvane::com::detail::formatGuidUtf8;
using orvane::com::detail::parseGuid;
using orvane::com::detail::parseGuidUtf8;

// How many CurVer links a ProgID look-up follows before giving up (they could form a loop).
constexpr int kMaxCurVerLinks = 4;

// Reads the default value of HKEY_CLASSES_ROOT\keyPath into `value` (nullopt when the key, or
// a string default value, is missing). REGDB_E_READREGDB when the hive cannot be read.
HRESULT readClassesRootDefault(const std::string& keyPath, std::optional<std::string>& value) {
    value.reset();
    try {
        const orvane::registry::Registry classes(orvane::registry::Hive::ClassesRoot);
        const std::optional<orvane::registry::RegistryValue> stored =
            classes.key(keyPath).value("");
        if (stored && stored->isString()) value = stored->asString();
        return S_OK;
    } catch (const std::invalid_argument&) {
        return S_OK;  // not a possible key path (a name too long, ...): so no such key
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return REGDB_E_READREGDB;
    }
}

std::string clsidKeyPath(REFCLSID clsid, const char* subkey) {
    return "CLSID\\" + formatGuidUtf8(clsid) + "\\" + subkey;
}

LPOLESTR copyToTaskMemory(const std::u16string& text) {
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
    if (copy == nullptr) return nullptr;
    std::char_traits<char16_t>::copy(copy, text.data(), text.size());
    copy[text.size()] = u'\0';
    return copy;
}

HRESULT lookUpProgID(std::u16string_view progID, CLSID& clsid) {
    if (progID.empty()) return CO_E_CLASSSTRING;
    if (progID.front() == u'{') return parseGuid(progID, clsid) ? S_OK : CO_E_CLASSSTRING;
    std::string name = orvane::text::utf16ToUtf8(progID);
    for (int link = 0; link <= kMaxCurVerLinks; ++link) {
        if (name.empty() || name.find('\\') != std::string::npos) return CO_E_CLASSSTRING;
        std::optional<std::string> clsidText;
        HRESULT hr = readClassesRootDefault(name + "\\CLSID", clsidText);
        if (FAILED(hr)) return hr;
        if (clsidText) return parseGuidUtf8(*clsidText, clsid) ? S_OK : CO_E_CLASSSTRING;
        std::optional<std::string> currentVersion;
        hr = readClassesRootDefault(name + "\\CurVer", currentVersion);
        if (FAILED(hr)) return hr;
        if (!currentVersion) return CO_E_CLASSSTRING;
        name = *currentVersion;
    }
    return CO_E_CLASSSTRING;
}

}  // namespace

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid) {
    if (lpszProgID == nullptr || lpclsid == nullptr) return E_INVALIDARG;
    *lpclsid = GUID_NULL;
    try {
        CLSID found;
        const HRESULT hr = lookUpProgID(lpszProgID, found);
        if (SUCCEEDED(hr)) *lpclsid = found;
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid) {
    if (pclsid == nullptr) return E_INVALIDARG;
    *pclsid = GUID_NULL;
    if (lpsz == nullptr) return S_OK;
    const HRESULT hr = CLSIDFromProgID(lpsz, pclsid);
    return hr == REGDB_E_READREGDB || hr == E_OUTOFMEMORY || SUCCEEDED(hr) ? hr : CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
    if (lplpszProgID == nullptr) return E_INVALIDARG;
    *lplpszProgID = nullptr;
    try {
        std::optional<std::string> progID;
        const HRESULT hr = readClassesRootDefault(clsidKeyPath(clsid, "ProgID"), progID);
        if (FAILED(hr)) return hr;
        if (!progID || progID->empty()) return REGDB_E_CLASSNOTREG;
        *lplpszProgID = copyToTaskMemory(orvane::text::utf8ToUtf16(*progID));
        return *lplpszProgID != nullptr ? S_OK : E_OUTOFMEMORY;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pServerInfo, REFIID riid,
                         LPVOID* ppv) {
    if (ppv == nullptr) return E_INVALIDARG;
    *ppv = nullptr;
    if (pServerInfo != nullptr) return E_INVALIDARG;
    if (!orvane::com::detail::isApartmentInitialized()) return CO_E_NOTINITIALIZED;
    if ((dwClsContext & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
    try {
        std::optional<std::string> libraryPath;
        HRESULT hr = readClassesRootDefault(clsidKeyPath(rclsid, "InprocServer32"), libraryPath);
        if (FAILED(hr)) return hr;
        if (!libraryPath) return REGDB_E_CLASSNOTREG;
        std::string failure;
        if (libraryPath->empty()) {
            failure = "the InprocServer32 entry of " + formatGuidUtf8(rclsid) + " is empty";
            hr = CO_E_DLLNOTFOUND;
        } else {
            hr = orvane::com::detail::ServerLibraryCache::instance().getClassObject(
                *libraryPath, rclsid, riid, ppv, failure);
        }
        if (hr == CO_E_DLLNOTFOUND || hr == CO_E_ERRORINDLL)
            orvane::com::detail::setErrorInfoText("CoGetClassObject", failure);
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         LPVOID* ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    if (factory == nullptr) return E_UNEXPECTED;  // a server that claimed success but gave nothing
    hr = factory->CreateInstance(pUnkOuter, riid, ppv);
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries(void) {
    orvane::com::detail::ServerLibraryCache::instance().freeUnusedLibraries();
}
