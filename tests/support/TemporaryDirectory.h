// TemporaryDirectory.h: a fresh empty directory under the system's temporary directory for the
// life of a test, removed with everything in it afterwards. It does not change the environment;
// see TemporaryRegistry.h for a directory the registry is pointed at.
#pragma once

#include <filesystem>
#include <string_view>

namespace orvane::testing {

class TemporaryDirectory {
public:
    // Made with mkdtemp as `<temp>/<prefix>-XXXXXX`; throws std::runtime_error when that fails.
    explicit TemporaryDirectory(std::string_view prefix = "orvane-test");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace orvane::testing
