#!/usr/bin/env bash
# Builds Orvane and runs its main job. Until the engine library is built, that job shows the
# orvane tool registering an in-process server (the runtime's test server) in a registry of its
# own, the keys it wrote, and the server's unregistration.
set -euo pipefail
source "$(dirname "$0")/env.sh"
build="$ORVANE_ROOT/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$ORVANE_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target orvane orvane_com_test_server

ORVANE_REGISTRY_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvane-registry.XXXXXX")
export ORVANE_REGISTRY_DIR
trap 'rm -rf "$ORVANE_REGISTRY_DIR"' EXIT
server="$build/bin/liborvane_com_test_server.so"

"$build/bin/orvane" register "$server"
echo "--- $ORVANE_REGISTRY_DIR/HKEY_CLASSES_ROOT.reg"
cat "$ORVANE_REGISTRY_DIR/HKEY_CLASSES_ROOT.reg"
"$build/bin/orvane" unregister "$server"
