// CounterServer.cpp: a small in-process COM server for the runtime's tests.
//
// One creatable class, OrvaneTest.Counter, implementing ICounter and ISupportErrorInfo, and
// the four entry points of an in-process server. DllRegisterServer writes the ProgID and
// CLSID keys with this library's own path (found with dladdr) through our registry layer.
// DllCanUnloadNow answers S_OK once no object and no server lock is left.
#include "tests/platform/com/counter_server/CounterInterface.h"

#include "platform/com/BString.h"
#include "platform/com/ComObject.h"
#include "platform/com/OrvaneCom.h"
#include "platform/registry/Registry.h"

#include <dlfcn.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

using orvane::com::BString;
using orvane::com::ComObject;
using orvane::com::ComPtr;
using orvane::com::InterfaceEntry;
using orvane::com::interfaceEntry;

namespace {

// Live objects plus LockServer locks; the library may unload when it is 0.
std::atomic<long> serverReferences{0};

// The CLSID as the registry writes it.
constexpr const char* kClsidText = "{6A3E1C52-8D0B-4F7E-9B21-3C5D7E9F1A04}";
// Default value written under both ProgID keys and the CLSID key.
constexpr const char* kDescription = "Orvane test counter";

class Counter final : public ComObject<Counter, ICounter, ISupportErrorInfo> {
public:
    // Each live Counter adds one to serverReferences, which keeps DllCanUnloadNow at S_FALSE until
    // the Counter is destroyed.
    Counter() { ++serverReferences; }
    ~Counter() override { --serverReferences; }

    // Pairs each implemented interface with the IID that reaches it.
    static std::span<const InterfaceEntry> interfaceTable() {
        static const InterfaceEntry table[] = {
            interfaceEntry<Counter, ICounter>(IID_ICounter),
            interfaceEntry<Counter, ISupportErrorInfo>(IID_ISupportErrorInfo),
        };
        return table;
    }

    HRESULT Add(LONG amount) override {
        // The sum is taken in 64 bits so it cannot wrap before the check: a total of 2147483647
        // plus 1 gives 2147483648, which exceeds INT32_MAX, so DISP_E_OVERFLOW is returned and
        // total_ is left unchanged.
        const int64_t total = static_cast<int64_t>(total_) + amount;
        if (total < INT32_MIN || total > INT32_MAX) return DISP_E_OVERFLOW;
        total_ = static_cast<LONG>(total);
        return S_OK;
    }

    HRESULT GetTotal(LONG* total) override {
        if (total == nullptr) return E_POINTER;
        *total = total_;
        return S_OK;
    }

    HRESULT Describe(BSTR* text) override {
        if (text == nullptr) return E_POINTER;
        // Building the string can throw; the exception is turned into E_OUTOFMEMORY with *text
        // nulled, so nothing escapes through the COM call.
        try {
            *text = BString::fromUtf8("Counter total: " + std::to_string(total_)).detach();
        } catch (const std::exception&) {
            *text = nullptr;
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    HRESULT Fail(HRESULT code) override {
        // A success code is refused because Fail must always report a failure.
        if (SUCCEEDED(code)) return E_INVALIDARG;
        ComPtr<ICreateErrorInfo> create;
        // If no error object can be created, the code is still returned, only without error
        // information; the results of the Set calls are not checked.
        if (SUCCEEDED(CreateErrorInfo(create.put()))) {
            const BString source = BString::fromUtf8(ORVANE_TEST_COUNTER_SOURCE);
            const BString description = BString::fromUtf8(ORVANE_TEST_COUNTER_FAILURE);
            create->SetGUID(IID_ICounter);
            create->SetSource(source.get());
            create->SetDescription(description.get());
            ComPtr<IErrorInfo> info;
            // SetErrorInfo(0, ...) leaves the information on the current thread for the caller's
            // GetErrorInfo.
            if (SUCCEEDED(create.queryInterface(IID_IErrorInfo, info))) SetErrorInfo(0, info.get());
        }
        return code;
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
        // Only ICounter's methods set error information, so S_FALSE tells clients to ignore it
        // after calls through any other interface.
        return IsEqualIID(riid, IID_ICounter) ? S_OK : S_FALSE;
    }

private:
    LONG total_ = 0;
};

// The class factory is a static object; its references count as server locks.
class CounterFactory final : public IClassFactory {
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
    // References to the static factory are added to the same counter as objects and locks, and
    // nothing is deleted; both methods return the server-wide count, not the factory's own.
    ULONG AddRef() override { return static_cast<ULONG>(++serverReferences); }
    ULONG Release() override { return static_cast<ULONG>(--serverReferences); }

    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override {
        if (ppvObject == nullptr) return E_POINTER;
        *ppvObject = nullptr;
        // Aggregation is not supported, and *ppvObject stays null.
        if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
        try {
            // The ComPtr drops its reference on return, so a successful QueryInterface leaves the
            // caller with the only reference, while a failed one lets the new Counter be
            // destroyed.
            ComPtr<Counter> counter = orvane::com::makeComObject<Counter>();
            return counter->QueryInterface(riid, ppvObject);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    HRESULT LockServer(BOOL fLock) override {
        // Locks share serverReferences with objects, so an unbalanced LockServer(FALSE) would let
        // the count drop below the number of live objects.
        if (fLock) ++serverReferences;
        else --serverReferences;
        return S_OK;
    }
};

// A static object, so DllGetClassObject can hand it out without allocating anything.
CounterFactory counterFactory;

// This library's own path, as the loader knows it, made absolute.
std::string libraryPath() {
    Dl_info info{};
    // dladdr on a function inside this library names the file the loader mapped it from; the throw
    // becomes SELFREG_E_CLASS in DllRegisterServer.
    if (dladdr(reinterpret_cast<void*>(&libraryPath), &info) == 0 || info.dli_fname == nullptr)
        throw std::runtime_error("dladdr cannot name the test server library");
    // The registry must hold a path that works from any working directory.
    return std::filesystem::absolute(info.dli_fname).string();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid,
                                                                            REFIID riid,
                                                                            void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // Only the counter's CLSID is served; any other CLSID gets CLASS_E_CLASSNOTAVAILABLE.
    if (!IsEqualCLSID(rclsid, CLSID_OrvaneTestCounter)) return CLASS_E_CLASSNOTAVAILABLE;
    return counterFactory.QueryInterface(riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    // The counter includes objects, locks and held factory references alike.
    return serverReferences.load() == 0 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    try {
        const std::string path = libraryPath();
        // kClsidText is a pointer rather than a literal, so this key is built at run time, while
        // the ProgID keys below join literals at compile time.
        const std::string clsidKey = std::string("CLSID\\") + kClsidText;
        orvane::registry::Registry classes(orvane::registry::Hive::ClassesRoot);
        // The keys are written in both directions: ProgID to CLSID and CurVer, and CLSID to the
        // library path, threading model and both ProgIDs.
        classes.update([&](orvane::registry::RegistryTree& tree) {
            tree.writeString(ORVANE_TEST_COUNTER_PROGID, "", kDescription);
            tree.writeString(ORVANE_TEST_COUNTER_PROGID "\\CLSID", "", kClsidText);
            tree.writeString(ORVANE_TEST_COUNTER_PROGID "\\CurVer", "",
                             ORVANE_TEST_COUNTER_PROGID_VERSIONED);
            tree.writeString(ORVANE_TEST_COUNTER_PROGID_VERSIONED, "", kDescription);
            tree.writeString(ORVANE_TEST_COUNTER_PROGID_VERSIONED "\\CLSID", "", kClsidText);
            tree.writeString(clsidKey, "", kDescription);
            tree.writeString(clsidKey + "\\InprocServer32", "", path);
            // The empty name writes a key's default value; this one writes the named
            // ThreadingModel value beside it.
            tree.writeString(clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment");
            tree.writeString(clsidKey + "\\ProgID", "", ORVANE_TEST_COUNTER_PROGID_VERSIONED);
            tree.writeString(clsidKey + "\\VersionIndependentProgID", "",
                             ORVANE_TEST_COUNTER_PROGID);
        });
        return S_OK;
    } catch (const std::exception&) {
        // Any exception, from libraryPath or from the registry layer, becomes SELFREG_E_CLASS.
        return SELFREG_E_CLASS;
    }
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    try {
        orvane::registry::Registry classes(orvane::registry::Hive::ClassesRoot);
        classes.update([](orvane::registry::RegistryTree& tree) {
            // Removes the three top keys that DllRegisterServer created.
            tree.deleteKey(ORVANE_TEST_COUNTER_PROGID);
            tree.deleteKey(ORVANE_TEST_COUNTER_PROGID_VERSIONED);
            tree.deleteKey(std::string("CLSID\\") + kClsidText);
        });
        return S_OK;
    } catch (const std::exception&) {
        return SELFREG_E_CLASS;
    }
}
