// One value stored under a registry key: a string (REG_SZ) or a 32-bit number (REG_DWORD).
// Other kinds of registry data are not kept by this layer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace orvane::registry {

enum class RegistryValueType {
    String,  // REG_SZ: UTF-8 text, written as "..." in a hive file
    Dword,   // REG_DWORD: 32 bits, written as dword:xxxxxxxx
};

class RegistryValue {
public:
    static RegistryValue fromString(std::string text);
    static RegistryValue fromDword(std::uint32_t number);
    // A signed integer is kept as the dword of the same bits: -1 is dword:ffffffff.
    static RegistryValue fromInteger(std::int32_t number);

    RegistryValueType type() const noexcept;
    bool isString() const noexcept { return type() == RegistryValueType::String; }
    bool isDword() const noexcept { return type() == RegistryValueType::Dword; }

    // The accessors throw RegistryError when the value is of the other type.
    const std::string& asString() const;
    std::uint32_t asDword() const;
    std::int32_t asInteger() const;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;

private:
    explicit RegistryValue(std::variant<std::string, std::uint32_t> data)
        : data_(std::move(data)) {}

    std::variant<std::string, std::uint32_t> data_;
};

// "string" or "dword", for messages.
const char* valueTypeName(RegistryValueType type);

}  // namespace orvane::registry
