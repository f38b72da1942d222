// Temporary registry directories and file helpers for the registry tests.
#include "TemporaryRegistryDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvane::registry::test_support {

namespace {

const char* const kRegistryVariables[] = {"ORVANE_REGISTRY_DIR", "XDG_DATA_HOME", "HOME"};

}  // namespace

void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

TemporaryRegistryDirectory::TemporaryRegistryDirectory() {
    for (const char* name : kRegistryVariables) {
        const char* value = std::getenv(name);
        savedEnvironment_.emplace_back(name, value ? std::optional<std::string>(value)
                                                   : std::nullopt);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-registry-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    setEnvironment("ORVANE_REGISTRY_DIR", path_.string());
}

TemporaryRegistryDirectory::~TemporaryRegistryDirectory() {
    for (const auto& [name, value] : savedEnvironment_) setEnvironment(name, value);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> directoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace orvane::registry::test_support
