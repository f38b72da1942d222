// A registry value: a string or a dword, with checked access to either.
#include "platform/registry/RegistryValue.h"

#include "platform/registry/RegistryError.h"

namespace orvane::registry {

namespace {

// Joins both type names into one message, for example "registry value is a dword, not a string",
// and throws RegistryError; control never comes back to the caller.
[[noreturn]] void throwWrongType(RegistryValueType actual, RegistryValueType wanted) {
    throw RegistryError(std::string("registry value is a ") + valueTypeName(actual) + ", not a " +
                        valueTypeName(wanted));
}

}  // namespace

RegistryValue RegistryValue::fromString(std::string text) { return RegistryValue(std::move(text)); }

RegistryValue RegistryValue::fromDword(std::uint32_t number) { return RegistryValue(number); }

RegistryValue RegistryValue::fromInteger(std::int32_t number) {
    // The cast keeps the bits as they are: -1 becomes 0xffffffff, and asInteger casts the stored
    // value back to -1.
    return RegistryValue(static_cast<std::uint32_t>(number));
}

RegistryValueType RegistryValue::type() const noexcept {
    // The variant has only two alternatives, so anything that is not a string is a dword.
    return std::holds_alternative<std::string>(data_) ? RegistryValueType::String
                                                      : RegistryValueType::Dword;
}

const std::string& RegistryValue::asString() const {
    // The type is checked before std::get, so a caller sees RegistryError and never
    // std::bad_variant_access.
    if (!isString()) throwWrongType(type(), RegistryValueType::String);
    return std::get<std::string>(data_);
}

std::uint32_t RegistryValue::asDword() const {
    if (!isDword()) throwWrongType(type(), RegistryValueType::Dword);
    return std::get<std::uint32_t>(data_);
}

std::int32_t RegistryValue::asInteger() const {
    // Two's complement conversion is defined in C++20.
    return static_cast<std::int32_t>(asDword());
}

const char* valueTypeName(RegistryValueType type) {
    // Every type other than String gets the name "dword".
    return type == RegistryValueType::String ? "string" : "dword";
}

}  // namespace orvane::registry
