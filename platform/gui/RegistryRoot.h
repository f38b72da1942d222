// RegistryRoot.h: the key below which the engine keeps its per-user settings in the registry
// (platform/registry): "Software\Tavrix\" + the application's title. The preview's window
// placement and the designer's settings live under it.
#pragma once

#include <string>

namespace orvane {

// "Software\Tavrix\" + the application's title (its name, by default the program's file name;
// "Orvane" when the process has none).
std::string RegistryRoot();

}  // namespace orvane
