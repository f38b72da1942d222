// Names of the hives.
#include "platform/registry/RegistryHive.h"

#include <stdexcept>

namespace orvane::registry {

std::string_view hiveName(Hive hive) {
    switch (hive) {
    case Hive::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case Hive::CurrentUser: return "HKEY_CURRENT_USER";
    }
    // Reached only for a value outside the two enumerators, because each named case returns above.
    throw std::invalid_argument("unknown registry hive");
}

}  // namespace orvane::registry
