// Upper bounds of a registry hive. The same bounds hold for changes made through the API and for
// files read from disk, so that whatever this layer writes it can read back, and a hostile or
// damaged file cannot make it allocate without end. Not a place for policy of the callers.
#pragma once

#include <cstddef>

namespace orvane::registry::limits {

// Characters (UTF-8 code points) in one key name, that is one component of a key path.
inline constexpr std::size_t kMaxKeyNameLength = 255;
// Characters in one value name.
inline constexpr std::size_t kMaxValueNameLength = 16383;
// Components of a key path below the hive root.
inline constexpr std::size_t kMaxKeyDepth = 512;
// Bytes of one string value. Even fully escaped it fits in one line with its name.
inline constexpr std::size_t kMaxStringLength = 256 * 1024;
// Keys in one hive, the hive root not counted.
inline constexpr std::size_t kMaxKeyCount = 100000;
// Bytes in one line of a hive file, the line end not counted. A key line of the deepest path
// of the longest names fits, so does a value line of a long string.
inline constexpr std::size_t kMaxLineLength = 1024 * 1024;
// Bytes in one hive file.
inline constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

}  // namespace orvane::registry::limits
