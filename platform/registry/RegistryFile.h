// One hive file on disk: reading it afresh, and changing it as one atomic step.
//
// A missing file is an empty hive. A damaged file is reported with its name and line and is never
// overwritten: a change to it fails with the same error and leaves every byte as it was. A change
// holds the hive's lock file (the hive's name + ".lock", beside it) while it reads, applies and
// writes, and it writes by replacing the file whole: a temporary file in the same directory,
// flushed to disk, then renamed over the old one. The directory is created by the first change.
#pragma once

#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryTree.h"

#include <filesystem>
#include <functional>

namespace orvane::registry {

class RegistryFile {
public:
    RegistryFile(std::filesystem::path filePath, Hive hive);

    const std::filesystem::path& path() const noexcept { return path_; }
    Hive hive() const noexcept { return hive_; }
    // The lock file that serialises changes of this hive.
    std::filesystem::path lockPath() const;

    // The hive as the file says now. Throws RegistryError for a damaged or unreadable file.
    RegistryTree load() const;

    // Under the lock: reads the hive, lets `change` edit it and, when the text differs from the
    // file, writes it back. When `change` throws, nothing is written and the exception passes
    // on. Throws RegistryError when the file is damaged or cannot be written.
    void update(const std::function<void(RegistryTree&)>& change) const;

private:
    std::filesystem::path path_;
    Hive hive_;
};

}  // namespace orvane::registry
