// Where the hive files live. The directory is, in this order of preference:
//   1. $ORVANE_REGISTRY_DIR, when set and not empty (a relative path is taken from the current
//      directory);
//   2. $XDG_DATA_HOME/orvane, when XDG_DATA_HOME is an absolute path;
//   3. ~/.local/share/orvane, home being $HOME or, without it, the user's password entry.
// Nothing here touches the file system; the directory is created by the first write.
#pragma once

#include "platform/registry/RegistryHive.h"

#include <filesystem>

namespace orvane::registry {

// The registry directory by the rule above, read from the environment at each call.
// Throws RegistryError when no rule gives a directory (no home directory can be found).
std::filesystem::path registryDirectory();

// The hive's file in `directory`: "HKEY_CLASSES_ROOT.reg" or "HKEY_CURRENT_USER.reg".
std::filesystem::path hiveFilePath(const std::filesystem::path& directory, Hive hive);

}  // namespace orvane::registry
