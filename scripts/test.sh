#!/usr/bin/env bash
# Checks the code's format, builds Orvane with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$ORVANE_ROOT/scripts/check-format.sh"
build="$ORVANE_ROOT/build/test"
orvane_build "$build" -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_WERROR=ON
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
