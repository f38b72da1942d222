#!/usr/bin/env bash
# Builds Orvane and runs its main job, which grows with the engine. For now: the orvane tool
# registers liborvane.so in a registry of its own, then acts as a COM host — it activates
# Orvane.Brenlo by its ProgID, hands over a value and asks for a report (of a file that does not
# exist, which the engine skips by design) — and finally removes the registration.
set -euo pipefail
source "$(dirname "$0")/env.sh"
build="$ORVANE_ROOT/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$ORVANE_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target orvane orvane_server

ORVANE_REGISTRY_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvane-registry.XXXXXX")
export ORVANE_REGISTRY_DIR
trap 'rm -rf "$ORVANE_REGISTRY_DIR"' EXIT
orvane="$build/bin/orvane"

"$orvane" register
echo "--- registered in $ORVANE_REGISTRY_DIR/HKEY_CLASSES_ROOT.reg:"
grep -A1 -E '^\[HKEY_CLASSES_ROOT\\(Orvane\.Brenlo|CLSID\\[^]]*\\InprocServer32)\]' \
  "$ORVANE_REGISTRY_DIR/HKEY_CLASSES_ROOT.reg"
echo "--- orvane report (through Orvane.Brenlo):"
"$orvane" report "$ORVANE_REGISTRY_DIR/no-such-report.rgf" --var Total=12.5 && echo "Report returned S_OK"
"$orvane" unregister
