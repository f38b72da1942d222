// Test helper: a fresh temporary directory that ORVANE_REGISTRY_DIR points to for the life of
// the object, plus small file helpers. The environment variables the registry reads are put back
// and the directory is removed afterwards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::registry::test_support {

class TemporaryRegistryDirectory {
public:
    TemporaryRegistryDirectory();
    ~TemporaryRegistryDirectory();
    TemporaryRegistryDirectory(const TemporaryRegistryDirectory&) = delete;
    TemporaryRegistryDirectory& operator=(const TemporaryRegistryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// Sets or (with nullopt) unsets an environment variable.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

std::string readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);
// Names of the entries of a directory, sorted.
std::vector<std::string> directoryEntries(const std::filesystem::path& directory);

}  // namespace orvane::registry::test_support
