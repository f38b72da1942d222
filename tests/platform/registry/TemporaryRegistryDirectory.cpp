// File helpers for the registry tests.
#include "TemporaryRegistryDirectory.h"

#include <fstream>
#include <stdexcept>

namespace orvane::registry::test_support {

// Parent directories are created first. Any existing file is truncated and the bytes are written
// in binary mode, unchanged. The stream state is checked once after the write, and a failure
// throws std::runtime_error naming the path.
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace orvane::registry::test_support
