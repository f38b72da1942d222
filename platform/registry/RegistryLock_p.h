// Internal: an exclusive advisory lock (flock) on a lock file beside a hive, held while a hive is
// read, changed and written back, so that two processes (or two threads, each with its own lock
// object) cannot lose each other's changes. Readers take no lock: a hive file is only ever
// replaced whole, by rename, so a reader sees the old file or the new one.
#pragma once

#include <filesystem>

namespace orvane::registry::detail {

class RegistryLock {
public:
    // Creates the lock file if needed and waits until the lock is ours.
    // Throws RegistryError when the lock file cannot be opened or locked.
    explicit RegistryLock(const std::filesystem::path& lockFile);
    ~RegistryLock();

    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace orvane::registry::detail
