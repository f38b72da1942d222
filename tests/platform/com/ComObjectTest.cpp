// Tests of the C++ conveniences: the layouts the header promises, ComObject's table-driven
// QueryInterface and reference count, ComPtr's ownership rules, and a C client of the server.
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/CounterClient.h"

#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/OrvaneCom.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>

// The Windows x64 layouts that clients in other languages rely on.
static_assert(sizeof(GUID) == 16);
// A VARIANT is 24 bytes with 8-byte alignment. The 2-byte vt and three reserved WORDs fill the
// first 8 bytes, and the union starts at 8. A record value's pRecInfo sits at 16. decVal starts at
// 0 because a DECIMAL overlays the whole VARIANT, header included.
static_assert(sizeof(VARIANT) == 24 && alignof(VARIANT) == 8);
static_assert(offsetof(VARIANT, vt) == 0 && offsetof(VARIANT, wReserved1) == 2 &&
              offsetof(VARIANT, llVal) == 8 && offsetof(VARIANT, pRecInfo) == 16 &&
              offsetof(VARIANT, decVal) == 0);
// A DECIMAL keeps its scale at byte 2 and a 96-bit magnitude split into Hi32 (bytes 4 to 7) and
// Lo64 (bytes 8 to 15).
static_assert(sizeof(DECIMAL) == 16 && offsetof(DECIMAL, scale) == 2 &&
              offsetof(DECIMAL, Hi32) == 4 && offsetof(DECIMAL, Lo64) == 8);
static_assert(sizeof(CY) == 8);
// On 64-bit, padding after cLocks puts pvData at 16. The bounds array follows at 24, and each
// bound is an element count plus a lower bound of 4 bytes each.
static_assert(offsetof(SAFEARRAY, cbElements) == 4 && offsetof(SAFEARRAY, cLocks) == 8 &&
              offsetof(SAFEARRAY, pvData) == 16 && offsetof(SAFEARRAY, rgsabound) == 24 &&
              sizeof(SAFEARRAYBOUND) == 8);
// DISPPARAMS holds two pointers first, so cArgs lands at 16 and the whole struct is 24 bytes.
static_assert(sizeof(DISPPARAMS) == 24 && offsetof(DISPPARAMS, cArgs) == 16);
// Two leading WORDs are padded to 8 so bstrSource is pointer-aligned. The three BSTRs, the help
// context and the deferred-fill pointer then put scode last, at 56.
static_assert(sizeof(EXCEPINFO) == 64 && offsetof(EXCEPINFO, bstrSource) == 8 &&
              offsetof(EXCEPINFO, dwHelpContext) == 32 &&
              offsetof(EXCEPINFO, pfnDeferredFillIn) == 48 && offsetof(EXCEPINFO, scode) == 56);

namespace {

using namespace orvane::com;
using namespace orvane::com::testing;

// Two interfaces on one object, and a flag that tells when it is deleted.
class TwoInterfaces final : public ComObject<TwoInterfaces, ISupportErrorInfo, IClassFactory> {
public:
    // Only a reference to the caller's flag is kept, so the flag must outlive the object.
    explicit TwoInterfaces(bool& deleted) : deleted_(deleted) {}
    // Setting the flag here lets the test see exactly which Release deletes the object.
    ~TwoInterfaces() override { deleted_ = true; }

    // Only the two interfaces are listed. The test below still expects IID_IUnknown to succeed
    // from either one and to yield one pointer.
    static std::span<const InterfaceEntry> interfaceTable() {
        // The table is static so the returned span stays valid after the function returns.
        static const InterfaceEntry table[] = {
            interfaceEntry<TwoInterfaces, ISupportErrorInfo>(IID_ISupportErrorInfo),
            interfaceEntry<TwoInterfaces, IClassFactory>(IID_IClassFactory),
        };
        return table;
    }
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }
    // The out pointer is cleared before failing, so callers never read a stale value.
    HRESULT CreateInstance(IUnknown*, REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    bool& deleted_;
};

TEST(ComObject, AnswersItsTableWithOneIdentity) {
    bool deleted = false;
    // makeComObject hands back an owning ComPtr that holds the first reference.
    ComPtr<TwoInterfaces> object = makeComObject<TwoInterfaces>(deleted);
    ComPtr<ISupportErrorInfo> support;
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(object.queryInterface(IID_ISupportErrorInfo, support), S_OK);
    ASSERT_EQ(object.queryInterface(IID_IClassFactory, factory), S_OK);
    // Distinct pointers show that each interface is a separate subobject of the one object.
    EXPECT_NE(static_cast<void*>(support.get()), static_cast<void*>(factory.get()));
    ComPtr<IUnknown> viaSupport, viaFactory;
    ASSERT_EQ(support.queryInterface(IID_IUnknown, viaSupport), S_OK);
    ASSERT_EQ(factory.queryInterface(IID_IUnknown, viaFactory), S_OK);
    // COM identity: asking either interface for IUnknown must give the same pointer.
    EXPECT_EQ(viaSupport, viaFactory);
    ComPtr<IDispatch> none;
    // A refused interface must return E_NOINTERFACE and leave the ComPtr empty.
    EXPECT_EQ(factory.queryInterface(IID_IDispatch, none), E_NOINTERFACE);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // The object, support, factory, viaSupport and viaFactory make 5 references on one shared
    // count. referenceCount's own AddRef/Release pair leaves the count unchanged.
    EXPECT_EQ(referenceCount(factory.get()), 5u);
    object.reset();
    support.reset();
    viaSupport.reset();
    viaFactory.reset();
    // One reference, factory, remains after four resets, so the object must still be alive.
    EXPECT_FALSE(deleted);
    factory.reset();
    EXPECT_TRUE(deleted);
}

TEST(ComPtr, SharesAdoptsAndHandsOutReferences) {
    ComPtr<PlainObject> owner = makeComObject<PlainObject>();
    IUnknown* raw = owner.get();
    {
        // Wrapping a raw pointer AddRefs it: owner plus shared gives 2.
        ComPtr<IUnknown> shared(raw);  // AddRefs
        EXPECT_EQ(referenceCount(raw), 2u);
        ComPtr<IUnknown> copy = shared;
        EXPECT_EQ(referenceCount(raw), 3u);
        // A move transfers the reference without an AddRef and empties the source, so the count
        // stays 3.
        ComPtr<IUnknown> moved = std::move(copy);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(referenceCount(raw), 3u);
        IUnknown* handedOut = nullptr;
        // copyTo hands out a new reference (3 to 4), which the receiver must release.
        ASSERT_EQ(moved.copyTo(&handedOut), S_OK);
        EXPECT_EQ(referenceCount(raw), 4u);
        // attach adopts an existing reference without an AddRef, and detach below gives it up
        // without a Release, so the count holds at 4.
        ComPtr<IUnknown> adopted = ComPtr<IUnknown>::attach(handedOut);
        EXPECT_EQ(referenceCount(raw), 4u);
        IUnknown* detached = adopted.detach();
        EXPECT_EQ(referenceCount(raw), 4u);
        // This releases the reference detach handed over, bringing the count from 4 to 3.
        detached->Release();
        // Assigning nullptr releases moved (3 to 2), leaving shared and owner.
        moved = nullptr;
        EXPECT_EQ(referenceCount(raw), 2u);
    }
    // Leaving the scope released shared, so only owner remains.
    EXPECT_EQ(referenceCount(raw), 1u);
    ComPtr<IUnknown> empty;
    ComPtr<IUnknown> result;
    // queryInterface on an empty ComPtr reports E_POINTER.
    EXPECT_EQ(empty.queryInterface(IID_IUnknown, result), E_POINTER);
}

// A client in C creates the test server's object through the C vtables.
TEST(ComFromC, CreatesAndCallsTheTestServer) {
    TemporaryRegistry registry;
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // The server library is opened here only to call DllRegisterServer into the temporary
    // registry. It is closed again right after, and the C client later reaches it through
    // CoCreateInstance.
    void* library = dlopen(ORVANE_COM_TEST_SERVER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto registerServer = reinterpret_cast<LPFNREGISTERSERVER>(dlsym(library, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_EQ(registerServer(), S_OK);
    dlclose(library);

    char failure[256] = "";
    // On failure the client writes which step failed, with its line and HRESULT, into the buffer.
    EXPECT_EQ(orvane_run_counter_client_in_c(failure, sizeof failure), 1) << failure;
    // Unused server libraries are freed, and the error information left by the client's Fail call
    // is cleared, before CoUninitialize pairs with the CoInitialize above.
    CoFreeUnusedLibraries();
    SetErrorInfo(0, nullptr);
    CoUninitialize();
}

}  // namespace
