// The two hives this layer keeps: the class registrations of COM servers and the settings of the
// current user. Each hive lives in a file of its own, named after the hive.
#pragma once

#include <string_view>

namespace orvane::registry {

enum class Hive {
    ClassesRoot,  // HKEY_CLASSES_ROOT: ProgIDs, CLSIDs, in-process server paths, type libraries
    CurrentUser,  // HKEY_CURRENT_USER: per-user settings (Software\<vendor>\<application>\...)
};

// The hive's name as it appears in key lines of its file: "HKEY_CLASSES_ROOT",
// "HKEY_CURRENT_USER".
std::string_view hiveName(Hive hive);

}  // namespace orvane::registry
