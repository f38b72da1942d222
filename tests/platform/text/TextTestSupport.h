// TextTestSupport.h: small helpers shared by the tests of platform/text: an environment
// variable set for one test, and a temporary directory (both from the shared test support).
#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

namespace orvane::text::testing {

// Sets (or, with nullptr, removes) an environment variable and restores it afterwards.
using ScopedEnvironmentVariable = orvane::testing::ScopedEnvironment;

// A fresh directory under the system's temporary directory, removed with its contents.
using orvane::testing::TemporaryDirectory;

}  // namespace orvane::text::testing
