// A hive and its key-level operations, each one read or one locked write of the hive file.
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryLocation.h"

namespace orvane::registry {

Registry::Registry(Hive hive) : Registry(hive, registryDirectory()) {}

Registry::Registry(Hive hive, const std::filesystem::path& directory)
    : file_(hiveFilePath(directory, hive), hive) {}

RegistryTree Registry::snapshot() const { return file_.load(); }

void Registry::update(const std::function<void(RegistryTree&)>& change) const {
    file_.update(change);
}

RegistryKey Registry::key(std::string_view keyPath) const {
    return RegistryKey(file_, std::string(keyPath));
}

bool Registry::keyExists(std::string_view keyPath) const { return key(keyPath).exists(); }

void Registry::createKey(std::string_view keyPath) const { key(keyPath).create(); }

bool Registry::deleteKey(std::string_view keyPath) const { return key(keyPath).remove(); }

}  // namespace orvane::registry
