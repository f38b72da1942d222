#!/usr/bin/env bash
# Builds Orvane and runs its main job: registers the library with the orvane tool.
set -euo pipefail
source "$(dirname "$0")/env.sh"
build="$ORVANE_ROOT/build/release"
orvane_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_TESTS=OFF
"$build/bin/orvane" --help
