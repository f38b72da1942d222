// TypeLibraryRegistration.cpp: RegisterTypeLib and UnRegisterTypeLib, the TypeLib\{LIBID} and
// Interface\{IID} keys of HKEY_CLASSES_ROOT (see OrvaneAutomation.h for the keys written).
// Registration reads the library only through ITypeLib, so it works for any implementation.
// Each call is one locked update of the hive, so a failure leaves the hive as it was.
#include "platform/com/OrvaneAutomation.h"

#include "platform/com/BString.h"
#include "platform/com/CallGuard_p.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo_p.h"
#include "platform/com/Guid_p.h"
#include "platform/registry/Registry.h"
#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"

#include <string_view>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace orvane::com::detail {

namespace {

// The automation marshalers: for interfaces described as oleautomation or dual, and for
// dispinterfaces.
constexpr GUID kOleAutomationMarshaler = {
    0x00020424, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// collectInterfaces picks this marshaler for a TKIND_DISPATCH type without TYPEFLAG_FDUAL, and the
// one above for dual interfaces and oleautomation interfaces.
constexpr GUID kDispatchMarshaler = {
    0x00020420, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// These are the source names given to setErrorInfoText, so the error information names the
// exported function that failed.
constexpr const char* kRegisterSource = "RegisterTypeLib";
constexpr const char* kUnregisterSource = "UnRegisterTypeLib";

// Thrown inside an update when the registration to remove is not there.
struct NotRegistered {};

// Lowercase hex with no prefix or leading zeros, as the registry keys use it: 10 gives "a" and
// 0x409 gives "409". A 32-bit value needs at most eight digits plus the terminator.
std::string hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return buffer;
}

// Both parts are hex, so major 1, minor 0 gives "1.0" and major 10, minor 2 gives "a.2".
std::string versionText(WORD major, WORD minor) { return hex(major) + "." + hex(minor); }

// The name of the subkey under the language key. Any other SYSKIND gives nullptr, which both
// callers turn into E_INVALIDARG before the registry is touched.
const char* sysKindName(SYSKIND sysKind) {
    switch (sysKind) {
    case SYS_WIN16: return "win16";
    case SYS_WIN32: return "win32";
    case SYS_MAC: return "mac";
    case SYS_WIN64: return "win64";
    }
    return nullptr;
}

std::string typeLibKey(const GUID& libraryId) { return "TypeLib\\" + formatGuidUtf8(libraryId); }

std::string versionKey(const GUID& libraryId, WORD major, WORD minor) {
    return typeLibKey(libraryId) + "\\" + versionText(major, minor);
}

// What one Interface key receives. marshaler points at one of the two constants above, which have
// static storage, so the pointer stays valid.
struct InterfaceRegistration {
    GUID iid;
    std::string name;
    const GUID* marshaler;
};

// The interfaces of the library that the registry names: dispinterfaces (dual ones included)
// and oleautomation interfaces.
HRESULT collectInterfaces(ITypeLib& library, std::vector<InterfaceRegistration>& interfaces) {
    // Each type's attributes are copied into locals before ReleaseTypeAttr, because attr must not
    // be read after it is released.
    const UINT count = library.GetTypeInfoCount();
    for (UINT index = 0; index < count; ++index) {
        ComPtr<ITypeInfo> info;
        HRESULT hr = library.GetTypeInfo(index, info.put());
        if (FAILED(hr)) return hr;
        TYPEATTR* attr = nullptr;
        hr = info->GetTypeAttr(&attr);
        if (FAILED(hr)) return hr;
        const TYPEKIND kind = attr->typekind;
        const WORD flags = attr->wTypeFlags;
        const GUID iid = attr->guid;
        info->ReleaseTypeAttr(attr);

        const GUID* marshaler = nullptr;
        if (kind == TKIND_DISPATCH) {
            marshaler =
                (flags & TYPEFLAG_FDUAL) != 0 ? &kOleAutomationMarshaler : &kDispatchMarshaler;
        } else if (kind == TKIND_INTERFACE &&
                   (flags & (TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDUAL)) != 0) {
            marshaler = &kOleAutomationMarshaler;
        }
        // Coclasses, and interfaces that are neither oleautomation nor dual, get no Interface key.
        if (marshaler == nullptr) continue;
        BString name;
        // MEMBERID_NIL asks for the type's own name rather than a member's.
        hr = info->GetDocumentation(MEMBERID_NIL, name.put(), nullptr, nullptr, nullptr);
        if (FAILED(hr)) return hr;
        interfaces.push_back({iid, name.toUtf8(), marshaler});
    }
    return S_OK;
}

// Any std::exception from the registry becomes TYPE_E_REGISTRYACCESS, with its what() text as the
// error description.
HRESULT registryFailure(const char* source, const std::exception& error) {
    setErrorInfoText(source, error.what());
    return TYPE_E_REGISTRYACCESS;
}

// Registry names compare ignoring ASCII case.
bool isValueKeyName(std::string_view name) {
    // FLAGS and HELPDIR hold values of the version key itself. They are not language
    // registrations, so they do not keep a version alive.
    return text::equalsIgnoringAsciiCase(name, "FLAGS") ||
           text::equalsIgnoringAsciiCase(name, "HELPDIR");
}

}  // namespace

HRESULT registerTypeLibrary(ITypeLib* ptlib, const OLECHAR* szFullPath, const OLECHAR* szHelpDir) {
    // szHelpDir may be null. The library and the path are required.
    if (ptlib == nullptr || szFullPath == nullptr) return E_INVALIDARG;
    return guardedCall([&]() -> HRESULT {
        TLIBATTR* attr = nullptr;
        HRESULT hr = ptlib->GetLibAttr(&attr);
        if (FAILED(hr)) return hr;
        // A copy is kept so the attributes can still be read after ReleaseTLibAttr.
        const TLIBATTR attributes = *attr;
        ptlib->ReleaseTLibAttr(attr);
        const char* sysKind = sysKindName(attributes.syskind);
        if (sysKind == nullptr) return E_INVALIDARG;

        BString name;
        BString helpString;
        // An index of -1 asks for the documentation of the library itself, not of one of its
        // types.
        hr = ptlib->GetDocumentation(-1, name.put(), helpString.put(), nullptr, nullptr);
        if (FAILED(hr)) return hr;
        std::vector<InterfaceRegistration> interfaces;
        // The library is read completely before the update. A failure here returns before the hive
        // is opened, and the locked update only writes.
        hr = collectInterfaces(*ptlib, interfaces);
        if (FAILED(hr)) return hr;

        const std::string version = versionText(attributes.wMajorVerNum, attributes.wMinorVerNum);
        const std::string libraryKey =
            versionKey(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum);
        const std::string libraryId = formatGuidUtf8(attributes.guid);
        // The help string describes the library when it is non-empty; otherwise the library name
        // is used.
        const std::string description =
            helpString.isNull() || helpString.length() == 0 ? name.toUtf8() : helpString.toUtf8();
        const std::string path = text::utf16ToUtf8(szFullPath);
        const bool hasHelpDir = szHelpDir != nullptr;
        const std::string helpDir = hasHelpDir ? text::utf16ToUtf8(szHelpDir) : "";
        // Only these three flags are written, in decimal: FCONTROL (2) | FHIDDEN (4) gives "6",
        // and LIBFLAG_FHASDISKIMAGE is dropped.
        const WORD flags =
            attributes.wLibFlags & (LIBFLAG_FRESTRICTED | LIBFLAG_FCONTROL | LIBFLAG_FHIDDEN);

        try {
            registry::Registry classes(registry::Hive::ClassesRoot);
            classes.update([&](registry::RegistryTree& tree) {
                tree.writeString(libraryKey, "", description);
                tree.writeString(libraryKey + "\\FLAGS", "", std::to_string(flags));
                // Without a help directory, a HELPDIR left by an earlier registration of the same
                // version is removed.
                if (hasHelpDir) {
                    tree.writeString(libraryKey + "\\HELPDIR", "", helpDir);
                } else {
                    tree.deleteKey(libraryKey + "\\HELPDIR");
                }
                // For lcid 0 and SYS_WIN32 this is the key ...\1.0\0\win32, and its default value
                // is the full path.
                tree.writeString(libraryKey + "\\" + hex(attributes.lcid) + "\\" + sysKind, "",
                                 path);
                // Each interface gets its name, both proxy/stub keys, and a TypeLib key with the
                // library id and version, which unregistration later matches on.
                for (const InterfaceRegistration& entry : interfaces) {
                    const std::string key = "Interface\\" + formatGuidUtf8(entry.iid);
                    const std::string marshaler = formatGuidUtf8(*entry.marshaler);
                    tree.writeString(key, "", entry.name);
                    tree.writeString(key + "\\ProxyStubClsid", "", marshaler);
                    tree.writeString(key + "\\ProxyStubClsid32", "", marshaler);
                    tree.writeString(key + "\\TypeLib", "", libraryId);
                    tree.writeString(key + "\\TypeLib", "Version", version);
                }
            });
        } catch (const std::exception& error) {
            return registryFailure(kRegisterSource, error);
        }
        return S_OK;
    });
}

HRESULT unregisterTypeLibrary(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                              SYSKIND syskind) {
    // Here the system kind is checked before guardedCall, so a bad value returns E_INVALIDARG
    // straight away.
    const char* sysKind = sysKindName(syskind);
    if (sysKind == nullptr) return E_INVALIDARG;
    return guardedCall([&]() -> HRESULT {
        const std::string libraryKey = typeLibKey(libID);
        const std::string version = versionText(wVerMajor, wVerMinor);
        const std::string versionPath = libraryKey + "\\" + version;
        // The language key uses the same hex form as registration, so it finds the key that was
        // written.
        const std::string lcidPath = versionPath + "\\" + hex(lcid);
        const std::string libraryId = formatGuidUtf8(libID);
        try {
            registry::Registry classes(registry::Hive::ClassesRoot);
            classes.update([&](registry::RegistryTree& tree) {
                // deleteKey reports false when the key is absent. Throwing leaves the update, so
                // nothing is removed.
                if (!tree.deleteKey(lcidPath + "\\" + sysKind)) throw NotRegistered{};
                // The language key goes only when no other system kind remains under it.
                if (tree.subkeyNames(lcidPath).empty()) tree.deleteKey(lcidPath);

                // The version stays while another language or system kind is registered
                // under it; its interfaces stay with it.
                for (const std::string& subkey : tree.subkeyNames(versionPath)) {
                    // return leaves the lambda normally, so the deletions above are kept, while
                    // the version key, its interfaces and the library key stay.
                    if (!isValueKeyName(subkey)) return;
                }
                tree.deleteKey(versionPath);
                // Only interfaces whose TypeLib key names this library and this exact version are
                // removed. An interface registered by version 1.1 stays when 1.0 is unregistered.
                for (const std::string& iid : tree.subkeyNames("Interface")) {
                    const std::string key = "Interface\\" + iid;
                    GUID registered{};
                    const bool ours =
                        parseGuidUtf8(tree.readString(key + "\\TypeLib", "", ""), registered) &&
                        IsEqualGUID(registered, libID) &&
                        tree.readString(key + "\\TypeLib", "Version", "") == version;
                    if (ours) tree.deleteKey(key);
                }
                // The library key goes once no version remains under it.
                if (tree.subkeyNames(libraryKey).empty()) tree.deleteKey(libraryKey);
            });
        } catch (const NotRegistered&) {
            setErrorInfoText(kUnregisterSource,
                             "the type library " + libraryId + " version " + version +
                                 " is not registered for that language and system");
            return TYPE_E_REGISTRYACCESS;
        } catch (const std::exception& error) {
            return registryFailure(kUnregisterSource, error);
        }
        return S_OK;
    });
}

}  // namespace orvane::com::detail

// The exported functions only forward to the detail implementations.
ORVANE_COM_API HRESULT RegisterTypeLib(ITypeLib* ptlib, const OLECHAR* szFullPath,
                                       const OLECHAR* szHelpDir) {
    return orvane::com::detail::registerTypeLibrary(ptlib, szFullPath, szHelpDir);
}

ORVANE_COM_API HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                                         SYSKIND syskind) {
    return orvane::com::detail::unregisterTypeLibrary(libID, wVerMajor, wVerMinor, lcid, syskind);
}
