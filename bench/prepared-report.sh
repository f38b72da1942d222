#!/usr/bin/env bash
# Makes (once) the grouped-list report's finished pages for N orders as a prepared report,
# BUILD_DIR/bench-data/grouped-orders-N.rgp, and prints its path.
#
#     bench/prepared-report.sh BUILD_DIR N
set -euo pipefail
build=$1
rows=$2
generator=${ORVANE_BENCH_GEN:-/work/shared/bench/gen_data.py}
data="$build/bench-data"
prepared="$data/grouped-orders-$rows.rgp"
if [ ! -f "$prepared" ]; then
  mkdir -p "$data"
  [ -f "$data/orders_$rows.db" ] || python3 "$generator" "$data" "$rows" >/dev/null
  report=$(mktemp "${TMPDIR:-/tmp}/grouped-orders.XXXXXX.rgf")
  trap 'rm -f "$report"' EXIT
  "$build/bin/orvane" compose "$(dirname "$0")/reports/grouped-orders.json" "$report" >/dev/null
  "$build/bin/orvane" export "$report" -o "$prepared" \
    --connection "Database1=$(realpath "$data/orders_$rows.db")" --quiet >/dev/null
fi
echo "$prepared"
