// A handle on one key of one hive, in the manner of an open registry key: it holds only the hive
// and the key's path, and each call reads or changes the hive file then and there (see
// Registry.h). Nothing needs the key to exist: reads of a missing key find nothing (so the
// fallback is returned), and writes create it with its missing parents.
#pragma once

#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::registry {

class RegistryKey {
public:
    // Throws std::invalid_argument for a malformed key path.
    RegistryKey(RegistryFile file, std::string keyPath);

    Hive hive() const noexcept { return file_.hive(); }
    // The key's path relative to the hive; "" for the hive root.
    const std::string& path() const noexcept { return path_; }
    // A handle on the key `relativePath` below this one.
    RegistryKey subkey(std::string_view relativePath) const;

    bool exists() const;
    // Creates the key and its missing parents.
    void create() const;
    // Deletes the key with all its subkeys and values; false when there was no such key.
    bool remove() const;

    // Names in their stored case, sorted ignoring case; the default value, when set, is "".
    std::vector<std::string> subkeyNames() const;
    std::vector<std::string> valueNames() const;

    std::optional<RegistryValue> value(std::string_view valueName) const;
    bool hasValue(std::string_view valueName) const { return value(valueName).has_value(); }

    // Without a fallback: nullopt when absent, RegistryError when of the other type.
    // With a fallback: the fallback when absent or of the other type.
    std::optional<std::string> readString(std::string_view valueName) const;
    std::string readString(std::string_view valueName, std::string_view fallback) const;
    std::optional<std::int32_t> readInteger(std::string_view valueName) const;
    std::int32_t readInteger(std::string_view valueName, std::int32_t fallback) const;

    void writeString(std::string_view valueName, std::string_view text) const;
    void writeInteger(std::string_view valueName, std::int32_t number) const;
    void writeValue(std::string_view valueName, const RegistryValue& value) const;
    // Deletes one value; false when there was no such value.
    bool deleteValue(std::string_view valueName) const;

private:
    RegistryFile file_;
    std::string path_;
};

}  // namespace orvane::registry
