// Runs the orvane tool as a child process with a private registry directory and collects what
// it prints, so tests see exactly what a user at a terminal sees.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::tool::testing {

struct ToolResult {
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs ORVANE_TOOL with `arguments`, ORVANE_REGISTRY_DIR set to `registryDirectory`.
ToolResult runTool(const std::vector<std::string>& arguments,
                   const std::filesystem::path& registryDirectory);

}  // namespace orvane::tool::testing
