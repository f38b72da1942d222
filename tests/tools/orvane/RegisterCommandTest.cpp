// `orvane register` and `orvane unregister` against a real in-process server, and the tool's
// answers to libraries that cannot be registered and to wrong command lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry/Registry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

namespace orvane::tool::testing {
namespace {

using orvane::testing::runTool;
using orvane::testing::TemporaryDirectory;
using orvane::testing::ToolResult;
using ::testing::HasSubstr;

// Each test gets its own temporary directory, and both the tool runs and the registry reads go
// through that directory, so what one test registers cannot be seen by another.
class OrvaneTool : public ::testing::Test {
protected:
    // Runs the tool as a child process; passing the directory to runTool makes the child use this
    // test's registry.
    ToolResult run(const std::vector<std::string>& arguments) {
        return runTool(arguments, directory_.path());
    }
    // Opens the ClassesRoot hive kept under the test directory, so the test reads exactly what the
    // child process wrote there.
    registry::Registry classesRoot() const {
        return registry::Registry(registry::Hive::ClassesRoot, directory_.path());
    }

    TemporaryDirectory directory_{"orvane-tool-test"};
};

TEST_F(OrvaneTool, RegisterWritesTheServersKeysAndUnregisterRemovesThem) {
    const ToolResult registered = run({"register", ORVANE_COM_TEST_SERVER});
    EXPECT_EQ(registered.exitStatus, 0) << registered.standardError;
    EXPECT_THAT(registered.standardOutput, HasSubstr("DllRegisterServer in "));
    EXPECT_THAT(registered.standardOutput, HasSubstr("succeeded."));
    // The default value (empty name) of the ProgID's CLSID subkey gives the class id, which then
    // locates InprocServer32; the path stored there must be the canonical path of the library, so
    // a relative or linked path on the command line is resolved first.
    const auto clsid = classesRoot().key("OrvaneTest.Counter\\CLSID").readString("");
    ASSERT_TRUE(clsid.has_value());
    const auto server = classesRoot().key("CLSID\\" + *clsid + "\\InprocServer32").readString("");
    EXPECT_EQ(server, std::filesystem::canonical(ORVANE_COM_TEST_SERVER).string());

    const ToolResult unregistered = run({"unregister", ORVANE_COM_TEST_SERVER});
    EXPECT_EQ(unregistered.exitStatus, 0) << unregistered.standardError;
    EXPECT_THAT(unregistered.standardOutput, HasSubstr("DllUnregisterServer in "));
    // Unregistering must remove both keys themselves, not just empty their values.
    EXPECT_FALSE(classesRoot().keyExists("OrvaneTest.Counter"));
    EXPECT_FALSE(classesRoot().keyExists("CLSID\\" + *clsid));
}

TEST_F(OrvaneTool, LibrariesThatCannotBeRegisteredFailWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* expectedError;
    };
    // missing.so is named inside the fresh test directory, so it cannot exist; the text library
    // loads but exports neither entry point, so each case fails at a different step.
    const Case cases[] = {
        {{"register", (directory_.path() / "missing.so").string()}, "cannot load"},
        {{"register", ORVANE_TEXT_LIBRARY}, "does not export DllRegisterServer"},
        {{"unregister", ORVANE_TEXT_LIBRARY}, "does not export DllUnregisterServer"},
    };
    for (const auto& c : cases) {
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, 1) << c.arguments[1];
        EXPECT_THAT(result.standardError, HasSubstr(c.expectedError));
        EXPECT_EQ(result.standardOutput, "");
    }
    // Nothing was written for a failed registration.
    EXPECT_FALSE(std::filesystem::exists(classesRoot().filePath()));
}

// With no library argument the tool looks for liborvane.so beside its own executable; either
// outcome is accepted, depending on whether the build put the engine there, but the path must be
// named either way.
TEST_F(OrvaneTool, RegisterWithoutALibraryUsesTheEngineBesideTheTool) {
    const ToolResult result = run({"register"});
    const auto beside = std::filesystem::path(ORVANE_TOOL).parent_path() / "liborvane.so";
    if (std::filesystem::exists(beside)) {
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_THAT(result.standardOutput, HasSubstr(beside.string()));
    } else {
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.standardError, HasSubstr(beside.string()));
    }
}

// Command-line mistakes exit with 2, unlike the 1 of a failed registration. An empty expected
// string matches any text, so "" leaves that stream unchecked.
TEST_F(OrvaneTool, CommandLineErrorsAndHelp) {
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        const char* expectedOutput;
        const char* expectedError;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: orvane COMMAND", ""},
        {{}, 2, "usage: orvane COMMAND", ""},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"register", "a.so", "b.so"}, 2, "", "expected at most one library"},
    };
    for (const auto& c : cases) {
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_THAT(result.standardOutput, HasSubstr(c.expectedOutput));
        EXPECT_THAT(result.standardError, HasSubstr(c.expectedError));
    }
}

}  // namespace
}  // namespace orvane::tool::testing
