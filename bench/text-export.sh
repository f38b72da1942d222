#!/usr/bin/env bash
# The text export of the grouped-list benchmark report, side by side with sqlite3 dumping the
# same query as CSV on the same machine in the same run (the cost of reading the data at all).
#
#     bench/text-export.sh BUILD_DIR [ROWS]
#
# The report (bench/reports/grouped-orders.json) is built once into a prepared report
# (bench/prepared-report.sh); then
# hyperfine times `orvane export REPORT.rgp -o OUT.txt` against `sqlite3 -csv` (target: at most
# 10 times as long), and /usr/bin/time compares the peak memory of writing every page with that
# of writing only the first, which shows whether the export's memory grows with the page count
# (target: less than 16 MB more). Exits with status 1 when a target is missed.
set -euo pipefail
build=$1
rows=${2:-100000}
orvane="$build/bin/orvane"
prepared=$("$(dirname "$0")/prepared-report.sh" "$build" "$rows")
database=$(realpath "$build/bench-data/orders_$rows.db")
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-text-export.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$prepared" "$work/report.rgp"

query="SELECT id, customer, city, order_date, qty, amount FROM orders ORDER BY city, id"

hyperfine --style basic --warmup 1 --runs 5 --export-json "$work/times.json" \
  -n sqlite3-csv "sqlite3 -csv '$database' '$query' > '$work/dump.csv'" \
  -n orvane-text "'$orvane' export '$work/report.rgp' -o '$work/report.txt' --quiet"

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
all=$(peak "$orvane" export "$work/report.rgp" -o "$work/all.txt" --quiet)
first=$(peak "$orvane" export "$work/report.rgp" -o "$work/first.txt" --pages 1 --quiet)
pages=$(grep -c $'^\f' "$work/all.txt" || true)

python3 - "$work/times.json" "$all" "$first" "$pages" <<'PY'
import json, sys
times = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
all_kb, first_kb, pages = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
ratio = times["orvane-text"] / times["sqlite3-csv"]
growth_mb = (all_kb - first_kb) / 1024
print(f"text export of {pages} pages: {times['orvane-text']:.2f} s, sqlite3 -csv "
      f"{times['sqlite3-csv']:.2f} s: {ratio:.1f} x (target: at most 10 x)")
print(f"peak memory: {all_kb / 1024:.0f} MB writing every page, {first_kb / 1024:.0f} MB "
      f"writing the first: {growth_mb:+.1f} MB (target: under 16 MB)")
sys.exit(0 if ratio <= 10 and growth_mb < 16 else 1)
PY
