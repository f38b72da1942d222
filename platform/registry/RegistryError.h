// The exception this layer throws when a hive cannot be read or written: a damaged file (with its
// name and line), a file system failure, a value of the wrong type, a hive over its limits.
// Malformed key paths and value names given by a caller are std::invalid_argument instead.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvane::registry {

class RegistryError : public std::runtime_error {
public:
    // An error that belongs to no particular file.
    explicit RegistryError(const std::string& message);
    // An error in a file; `line` is 1-based, 0 when the error is not on a particular line.
    // what() reads "FILE:LINE: MESSAGE" (or "FILE: MESSAGE" without a line).
    RegistryError(const std::filesystem::path& file, std::size_t line, const std::string& message);

    // The file the error is about; empty when there is none.
    const std::filesystem::path& file() const noexcept { return file_; }
    // The 1-based line of the file; 0 when the error is not on a particular line.
    std::size_t line() const noexcept { return line_; }
    // The message without the file name and line.
    const std::string& detail() const noexcept { return detail_; }

private:
    std::filesystem::path file_;
    std::size_t line_ = 0;
    std::string detail_;
};

}  // namespace orvane::registry
