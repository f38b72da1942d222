// TypeLibraryRegistrationTest.cpp: RegisterTypeLib and UnRegisterTypeLib against a private
// HKEY_CLASSES_ROOT: the keys written, and that unregistering removes exactly those.
#include "platform/com/ComPtr.h"
#include "platform/registry/Registry.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/TestReportLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::com::testing {
namespace {

using registry::Hive;
using registry::Registry;
using registry::RegistryTree;

// These keys are relative to HKEY_CLASSES_ROOT. The braced identifiers are the library and
// interface GUIDs of TestReportLibrary.cpp in registry text form.
constexpr const char* kLibrary = "TypeLib\\{5A0C1D10-2B3C-4D5E-8F90-A1B2C3D4E5F6}";
constexpr const char* kDualInterface = "Interface\\{5A0C1D11-2B3C-4D5E-8F90-A1B2C3D4E5F6}";
constexpr const char* kEventsInterface = "Interface\\{5A0C1D12-2B3C-4D5E-8F90-A1B2C3D4E5F6}";

class TypeLibraryRegistrationTest : public ComTest {
protected:
    void SetUp() override {
        // ComTest::SetUp runs first. A library that cannot be made stops every test here.
        ComTest::SetUp();
        library_ = makeTestReportLibrary();
        ASSERT_TRUE(library_);
    }

    // Each call reads the hive anew, which is how the tests compare the state before and after a
    // call.
    static RegistryTree classes() { return Registry(Hive::ClassesRoot).snapshot(); }

    static std::string value(const RegistryTree& tree, const std::string& key,
                             const std::string& name = "") {
        // The "<missing>" sentinel turns an absent key or value into a readable string mismatch in
        // the failure message.
        return tree.readString(key, name).value_or("<missing>");
    }

    ComPtr<ITypeLib> library_;
};

TEST_F(TypeLibraryRegistrationTest, RegisterWritesTheLibraryAndItsInterfaces) {
    ASSERT_EQ(
        RegisterTypeLib(library_.get(), u"/opt/orvane/lib/liborvanetest.so", u"/opt/orvane/help"),
        S_OK);
    const RegistryTree tree = classes();
    // The version key is major.minor. Its default value is the help string, and under it sit
    // FLAGS, HELPDIR and the language subkey 409, which holds the platform subkey win32 with the
    // library path.
    const std::string version = std::string(kLibrary) + "\\1.0";
    EXPECT_EQ(value(tree, version), "Orvane Test Library");
    EXPECT_EQ(value(tree, version + "\\FLAGS"), "0");
    EXPECT_EQ(value(tree, version + "\\HELPDIR"), "/opt/orvane/help");
    EXPECT_EQ(value(tree, version + "\\409\\win32"), "/opt/orvane/lib/liborvanetest.so");
    EXPECT_EQ(tree.subkeyNames(version), (std::vector<std::string>{"409", "FLAGS", "HELPDIR"}));

    const std::pair<const char*, const char*> interfaces[] = {
        {kDualInterface, "ITestReport"}, {kEventsInterface, "ITestReportEvents"}};
    for (const auto& [key, name] : interfaces) {
        SCOPED_TRACE(key);
        // Each interface gets its name, both proxy-stub keys, and a TypeLib back reference
        // carrying the library's version.
        const std::string k = key;
        // Dual interfaces go through the automation marshaler, dispinterfaces through IDispatch's.
        const char* marshaler = k == kDualInterface ? "{00020424-0000-0000-C000-000000000046}"
                                                    : "{00020420-0000-0000-C000-000000000046}";
        EXPECT_EQ(value(tree, k), name);
        EXPECT_EQ(value(tree, k + "\\ProxyStubClsid32"), marshaler);
        EXPECT_EQ(value(tree, k + "\\ProxyStubClsid"), marshaler);
        EXPECT_EQ(value(tree, k + "\\TypeLib"), "{5A0C1D10-2B3C-4D5E-8F90-A1B2C3D4E5F6}");
        EXPECT_EQ(value(tree, k + "\\TypeLib", "Version"), "1.0");
    }
    // Nothing for the coclass: classes are registered by their server.
    EXPECT_EQ(tree.subkeyNames("Interface").size(), 2u);
    EXPECT_FALSE(tree.keyExists("CLSID"));
}

TEST_F(TypeLibraryRegistrationTest, UnregisterRemovesExactlyWhatRegisterWrote) {
    // Keys that belong to others: another interface, another version of the same library.
    Registry(Hive::ClassesRoot).update([](RegistryTree& tree) {
        tree.writeString("Interface\\{11111111-2222-3333-4444-555555555555}", "", "IOther");
        tree.writeString("Interface\\{11111111-2222-3333-4444-555555555555}\\TypeLib", "",
                         "{5A0C1D10-2B3C-4D5E-8F90-A1B2C3D4E5F6}");
        tree.writeString("Interface\\{11111111-2222-3333-4444-555555555555}\\TypeLib", "Version",
                         "2.0");
        tree.writeString(std::string(kLibrary) + "\\2.0\\0\\win32", "", "/old/path.so");
    });
    const RegistryTree before = classes();

    // A null help directory means no HELPDIR key is written.
    ASSERT_EQ(RegisterTypeLib(library_.get(), u"/lib/test.so", nullptr), S_OK);
    EXPECT_FALSE(classes().keyExists(std::string(kLibrary) + "\\1.0\\HELPDIR"));
    ASSERT_EQ(UnRegisterTypeLib(LIBID_TestReportLibrary, 1, 0, 0x409, SYS_WIN32), S_OK);

    const RegistryTree after = classes();
    EXPECT_EQ(after.subkeyNames("Interface"), before.subkeyNames("Interface"));
    EXPECT_EQ(after.subkeyNames(kLibrary), (std::vector<std::string>{"2.0"}));
    // Equal key counts show that register followed by unregister left exactly the prior keys.
    EXPECT_EQ(after.keyCount(), before.keyCount());

    // Once the last version goes, so does the library's key.
    ASSERT_EQ(UnRegisterTypeLib(LIBID_TestReportLibrary, 2, 0, 0, SYS_WIN32), S_OK);
    EXPECT_FALSE(classes().keyExists(kLibrary));
}

TEST_F(TypeLibraryRegistrationTest, UnregisterKeepsAVersionThatIsStillRegisteredElsewhere) {
    ASSERT_EQ(RegisterTypeLib(library_.get(), u"/lib/test.so", nullptr), S_OK);
    Registry(Hive::ClassesRoot).update([](RegistryTree& tree) {
        // A second platform under the same version and language keeps that version registered.
        // Unregistering win32 must therefore leave the version's keys and the interface keys in
        // place.
        tree.writeString(std::string(kLibrary) + "\\1.0\\409\\win64", "", "/lib64/test.so");
    });
    ASSERT_EQ(UnRegisterTypeLib(LIBID_TestReportLibrary, 1, 0, 0x409, SYS_WIN32), S_OK);
    const RegistryTree tree = classes();
    EXPECT_EQ(tree.subkeyNames(std::string(kLibrary) + "\\1.0\\409"),
              std::vector<std::string>{"win64"});
    EXPECT_TRUE(tree.keyExists(kDualInterface));
}

TEST_F(TypeLibraryRegistrationTest, UnregisteringWhatIsNotRegisteredFails) {
    // A failed unregister also sets error information, which GetErrorInfo fetches and takes from
    // the thread.
    EXPECT_EQ(UnRegisterTypeLib(LIBID_TestReportLibrary, 1, 0, 0x409, SYS_WIN32),
              TYPE_E_REGISTRYACCESS);
    ComPtr<IErrorInfo> error;
    EXPECT_EQ(GetErrorInfo(0, error.put()), S_OK);

    ASSERT_EQ(RegisterTypeLib(library_.get(), u"/lib/test.so", nullptr), S_OK);
    const RegistryTree registered = classes();
    // Another version, language or system kind is a different registration.
    EXPECT_EQ(UnRegisterTypeLib(LIBID_TestReportLibrary, 1, 1, 0x409, SYS_WIN32),
              TYPE_E_REGISTRYACCESS);
    EXPECT_EQ(UnRegisterTypeLib(LIBID_TestReportLibrary, 1, 0, 0, SYS_WIN32),
              TYPE_E_REGISTRYACCESS);
    EXPECT_EQ(UnRegisterTypeLib(LIBID_TestReportLibrary, 1, 0, 0x409, SYS_WIN64),
              TYPE_E_REGISTRYACCESS);
    EXPECT_EQ(classes().keyCount(), registered.keyCount());
    // This clears the error information left by the three failed calls above.
    SetErrorInfo(0, nullptr);

    EXPECT_EQ(RegisterTypeLib(nullptr, u"/lib/test.so", nullptr), E_INVALIDARG);
    EXPECT_EQ(RegisterTypeLib(library_.get(), nullptr, nullptr), E_INVALIDARG);
}

TEST_F(TypeLibraryRegistrationTest, ADamagedHiveIsReportedAndLeftAlone) {
    const auto hive = registry_.directory() / "HKEY_CLASSES_ROOT.reg";
    {
        std::FILE* file = std::fopen(hive.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The line after the key header is neither a value nor a key, so the hive file cannot be
        // parsed. RegisterTypeLib must then fail, and its error description must name the file.
        std::fputs("Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\X]\ngarbage\n",
                   file);
        std::fclose(file);
    }
    EXPECT_EQ(RegisterTypeLib(library_.get(), u"/lib/test.so", nullptr), TYPE_E_REGISTRYACCESS);
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    BSTR description = nullptr;
    error->GetDescription(&description);
    EXPECT_NE(utf8(description).find("HKEY_CLASSES_ROOT.reg"), std::string::npos)
        << utf8(description);
    SysFreeString(description);
}

}  // namespace
}  // namespace orvane::com::testing
