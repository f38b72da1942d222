// The directory rule of the hive files.
#include "platform/registry/RegistryLocation.h"

#include "platform/registry/RegistryError.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace orvane::registry {

namespace {

// The value of an environment variable, or "" when unset.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::filesystem::path homeDirectory() {
    std::string home = environmentValue("HOME");
    // An empty HOME counts as unset and falls through to the password entry.
    if (!home.empty()) return home;

    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system sets no bound, so a fixed buffer size is used instead.
    if (bufferSize <= 0) bufferSize = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 &&
        result != nullptr && result->pw_dir != nullptr && result->pw_dir[0] != '\0') {
        return result->pw_dir;
    }
    throw RegistryError(
        "cannot find the registry directory: ORVANE_REGISTRY_DIR, XDG_DATA_HOME and HOME are "
        "unset and the user has no home directory");
}

}  // namespace

std::filesystem::path registryDirectory() {
    const std::string overridden = environmentValue("ORVANE_REGISTRY_DIR");
    // An empty value counts as unset, and a relative one is resolved against the current directory
    // at this call.
    if (!overridden.empty()) return std::filesystem::absolute(overridden);

    const std::filesystem::path dataHome = environmentValue("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is ignored, because is_absolute is false for both.
    if (dataHome.is_absolute()) return dataHome / "orvane";

    return homeDirectory() / ".local" / "share" / "orvane";
}

std::filesystem::path hiveFilePath(const std::filesystem::path& directory, Hive hive) {
    // Example: Hive::CurrentUser gives directory/HKEY_CURRENT_USER.reg.
    return directory / (std::string(hiveName(hive)) + ".reg");
}

}  // namespace orvane::registry
