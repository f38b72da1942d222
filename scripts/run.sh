#!/usr/bin/env bash
# Builds Orvane and runs its main job, which grows with the engine:
#  1. The sample reports of examples/reports (kept as JSON, composed at build time beside the
#     sample database they read) are built and exported to PDF with `orvane export`, two of
#     them chained into one document, and the invoices also written as text, RTF, CSV and
#     HTML; the job prints where the files are.
#  2. The orvane tool registers liborvane.so in a registry of its own, then acts as a COM host:
#     it activates Orvane.Brenlo by its ProgID, hands over the value Total=12.5 and asks for the
#     sample report examples/hello.rgf, and finally removes the registration. The server loads,
#     publishes the value, builds the report and shows it in the preview window. Without a
#     display (a build machine, CI) nobody could see that window, so the request ends after the
#     build with the engine's "No display to show the preview on", which this job then expects;
#     with a display the preview opens and the job goes on once it is closed.
# Any other outcome fails the job.
set -euo pipefail
source "$(dirname "$0")/env.sh"
build="$ORVANE_ROOT/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$ORVANE_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target orvane orvane_server orvane_examples

orvane="$build/bin/orvane"
echo "--- the sample reports, built and exported:"
for json in "$ORVANE_ROOT"/examples/reports/*.json; do
  name=$(basename "$json" .json)
  answers=()
  # The period's dialog page, answered as a user would on a display.
  [ "$name" = orders-in-period ] && answers=(--dialog DateFrom=2024-01-01 --dialog DateTo=2024-03-31)
  "$orvane" export "$build/examples/reports/$name.rgf" -o "$build/examples/reports/$name.pdf" \
    --quiet "${answers[@]}"
done
# Two reports built one after another into one document.
"$orvane" export "$build/examples/reports/invoices.rgf" "$build/examples/reports/address-labels.rgf" \
  -o "$build/examples/reports/invoices-and-labels.pdf" --quiet
# One of them through each of the other export filters.
for type in txt rtf csv html; do
  "$orvane" export "$build/examples/reports/invoices.rgf" -o "$build/examples/reports/invoices.$type" \
    --quiet
done

ORVANE_REGISTRY_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvane-registry.XXXXXX")
export ORVANE_REGISTRY_DIR
trap 'rm -rf "$ORVANE_REGISTRY_DIR"' EXIT
report="$ORVANE_ROOT/examples/hello.rgf"
expected="orvane report: Orvane.Brenlo.Report failed: No display to show the preview on"
# As the engine judges it (platform/gui/Application.h): env.sh chose the offscreen platform
# where neither DISPLAY nor WAYLAND_DISPLAY names a display.
headless=0
case "${QT_QPA_PLATFORM:-}" in offscreen* | minimal*) headless=1 ;; esac
[ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && headless=1

"$orvane" register
echo "--- registered in $ORVANE_REGISTRY_DIR/HKEY_CLASSES_ROOT.reg:"
grep -A1 -E '^\[HKEY_CLASSES_ROOT\\(Orvane\.Brenlo|CLSID\\[^]]*\\InprocServer32)\]' \
  "$ORVANE_REGISTRY_DIR/HKEY_CLASSES_ROOT.reg"
echo "--- orvane report $report --var Total=12.5 (through Orvane.Brenlo):"
status=0
errors=$("$orvane" report "$report" --var Total=12.5 2>&1 >/dev/null) || status=$?
echo "$errors"
"$orvane" unregister
if [ "$headless" -eq 1 ] && [ "$status" -eq 1 ] && [ "$errors" = "$expected" ]; then
  echo "--- the report was loaded and built; there is no display to preview it on"
elif [ "$headless" -eq 0 ] && [ "$status" -eq 0 ] && [ -z "$errors" ]; then
  echo "--- the report was loaded, built and previewed"
else
  echo "--- unexpected outcome (exit status $status)" >&2
  exit 1
fi
