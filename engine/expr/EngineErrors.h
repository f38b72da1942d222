// EngineErrors.h: the exceptions the engine raises.
//
// Failures inside the engine are exceptions of this one small hierarchy. Each class stands for
// one of the platform errors the engine names, and carries its message text (what()) exactly
// as the user is to see it:
//
//   EngineError                 base of all; catch this to catch any engine failure
//    ├─ EParserError            expression and script errors ("Undefined symbol ...")
//    ├─ EConvertError           a text or value that does not convert to the wanted kind
//    ├─ EListError              list misuse ("List index out of bounds (5)")
//    ├─ EStreamError            a stored format that cannot be read or written
//    ├─ EClassNotFound          a stored object class the engine does not know
//    ├─ EVariantError           a Value used as a kind it is not
//    └─ EZeroDivide             division by zero
//
// className() gives the platform's name of the error ("EListError"), for the places that show
// it beside the message.
//
// Not here: turning an exception into an HRESULT (the automation layer does that), message
// boxes (platform/gui).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane {

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
    explicit EngineError(const char* message) : std::runtime_error(message) {}

    virtual const char* className() const noexcept { return "EngineError"; }
};

class EParserError : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "EParserError"; }
};

class EConvertError : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "EConvertError"; }

    // "'%s' is not a valid integer value", with at most the first 400 bytes of `text`.
    static EConvertError invalidInteger(std::string_view text);
};

class EListError : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "EListError"; }

    // The platform's list errors with their exact texts.
    static EListError indexOutOfBounds(long long index);     // "List index out of bounds (%d)"
    static EListError capacityOutOfBounds(long long count);  // "List capacity out of bounds (%d)"
    static EListError sortedListOperation();  // "Operation not allowed on sorted list"
};

class EStreamError : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "EStreamError"; }
};

class EClassNotFound : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "EClassNotFound"; }
};

class EVariantError : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "EVariantError"; }
};

class EZeroDivide : public EngineError {
public:
    using EngineError::EngineError;
    const char* className() const noexcept override { return "EZeroDivide"; }
};

}  // namespace orvane
