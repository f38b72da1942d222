// The registry layer's exception: composes "FILE:LINE: MESSAGE" so every report of a damaged
// hive says where to look.
#include "platform/registry/RegistryError.h"

namespace orvane::registry {

namespace {

std::string composeMessage(const std::filesystem::path& file, std::size_t line,
                           const std::string& message) {
    std::string composed = file.string();
    if (line != 0) {
        composed += ':';
        composed += std::to_string(line);
    }
    composed += ": ";
    composed += message;
    return composed;
}

}  // namespace

RegistryError::RegistryError(const std::string& message)
    : std::runtime_error(message), detail_(message) {}

RegistryError::RegistryError(const std::filesystem::path& file, std::size_t line,
                             const std::string& message)
    : std::runtime_error(composeMessage(file, line, message)),
      file_(file),
      line_(line),
      detail_(message) {}

}  // namespace orvane::registry
