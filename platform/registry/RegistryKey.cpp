// A key handle: each call is one fresh read, or one locked write, of the hive file.
#include "platform/registry/RegistryKey.h"

#include "platform/registry/RegistryNames_p.h"

#include <utility>

namespace orvane::registry {

RegistryKey::RegistryKey(RegistryFile file, std::string keyPath)
    : file_(std::move(file)), path_(std::move(keyPath)) {
    // Called only to validate the path: it throws std::invalid_argument for a malformed one, and
    // the split names are discarded.
    detail::splitKeyPath(path_);
}

RegistryKey RegistryKey::subkey(std::string_view relativePath) const {
    // The constructor validates the joined path again, and an empty relativePath gives a handle on
    // this same key. Example: "Software" and "Vendor\Title" give "Software\Vendor\Title".
    return RegistryKey(file_, detail::joinKeyPath(path_, relativePath));
}

// Each read method loads and parses the whole hive file anew; Registry::snapshot serves many reads
// with one load.
bool RegistryKey::exists() const { return file_.load().keyExists(path_); }

void RegistryKey::create() const {
    file_.update([&](RegistryTree& tree) { tree.createKey(path_); });
}

bool RegistryKey::remove() const {
    bool removed = false;
    // `removed` is captured by reference and set while the lock is held, so it reflects the file
    // at that moment.
    file_.update([&](RegistryTree& tree) { removed = tree.deleteKey(path_); });
    return removed;
}

std::vector<std::string> RegistryKey::subkeyNames() const {
    return file_.load().subkeyNames(path_);
}

std::vector<std::string> RegistryKey::valueNames() const { return file_.load().valueNames(path_); }

std::optional<RegistryValue> RegistryKey::value(std::string_view valueName) const {
    const RegistryTree tree = file_.load();
    // The value is copied out because the tree is local to this call.
    if (const RegistryValue* found = tree.findValue(path_, valueName)) return *found;
    return std::nullopt;
}

std::optional<std::string> RegistryKey::readString(std::string_view valueName) const {
    return file_.load().readString(path_, valueName);
}

std::string RegistryKey::readString(std::string_view valueName, std::string_view fallback) const {
    return file_.load().readString(path_, valueName, fallback);
}

std::optional<std::int32_t> RegistryKey::readInteger(std::string_view valueName) const {
    return file_.load().readInteger(path_, valueName);
}

std::int32_t RegistryKey::readInteger(std::string_view valueName, std::int32_t fallback) const {
    return file_.load().readInteger(path_, valueName, fallback);
}

void RegistryKey::writeString(std::string_view valueName, std::string_view text) const {
    // The name is checked before the lock is taken, so a bad name throws without touching the
    // file.
    detail::checkValueName(valueName);
    file_.update([&](RegistryTree& tree) { tree.writeString(path_, valueName, text); });
}

void RegistryKey::writeInteger(std::string_view valueName, std::int32_t number) const {
    detail::checkValueName(valueName);
    file_.update([&](RegistryTree& tree) { tree.writeInteger(path_, valueName, number); });
}

void RegistryKey::writeValue(std::string_view valueName, const RegistryValue& value) const {
    detail::checkValueName(valueName);
    file_.update([&](RegistryTree& tree) { tree.setValue(path_, valueName, value); });
}

bool RegistryKey::deleteValue(std::string_view valueName) const {
    detail::checkValueName(valueName);
    bool deleted = false;
    // As in remove(), the result comes from the tree read under the lock.
    file_.update([&](RegistryTree& tree) { deleted = tree.deleteValue(path_, valueName); });
    return deleted;
}

}  // namespace orvane::registry
