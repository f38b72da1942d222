// Tests of apartments and activation: the test server is registered through its own
// DllRegisterServer, found by ProgID in the registry, loaded with dlopen, created, called and
// unloaded; and every way activation can fail.
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/counter_server/CounterInterface.h"

#include "platform/com/BString.h"
#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneCom.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <thread>

namespace {

using namespace orvane::com;
using namespace orvane::com::testing;
using orvane::registry::Hive;
using orvane::registry::Registry;

// The server library's path comes from the build. The CLSID text is used to build registry keys
// under CLSID.
constexpr const char* kServerPath = ORVANE_COM_TEST_SERVER;
constexpr const char* kClsidText = "{6A3E1C52-8D0B-4F7E-9B21-3C5D7E9F1A04}";

// Calls one of the server's registration entry points, as `orvane register` does.
HRESULT callServerEntry(const char* entry) {
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails
    // here. That failure is reported as E_FAIL, the same result as a missing entry point.
    void* library = dlopen(kServerPath, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        ADD_FAILURE() << dlerror();
        return E_FAIL;
    }
    auto function = reinterpret_cast<LPFNREGISTERSERVER>(dlsym(library, entry));
    const HRESULT hr = function != nullptr ? function() : E_FAIL;
    dlclose(library);
    return hr;
}

void writeClassesRoot(const std::string& keyPath, const std::string& value) {
    // The empty value name writes the key's default value, which is where ProgID, CurVer, CLSID
    // and InprocServer32 data is read from.
    Registry(Hive::ClassesRoot).key(keyPath).writeString("", value);
}

class ActivationTest : public ComTest {
protected:
    void SetUp() override {
        ComTest::SetUp();
        // The server is registered before every test, because one test unregisters it and the
        // others need it present.
        ASSERT_EQ(callServerEntry("DllRegisterServer"), S_OK);
    }
    void TearDown() override {
        // Unused libraries are freed before the base fixture's teardown, so a test's loaded server
        // is released while COM is still set up.
        CoFreeUnusedLibraries();
        ComTest::TearDown();
    }

    // Whether the process has the registered server library mapped, as the loader sees it.
    static bool serverLoaded() {
        // Resolves the library through the registered InprocServer32 path, the same path
        // activation loads, rather than through kServerPath.
        const std::string path = Registry(Hive::ClassesRoot)
                                     .key(std::string("CLSID\\") + kClsidText + "\\InprocServer32")
                                     .readString("", "");
        // RTLD_NOLOAD returns a handle only if the library is already mapped, so this check never
        // loads the server itself.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr) return false;
        dlclose(handle);  // RTLD_NOLOAD still counted a reference
        return true;
    }
};

TEST(Apartment, EntriesAreCountedPerThread) {
    // Runs on a fresh thread, so the apartment starts uninitialised and the fixture's own COM
    // setup on the main thread is untouched.
    std::thread([] {
        ComPtr<IUnknown> object;
        EXPECT_EQ(CoCreateInstance(CLSID_OrvaneTestCounter, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IUnknown, object.putVoid()),
                  CO_E_NOTINITIALIZED);
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        // A second entry in the same mode is counted and returns S_FALSE. A different mode, or a
        // non-null reserved pointer, is refused.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        int reserved = 0;
        EXPECT_EQ(CoInitialize(&reserved), E_INVALIDARG);
        // Two calls balance the two successful entries (S_OK and S_FALSE). The refused calls are
        // not counted, as the following CO_E_NOTINITIALIZED shows.
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(CoGetClassObject(CLSID_OrvaneTestCounter, CLSCTX_INPROC_SERVER, nullptr,
                                   IID_IClassFactory, object.putVoid()),
                  CO_E_NOTINITIALIZED);
        CoUninitialize();  // unbalanced: ignored
        // S_OK here shows that the extra CoUninitialize did not drive the count below zero.
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    }).join();
}

TEST_F(ActivationTest, CreatesTheServerByProgIdAndUnloadsIt) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(u"" ORVANE_TEST_COUNTER_PROGID, &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_OrvaneTestCounter));
    LPOLESTR progID = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(clsid, &progID), S_OK);
    // The unversioned ProgID resolves to the CLSID, but the reverse lookup gives the versioned
    // name. The returned string is task memory, which the caller frees.
    EXPECT_EQ(std::u16string_view(progID), u"" ORVANE_TEST_COUNTER_PROGID_VERSIONED);
    CoTaskMemFree(progID);

    ComPtr<ICounter> counter;
    // CLSCTX_ALL still succeeds because an in-process server is registered.
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_ICounter, counter.putVoid()), S_OK);
    EXPECT_TRUE(serverLoaded());
    ASSERT_EQ(counter->Add(40), S_OK);
    ASSERT_EQ(counter->Add(2), S_OK);
    LONG total = 0;
    ASSERT_EQ(counter->GetTotal(&total), S_OK);
    EXPECT_EQ(total, 42);
    BString description;
    ASSERT_EQ(counter->Describe(description.put()), S_OK);
    EXPECT_EQ(description.toUtf8(), "Counter total: 42");
    // 42 + INT32_MAX does not fit in a LONG, so the server reports DISP_E_OVERFLOW.
    EXPECT_EQ(counter->Add(INT32_MAX), DISP_E_OVERFLOW);

    // Failures come with error information, which the object says it supports.
    ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(counter.queryInterface(IID_ISupportErrorInfo, support), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ICounter), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    // Fail returns the code it is given and leaves error information that GetErrorInfo can then
    // fetch.
    EXPECT_EQ(counter->Fail(E_ABORT), E_ABORT);
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    BString text, source;
    error->GetDescription(text.put());
    error->GetSource(source.put());
    EXPECT_EQ(text.toUtf8(), ORVANE_TEST_COUNTER_FAILURE);
    EXPECT_EQ(source.toUtf8(), ORVANE_TEST_COUNTER_SOURCE);

    // While an object lives the library stays; once all are gone it may go, and comes back.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(serverLoaded());
    counter.reset();
    // support is a second reference to the same object, so both must be released before the
    // library can be freed.
    support.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(serverLoaded());
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, counter.putVoid()),
        S_OK);
    EXPECT_EQ(counter->GetTotal(&total), S_OK);
    // A total of 0 shows that the object created after the reload is a new one.
    EXPECT_EQ(total, 0);
}

TEST_F(ActivationTest, ClassFactoryLocksKeepTheServerLoaded) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_OrvaneTestCounter, CLSCTX_INPROC_SERVER, nullptr,
                               IID_IClassFactory, factory.putVoid()),
              S_OK);
    ComPtr<IUnknown> aggregate;
    // Passing an outer unknown asks for aggregation, which this server's factory refuses.
    EXPECT_EQ(factory->CreateInstance(factory.get(), IID_IUnknown, aggregate.putVoid()),
              CLASS_E_NOAGGREGATION);
    // The lock alone keeps the library loaded after the factory is released. Unlocking needs a
    // factory again, so one is fetched, unlocked and released before unloading is expected.
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    factory.reset();
    CoFreeUnusedLibraries();
    EXPECT_TRUE(serverLoaded());
    ASSERT_EQ(CoGetClassObject(CLSID_OrvaneTestCounter, CLSCTX_INPROC_SERVER, nullptr,
                               IID_IClassFactory, factory.putVoid()),
              S_OK);
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    factory.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(serverLoaded());
}

TEST_F(ActivationTest, ProgIdsAndClsidStrings) {
    CLSID clsid;
    // A ProgID without its own CLSID follows CurVer; a loop of CurVer links ends.
    writeClassesRoot("Legacy.Counter\\CurVer", ORVANE_TEST_COUNTER_PROGID_VERSIONED);
    // Legacy.Counter has no CLSID of its own and is resolved through its CurVer, and the lowercase
    // spelling shows that lookup ignores case.
    ASSERT_EQ(CLSIDFromProgID(u"legacy.counter", &clsid), S_OK);  // names ignore case
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_OrvaneTestCounter));
    writeClassesRoot("Loop.A\\CurVer", "Loop.B");
    writeClassesRoot("Loop.B\\CurVer", "Loop.A");
    // Two CurVer links that point at each other end with CO_E_CLASSSTRING instead of looping
    // forever.
    EXPECT_EQ(CLSIDFromProgID(u"Loop.A", &clsid), CO_E_CLASSSTRING);

    // CLSIDFromString takes a braced CLSID or a ProgID.
    ASSERT_EQ(CLSIDFromString(u"" ORVANE_TEST_COUNTER_PROGID, &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_OrvaneTestCounter));
    // The reverse also holds: CLSIDFromProgID accepts a braced CLSID string.
    ASSERT_EQ(CLSIDFromProgID(u"{6A3E1C52-8D0B-4F7E-9B21-3C5D7E9F1A04}", &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_OrvaneTestCounter));

    writeClassesRoot("Broken.Clsid\\CLSID", "{not a guid}");
    // The names are unknown, empty, a ProgID whose CLSID value is not a GUID, a truncated braced
    // GUID, and a name containing a registry key separator.
    const char16_t* unknown[] = {u"No.Such.Class", u"", u"Broken.Clsid", u"{6A3E1C52}",
                                 u"With\\Backslash"};
    for (const char16_t* name : unknown) {
        // clsid is preset to a real class so the check below shows a failed lookup resets it to
        // GUID_NULL.
        clsid = CLSID_OrvaneTestCounter;
        EXPECT_EQ(CLSIDFromProgID(name, &clsid), CO_E_CLASSSTRING);
        EXPECT_TRUE(IsEqualCLSID(clsid, GUID_NULL));
        EXPECT_EQ(CLSIDFromString(name, &clsid), CO_E_CLASSSTRING);
    }

    ASSERT_EQ(callServerEntry("DllUnregisterServer"), S_OK);
    EXPECT_EQ(CLSIDFromProgID(u"" ORVANE_TEST_COUNTER_PROGID, &clsid), CO_E_CLASSSTRING);
    LPOLESTR progID = nullptr;
    // After unregistering, the reverse lookup fails and leaves the out pointer null.
    EXPECT_EQ(ProgIDFromCLSID(CLSID_OrvaneTestCounter, &progID), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(progID, nullptr);
}

TEST_F(ActivationTest, ActivationFailures) {
    // The failing CLSIDs differ only in their last byte, and each one gets its own kind of
    // registration below, except unregistered, which stays absent.
    const CLSID unregistered = {0xDEADBEEF, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    const CLSID missingLibrary = {0xDEADBEEF, 1, 2, {3, 4, 5, 6, 7, 8, 9, 11}};
    const CLSID notAServer = {0xDEADBEEF, 1, 2, {3, 4, 5, 6, 7, 8, 9, 12}};
    const CLSID wrongClass = {0xDEADBEEF, 1, 2, {3, 4, 5, 6, 7, 8, 9, 13}};
    const CLSID emptyPath = {0xDEADBEEF, 1, 2, {3, 4, 5, 6, 7, 8, 9, 14}};
    // Builds the CLSID\{...}\InprocServer32 key from the CLSID's string form, freeing the
    // task-memory string it gets.
    auto inprocKey = [](const CLSID& clsid) {
        LPOLESTR text = nullptr;
        StringFromCLSID(clsid, &text);
        const std::string key =
            "CLSID\\" + BString(std::u16string_view(text)).toUtf8() + "\\InprocServer32";
        CoTaskMemFree(text);
        return key;
    };
    writeClassesRoot(inprocKey(missingLibrary), "/nonexistent/liborvane_missing_server.so");
    writeClassesRoot(inprocKey(notAServer), ORVANE_TEXT_LIBRARY);
    writeClassesRoot(inprocKey(wrongClass), kServerPath);  // the library does not serve it
    writeClassesRoot(inprocKey(emptyPath), "");

    struct Failure {
        const CLSID* clsid;
        DWORD context;
        HRESULT expected;
        const char* errorInfoMentions;  // null: no error information expected
    };
    const Failure failures[] = {
        {&unregistered, CLSCTX_INPROC_SERVER, REGDB_E_CLASSNOTREG, nullptr},
        {&CLSID_OrvaneTestCounter, CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG, nullptr},
        {&missingLibrary, CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND, "liborvane_missing_server.so"},
        {&notAServer, CLSCTX_INPROC_SERVER, CO_E_ERRORINDLL, "DllGetClassObject"},
        {&wrongClass, CLSCTX_INPROC_SERVER, CLASS_E_CLASSNOTAVAILABLE, nullptr},
        {&emptyPath, CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND, "InprocServer32"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.expected);
        // The out pointer is preset to a non-null value, so the check below shows every failure
        // clears it to null.
        void* raw = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(CoCreateInstance(*failure.clsid, nullptr, failure.context, IID_IUnknown, &raw),
                  failure.expected);
        EXPECT_EQ(raw, nullptr);
        ComPtr<IErrorInfo> error;
        const HRESULT hasError = GetErrorInfo(0, error.put());
        if (failure.errorInfoMentions == nullptr) {
            // S_FALSE means no error object is available, which is expected for the cases that
            // give no description.
            EXPECT_EQ(hasError, S_FALSE);
            continue;
        }
        ASSERT_EQ(hasError, S_OK);
        BString description;
        error->GetDescription(description.put());
        EXPECT_NE(description.toUtf8().find(failure.errorInfoMentions), std::string::npos)
            << description.toUtf8();
    }

    // A null out pointer is refused with E_POINTER before any activation.
    EXPECT_EQ(CoCreateInstance(CLSID_OrvaneTestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               nullptr),
              E_POINTER);
    int serverInfo = 0;
    void* raw = nullptr;
    // For an in-process class object, server information must be null; here it is not, so the call
    // fails with E_INVALIDARG.
    EXPECT_EQ(CoGetClassObject(CLSID_OrvaneTestCounter, CLSCTX_INPROC_SERVER, &serverInfo,
                               IID_IClassFactory, &raw),
              E_INVALIDARG);
    ComPtr<IDispatch> dispatch;
    // The object is created but does not expose IDispatch, so the request fails with
    // E_NOINTERFACE.
    EXPECT_EQ(CoCreateInstance(CLSID_OrvaneTestCounter, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IDispatch, dispatch.putVoid()),
              E_NOINTERFACE);
}

}  // namespace
