// RecordingBrenlo.cpp: a stand-in for liborvane.so that records what a host asks of
// Orvane.Brenlo (RecordingBrenlo.h): the class Brenlo through the real type library, the four
// entry points of an in-process server, and the request log in the registry directory.
//
// Not here: anything the real object does with a request (automation/TBrenlo.h).
#include "tests/tools/orvane/recording_server/RecordingBrenlo.h"

#include "automation/BrenloTypeLibrary.h"
#include "automation/IBrenlo.h"
#include "platform/com/BString.h"
#include "platform/com/ComObject.h"
#include "platform/com/TypeInfoDispatcher.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryLocation.h"
#include "platform/text/Utf8.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using orvane::CLSID_Brenlo;
using orvane::IBrenlo;
using orvane::IID_IBrenlo;
using orvane::com::BString;
using orvane::com::ComObject;
using orvane::com::ComPtr;
using orvane::com::InterfaceEntry;
using orvane::com::interfaceEntry;

namespace {

// Live objects plus LockServer locks; the library may unload when it is 0.
std::atomic<long> serverReferences{0};

// Names the ProgID key and is the value of the CLSID's ProgID subkey, so registration and
// unregistration agree on both.
constexpr const char* kProgId = "Orvane.Brenlo";
constexpr const char* kDescription = "Orvane.Brenlo recording stand-in";

// StringFromGUID2 writes the braced CLSID text, 38 characters plus the terminating null, which
// exactly fills the 39-element buffer.
std::string clsidText() {
    OLECHAR text[39];
    StringFromGUID2(CLSID_Brenlo, text, 39);
    return orvane::text::utf16ToUtf8(text);
}

// One line appended to the request log.
void record(const std::string& line) {
    // Opened in append mode for each line, so lines from every call and every object land in order
    // at the end of one file, which is created if absent.
    std::ofstream log(orvane::registry::registryDirectory() / orvane::testing::kRequestLogName,
                      std::ios::app);
    log << line << '\n';
}

// A BSTR logs as its UTF-8 text in single quotes, such as 'Total'; any other type logs its VARTYPE
// number, so a VT_I4 argument gives VT:3.
std::string described(const VARIANT& value) {
    if (value.vt == VT_BSTR)
        return "'" +
               BString(std::u16string_view(value.bstrVal, SysStringLen(value.bstrVal))).toUtf8() +
               "'";
    return "VT:" + std::to_string(value.vt);
}

class RecordingBrenlo final : public ComObject<RecordingBrenlo, IBrenlo> {
public:
    // Each live object holds one count in serverReferences from here until its destructor, so
    // DllCanUnloadNow answers S_FALSE while any object exists.
    explicit RecordingBrenlo(ComPtr<ITypeInfo> dispatchInfo)
        : dispatcher_(std::move(dispatchInfo)) {
        ++serverReferences;
    }
    ~RecordingBrenlo() override { --serverReferences; }

    static std::span<const InterfaceEntry> interfaceTable() {
        // IID_IBrenlo and IID_IDispatch both map to the IBrenlo interface, so a late-bound client
        // asking for IDispatch reaches the same methods.
        static const InterfaceEntry table[] = {
            interfaceEntry<RecordingBrenlo, IBrenlo>(IID_IBrenlo),
            interfaceEntry<RecordingBrenlo, IBrenlo>(IID_IDispatch),
        };
        return table;
    }

    HRESULT GetTypeInfoCount(UINT* count) override { return dispatcher_.getTypeInfoCount(count); }
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) override {
        return dispatcher_.getTypeInfo(index, lcid, typeInfo);
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                          DISPID* ids) override {
        return dispatcher_.getIDsOfNames(riid, names, count, lcid, ids);
    }
    // The dispatcher resolves DISPIDs and arguments through the real type library and calls into
    // the IBrenlo methods below through the pointer it is given.
    HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return dispatcher_.invoke(static_cast<IBrenlo*>(this), member, riid, lcid, flags, params,
                                  result, exception, argumentError);
    }

    HRESULT get_ReportFileName(BSTR* value) override {
        if (value == nullptr) return E_POINTER;
        *value = BString(fileName_).detach();
        return S_OK;
    }
    HRESULT put_ReportFileName(BSTR value) override {
        // SysStringLen gives 0 for a null BSTR, so a null value stores an empty name and logs
        // ReportFileName = ''.
        fileName_.assign(value != nullptr ? value : u"", SysStringLen(value));
        return recorded("ReportFileName = '" + orvane::text::utf16ToUtf8(fileName_) + "'");
    }
    HRESULT DesignNew() override { return recorded("DesignNew()"); }
    // VARIANT_TRUE is -1, so a request for a preview with one copy logs Report(-1, 1).
    HRESULT Report(VARIANT_BOOL enablePreview, USHORT times) override {
        return recorded("Report(" + std::to_string(enablePreview) + ", " + std::to_string(times) +
                        ")");
    }
    HRESULT DesignExist() override { return recorded("DesignExist()"); }
    HRESULT AddDictionaryElement(USHORT element, VARIANT data, VARIANT name) override {
        return recorded("AddDictionaryElement(" + std::to_string(element) + ", " + described(data) +
                        ", " + described(name) + ")");
    }

private:
    // A std::exception thrown while logging becomes E_FAIL rather than crossing the COM call; a
    // written line gives S_OK.
    static HRESULT recorded(const std::string& line) {
        try {
            record(line);
            return S_OK;
        } catch (const std::exception&) {
            return E_FAIL;
        }
    }

    orvane::com::TypeInfoDispatcher dispatcher_;
    std::u16string fileName_;
};

// The class factory is a static object; its references count as server locks.
class RecordingFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        if (ppvObject == nullptr) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *ppvObject = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    // The static factory keeps no count of its own: its references go into serverReferences, whose
    // new value is returned, and the factory is never deleted.
    ULONG AddRef() override { return static_cast<ULONG>(++serverReferences); }
    ULONG Release() override { return static_cast<ULONG>(--serverReferences); }

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppvObject) override {
        if (ppvObject == nullptr) return E_POINTER;
        *ppvObject = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        try {
            // Each instance builds the type library and fetches the IBrenlo type information; a
            // failed lookup returns its HRESULT with *ppvObject still null.
            const ComPtr<ITypeLib> library = orvane::createBrenloTypeLibrary();
            ComPtr<ITypeInfo> dispatchInfo;
            const HRESULT found = library->GetTypeInfoOfGuid(IID_IBrenlo, dispatchInfo.put());
            if (FAILED(found)) return found;
            ComPtr<RecordingBrenlo> object =
                orvane::com::makeComObject<RecordingBrenlo>(dispatchInfo);
            // The requested riid goes through the new object's QueryInterface, whose failure
            // reaches the caller unchanged.
            return object->QueryInterface(riid, ppvObject);
        } catch (const std::exception&) {
            return E_UNEXPECTED;
        }
    }

    // Locks share the counter with objects and factory references, so an unmatched lock keeps
    // DllCanUnloadNow at S_FALSE.
    HRESULT LockServer(BOOL lock) override {
        if (lock) ++serverReferences;
        else --serverReferences;
        return S_OK;
    }
};

RecordingFactory recordingFactory;

// This library's own path, as the loader knows it, made absolute.
std::string libraryPath() {
    Dl_info info{};
    // The address passed to dladdr lies in this library, so it names this shared object rather
    // than the host; the name is made absolute against the current directory so InprocServer32
    // holds a path that works from anywhere.
    if (dladdr(reinterpret_cast<void*>(&libraryPath), &info) == 0 || info.dli_fname == nullptr)
        throw std::runtime_error("dladdr cannot name the recording server library");
    return std::filesystem::absolute(info.dli_fname).string();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid,
                                                                            REFIID riid,
                                                                            void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // Only CLSID_Brenlo is served; the out pointer is already null for every failure.
    if (!IsEqualCLSID(rclsid, CLSID_Brenlo)) return CLASS_E_CLASSNOTAVAILABLE;
    // The factory's QueryInterface adds the server reference that the caller later releases.
    return recordingFactory.QueryInterface(riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    // S_OK only when no object, factory reference or lock is outstanding.
    return serverReferences.load() == 0 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    try {
        // The path and the CLSID text are computed before the registry is opened, so a dladdr
        // failure writes nothing.
        const std::string path = libraryPath();
        const std::string clsid = clsidText();
        const std::string clsidKey = "CLSID\\" + clsid;
        orvane::registry::Registry classes(orvane::registry::Hive::ClassesRoot);
        // One update writes both sides: the ProgID key points to the CLSID, and the CLSID key
        // names the library path, the Apartment threading model and the ProgID.
        classes.update([&](orvane::registry::RegistryTree& tree) {
            tree.writeString(kProgId, "", kDescription);
            tree.writeString(std::string(kProgId) + "\\CLSID", "", clsid);
            tree.writeString(clsidKey, "", kDescription);
            tree.writeString(clsidKey + "\\InprocServer32", "", path);
            tree.writeString(clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment");
            tree.writeString(clsidKey + "\\ProgID", "", kProgId);
        });
        return S_OK;
    } catch (const std::exception&) {
        // Any std::exception, from dladdr or from the registry, becomes SELFREG_E_CLASS.
        return SELFREG_E_CLASS;
    }
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    try {
        orvane::registry::Registry classes(orvane::registry::Hive::ClassesRoot);
        classes.update([](orvane::registry::RegistryTree& tree) {
            // Removes the two top-level keys that DllRegisterServer created: the ProgID and the
            // CLSID.
            tree.deleteKey(kProgId);
            tree.deleteKey("CLSID\\" + clsidText());
        });
        return S_OK;
    } catch (const std::exception&) {
        return SELFREG_E_CLASS;
    }
}
