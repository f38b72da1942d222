// ChildProcess.h: runs a program as a child process with a private registry directory and
// collects what it prints, so tests see exactly what a user at a terminal sees.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testing {

struct ToolResult {
    int exitStatus = -1;  // the exit code, or 128 + the signal that ended the child
    std::string standardOutput;
    std::string standardError;
};

// Runs `program` with `arguments` and ORVANE_REGISTRY_DIR set to `registryDirectory`, and
// reads both output streams to the end. Throws std::runtime_error when the child cannot be
// started or prints nothing for 30 seconds.
ToolResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& registryDirectory);

#ifdef ORVANE_TOOL
// Runs the orvane tool of this build (ORVANE_TOOL, defined by the test program).
inline ToolResult runTool(const std::vector<std::string>& arguments,
                          const std::filesystem::path& registryDirectory) {
    return runProgram(ORVANE_TOOL, arguments, registryDirectory);
}
#endif

}  // namespace orvane::testing
