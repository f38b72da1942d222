// TemporaryRegistry.cpp: a temporary directory and the registry's environment variable.
#include "tests/support/TemporaryRegistry.h"

namespace orvane::testing {

TemporaryRegistry::TemporaryRegistry()
    : directory_("orvane-registry"), variable_("ORVANE_REGISTRY_DIR", directory_.path().string()) {}

}  // namespace orvane::testing
