// The keys and values of one hive held in memory: what a hive file says, and what a batch of
// changes works on before it is written back. It knows nothing of files; see Registry for the
// operations that read and write a hive on disk.
//
// Key paths are relative to the hive and separated by backslashes ("CLSID\{...}\InprocServer32");
// the empty path is the hive root. Key and value names compare ignoring ASCII case and keep the
// case they were first created with. The value name "" is the key's default value.
//
// Reading from a key that does not exist finds nothing (no value, no subkeys); writing a value
// creates its key and any missing parents. A malformed path or value name throws
// std::invalid_argument; going past the hive's limits (RegistryLimits.h) throws RegistryError.
#pragma once

#include "platform/registry/RegistryValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::registry {

class RegistryTree {
public:
    RegistryTree();
    ~RegistryTree();
    RegistryTree(const RegistryTree& other);
    RegistryTree& operator=(const RegistryTree& other);
    RegistryTree(RegistryTree&& other) noexcept;
    RegistryTree& operator=(RegistryTree&& other) noexcept;

    // --- keys ---------------------------------------------------------------------------------

    // True for the hive root and every key that was created.
    bool keyExists(std::string_view keyPath) const;
    // Creates the key and its missing parents; an existing key is left as it is.
    void createKey(std::string_view keyPath);
    // Deletes the key with all its subkeys and values; false when there was no such key.
    // The hive root cannot be deleted (std::invalid_argument); use clear().
    bool deleteKey(std::string_view keyPath);
    // Names of the key's direct subkeys, in their stored case, sorted ignoring case.
    std::vector<std::string> subkeyNames(std::string_view keyPath) const;
    // Number of keys in the hive, the root not counted.
    std::size_t keyCount() const noexcept { return keyCount_; }
    // True when the hive holds no key and no value.
    bool empty() const noexcept;
    // Removes every key and value.
    void clear();

    // --- values -------------------------------------------------------------------------------

    // Names of the key's values, in their stored case, sorted ignoring case; the default value,
    // when set, is the first, as "".
    std::vector<std::string> valueNames(std::string_view keyPath) const;
    // The value, or nullptr when the key or value does not exist. The pointer is valid until
    // the tree is next changed.
    const RegistryValue* findValue(std::string_view keyPath, std::string_view valueName) const;
    // Stores the value, creating the key and its parents. An existing value of that name keeps
    // the case of its name and takes the new data and type.
    void setValue(std::string_view keyPath, std::string_view valueName, RegistryValue value);
    // Deletes one value; false when there was no such value.
    bool deleteValue(std::string_view keyPath, std::string_view valueName);

    // Typed access. Without a fallback: nullopt when the value does not exist, RegistryError
    // when it exists with the other type. With a fallback: the fallback when the value does not
    // exist or is of the other type, which is what settings want from a hand-edited file.
    std::optional<std::string> readString(std::string_view keyPath,
                                          std::string_view valueName) const;
    std::string readString(std::string_view keyPath, std::string_view valueName,
                           std::string_view fallback) const;
    // Integers are dwords read as signed 32-bit numbers (dword:ffffffff is -1).
    std::optional<std::int32_t> readInteger(std::string_view keyPath,
                                            std::string_view valueName) const;
    std::int32_t readInteger(std::string_view keyPath, std::string_view valueName,
                             std::int32_t fallback) const;
    void writeString(std::string_view keyPath, std::string_view valueName, std::string_view text);
    void writeInteger(std::string_view keyPath, std::string_view valueName, std::int32_t number);

private:
    struct Node;

    const Node* findNode(std::string_view keyPath) const;
    Node* findNode(std::string_view keyPath);
    Node& createNode(std::string_view keyPath);

    std::unique_ptr<Node> root_;
    std::size_t keyCount_ = 0;
};

}  // namespace orvane::registry
