// Test helper: a fresh temporary directory that ORVANE_REGISTRY_DIR points to for the life of
// the object, plus small file helpers. All the environment variables the registry reads
// (ORVANE_REGISTRY_DIR, XDG_DATA_HOME, HOME) are put back and the directory is removed
// afterwards, so a test may change any of them.
#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryRegistry.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::registry::test_support {

class TemporaryRegistryDirectory {
public:
    TemporaryRegistryDirectory() = default;
    TemporaryRegistryDirectory(const TemporaryRegistryDirectory&) = delete;
    TemporaryRegistryDirectory& operator=(const TemporaryRegistryDirectory&) = delete;

    const std::filesystem::path& path() const { return registry_.directory(); }

private:
    orvane::testing::ScopedEnvironment dataHome_{"XDG_DATA_HOME"};
    orvane::testing::ScopedEnvironment home_{"HOME"};
    orvane::testing::TemporaryRegistry registry_;
};

// Sets or (with nullopt) unsets an environment variable.
using orvane::testing::setEnvironment;

// A whole file's bytes; the sorted names of a directory's entries.
using orvane::testing::directoryEntries;
using orvane::testing::readFile;

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace orvane::registry::test_support
