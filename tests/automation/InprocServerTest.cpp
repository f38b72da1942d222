// The server behind the entry points, in the static library: the class factory's reading of
// the type library, the factory list, unload counting, and the registry entries written and
// removed.
#include "automation/InprocServer.h"
#include "automation/ServerLifetime.h"
#include "automation/ServerRegistration.h"
#include "platform/registry/Registry.h"
#include "tests/automation/AutomationTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orvane {
namespace {

using com::ComPtr;
using namespace orvane::testing;

// The registry text of CLSID_Brenlo, in braces and upper case, as RegistryGuidText checks; the
// registration tests build their key paths from it.
constexpr const char* kClsid = "{7F157868-4DA6-4827-AFE3-BED693710E18}";

// Every test gets its own temporary registry and server. The unload counts come from the
// process-wide ServerLifetime, so SetUp insists that no object, lock or factory reference left by
// an earlier test is still counted; otherwise the exact S_OK/S_FALSE sequence below could not
// hold.
class InprocServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ServerLifetime::instance().canUnloadNow()); }
    // Clears any error information a failing call left on this thread, so it cannot show up in a
    // later test.
    void TearDown() override { SetErrorInfo(0, nullptr); }

    // Members are built in declaration order, so the temporary registry exists before the server
    // and is destroyed after it.
    TemporaryRegistry registry_;
    InprocServer server_;
};

// Name, description, ProgID, instancing and threading model all come from the type library. The
// loop then checks that each of the three type infos describes the GUID it stands for.
TEST_F(InprocServerTest, FactoryReadsTheClassFromTheTypeLibrary) {
    BrenloClassFactory* factory = server_.findFactory(CLSID_Brenlo);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->className(), "Brenlo");
    EXPECT_EQ(factory->description(), "Brenlo Object");
    EXPECT_EQ(factory->progId(), "Orvane.Brenlo");
    EXPECT_EQ(factory->instancing(), Instancing::MultiInstance);
    EXPECT_STREQ(factory->threadingModel(), "Apartment");
    const BrenloTypeInfo& types = factory->objectTypeInfo();
    ASSERT_TRUE(types.classInfo && types.dispatchInfo && types.eventInfo);
    for (const auto& [info, guid] : {std::pair{types.classInfo.get(), CLSID_Brenlo},
                                     std::pair{types.dispatchInfo.get(), IID_IBrenlo},
                                     std::pair{types.eventInfo.get(), DIID_IBrenloEvents}}) {
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->guid, guid);
        // GetTypeAttr hands out a block that the caller must give back through ReleaseTypeAttr.
        info->ReleaseTypeAttr(attributes);
    }
}

TEST_F(InprocServerTest, ClassObjectsOfKnownAndUnknownClasses) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(server_.getClassObject(CLSID_Brenlo, IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_TRUE(factory);
    factory = nullptr;

    // A non-null sentinel: a failing call must set the out-pointer to null, not leave it as it
    // was.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(server_.getClassObject(CLSID_Brenlo, IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    object = reinterpret_cast<void*>(0x1);
    // IID_IBrenlo is an interface ID, not a class ID, so here it serves as an unknown class.
    EXPECT_EQ(server_.getClassObject(IID_IBrenlo, IID_IClassFactory, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(server_.getClassObject(CLSID_Brenlo, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(InprocServerTest, FactoryMakesIndependentObjects) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(server_.getClassObject(CLSID_Brenlo, IID_IClassFactory, factory.putVoid()), S_OK);
    ComPtr<IBrenlo> first, second;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IBrenlo, first.putVoid()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IBrenlo, second.putVoid()), S_OK);
    EXPECT_NE(first.get(), second.get());
    BSTR name = SysAllocString(u"first.rgf");
    EXPECT_EQ(first->put_ReportFileName(name), S_OK);
    SysFreeString(name);
    EXPECT_EQ(getTextProperty(first.get(), u"ReportFileName"), "first.rgf");
    EXPECT_EQ(getTextProperty(second.get(), u"ReportFileName"), "");

    ComPtr<IUnknown> outer;
    // The factory's own IUnknown stands in for an outer object; any non-null outer must be refused
    // with CLASS_E_NOAGGREGATION.
    ASSERT_EQ(factory.queryInterface(IID_IUnknown, outer), S_OK);
    ComPtr<IUnknown> aggregated;
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, aggregated.putVoid()),
              CLASS_E_NOAGGREGATION);
    // ITypeInfo is not one of the object's interfaces, so creation fails and the out-pointer stays
    // null.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITypeInfo, aggregated.putVoid()), E_NOINTERFACE);
    EXPECT_FALSE(aggregated);
}

// Three things hold the server: an outstanding factory reference, a live object and a lock count
// above zero. Unloading is allowed only when all three are gone.
TEST_F(InprocServerTest, UnloadWaitsForObjectsLocksAndFactoryReferences) {
    EXPECT_EQ(server_.canUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(server_.getClassObject(CLSID_Brenlo, IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_EQ(server_.canUnloadNow(), S_FALSE);  // a factory reference is outstanding

    ComPtr<IDispatch> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.putVoid()), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory = nullptr;
    EXPECT_EQ(server_.canUnloadNow(), S_FALSE);  // an object and a lock
    object = nullptr;
    EXPECT_EQ(server_.canUnloadNow(), S_FALSE);  // the lock
    // A raw pointer owned by the server. Calling LockServer through it adds no factory reference,
    // so only the lock count changes.
    BrenloClassFactory* unowned = server_.findFactory(CLSID_Brenlo);
    EXPECT_EQ(unowned->LockServer(FALSE), S_OK);
    EXPECT_EQ(server_.canUnloadNow(), S_OK);
    EXPECT_EQ(unowned->LockServer(FALSE), S_OK);  // one unlock too many changes nothing
    // After the surplus unlock, a single lock blocks unloading again, so the count stayed at zero
    // and did not go to minus one.
    EXPECT_EQ(unowned->LockServer(TRUE), S_OK);
    EXPECT_EQ(server_.canUnloadNow(), S_FALSE);
    EXPECT_EQ(unowned->LockServer(FALSE), S_OK);
    EXPECT_EQ(server_.canUnloadNow(), S_OK);
}

// The exact registration: the type library's keys (RegisterTypeLib) and the class's own, with
// the library path written in full even with a blank in it.
TEST_F(InprocServerTest, RegistrationWritesExactlyTheseKeysAndUnregistrationRemovesThem) {
    // The expected path is the one passed below with "lib/../lib" collapsed to "lib".
    const std::string library = "/opt/Orvane Reports/lib/liborvane.so";
    ASSERT_EQ(server_.registerServer("/opt/Orvane Reports/lib/../lib/liborvane.so"), S_OK);

    // listClassesRoot dumps the whole ClassesRoot hive, so equality also proves that nothing else
    // was written.
    EXPECT_EQ(listClassesRoot(), brenloRegistration(library));

    ASSERT_EQ(server_.unregisterServer(), S_OK);
    EXPECT_EQ(listClassesRoot(), brenloUnregistered());
    // Nothing left to remove is no failure.
    EXPECT_EQ(server_.unregisterServer(), S_OK);
    EXPECT_EQ(listClassesRoot(), brenloUnregistered());
}

// Before registering, the hive already holds another class's entry and a stale InprocServer32 path
// for this class.
TEST_F(InprocServerTest, RegistrationKeepsOtherClassesAndReplacesItsOwnEntries) {
    registry::Registry classes(registry::Hive::ClassesRoot);
    classes.key("Other.Class\\Clsid").writeString("", "{00000000-0000-0000-0000-000000000001}");
    classes.key(std::string("CLSID\\") + kClsid + "\\InprocServer32")
        .writeString("", "/old/path.so");
    // Registration overwrites the stale path. Unregistration removes this class's whole CLSID key
    // and leaves the other class alone.
    ASSERT_EQ(server_.registerServer("/new/liborvane.so"), S_OK);
    EXPECT_EQ(classes.key(std::string("CLSID\\") + kClsid + "\\InprocServer32").readString(""),
              "/new/liborvane.so");
    ASSERT_EQ(server_.unregisterServer(), S_OK);
    EXPECT_TRUE(classes.keyExists("Other.Class\\Clsid"));
    EXPECT_FALSE(classes.keyExists(std::string("CLSID\\") + kClsid));
}

// The hive file is replaced by text that is not a registry file. Both calls must return E_FAIL; an
// escaping exception would fail the test.
TEST_F(InprocServerTest, RegistrationFailsWithEFailWhenTheHiveIsDamaged) {
    const registry::Registry classes(registry::Hive::ClassesRoot);
    // The temporary registry may not have created the hive's directory yet, so it is created
    // before the file is written.
    std::filesystem::create_directories(classes.filePath().parent_path());
    std::ofstream(classes.filePath()) << "this is not a registry file\n";
    EXPECT_EQ(server_.registerServer("/opt/orvane/liborvane.so"), E_FAIL);
    EXPECT_EQ(server_.unregisterServer(), E_FAIL);
}

TEST(RegistryGuidText, UpperCaseInBraces) {
    EXPECT_EQ(registryGuidText(CLSID_Brenlo), kClsid);
    EXPECT_EQ(registryGuidText(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

}  // namespace
}  // namespace orvane
