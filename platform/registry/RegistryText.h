// The text of a hive file, in the `.reg` export syntax:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CLASSES_ROOT\CLSID\{...}]
//   @="Default value"
//   "Name"="String with \\ and \" escaped"
//   "Number"=dword:0000002a
//
// Written as UTF-8 with LF line ends and no byte-order mark; every key is written, parents
// before their subkeys and siblings sorted ignoring case, each followed by its values (the
// default value first, then by name ignoring case) and one blank line. Reading also accepts CRLF
// line ends, a UTF-8 byte-order mark, blank lines anywhere, ';' comment lines and a key repeated
// (its values merge). Anything else is an error naming the file and line: this layer keeps only
// strings and dwords, so hex: data and the deletion forms [-KEY] and "Name"=- are refused.
// This file does no I/O; RegistryFile reads and writes the files.
#pragma once

#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryTree.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::registry {

// The first line of every hive file.
inline constexpr std::string_view kHiveFileHeader = "Windows Registry Editor Version 5.00";

// Parses a hive file's text; every key line must belong to `hive`. Throws RegistryError naming
// `file` and the line of the first fault. Empty text is an empty hive.
RegistryTree parseHiveText(std::string_view text, Hive hive, const std::filesystem::path& file);

// The text of a hive file for `tree`. Throws RegistryError when the text would be larger than a
// hive file may be (RegistryLimits.h).
std::string formatHiveText(const RegistryTree& tree, Hive hive);

}  // namespace orvane::registry
