// TemporaryRegistry.h: points ORVANE_REGISTRY_DIR at a fresh empty directory for the life of a
// test, so registry reads and writes stay private to it; the variable is put back and the
// directory removed afterwards.
#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>

namespace orvane::testing {

class TemporaryRegistry {
public:
    TemporaryRegistry();
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    const std::filesystem::path& directory() const { return directory_.path(); }

private:
    TemporaryDirectory directory_;
    ScopedEnvironment variable_;
};

}  // namespace orvane::testing
