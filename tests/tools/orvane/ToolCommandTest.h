// ToolCommandTest.h: what the tests of the tool's commands share: a clean engine in the test
// process, a temporary folder the tool runs in (removed afterwards), and the naming and writing
// of files there.
#pragma once

#include "engine/core/EngineContext.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace orvane::tool::testing {

class ToolCommandTest : public ::testing::Test {
protected:
    // `folder` begins the temporary folder's name.
    explicit ToolCommandTest(const char* folder) : directory_(folder) {}

    void SetUp() override { ResetEngine(); }
    void TearDown() override { FinalizeEngine(); }

    // Runs the tool with `arguments` in the temporary folder.
    orvane::testing::ToolResult run(const std::vector<std::string>& arguments) {
        return orvane::testing::runTool(arguments, directory_.path());
    }
    // The path of `name` in the temporary folder.
    std::string path(const std::string& name) const { return (directory_.path() / name).string(); }
    // Writes `bytes` as the file `name` of the temporary folder; its path.
    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    orvane::testing::TemporaryDirectory directory_;
};

}  // namespace orvane::tool::testing
