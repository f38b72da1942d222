#!/usr/bin/env bash
# The grouped-list benchmark: the report bench/reports/grouped-orders.json over N orders of the
# benchmark's generator, built and written by `orvane export` as PDF, as a prepared report and
# as text, beside `sqlite3 -csv` dumping the same query (the cost of reading the data at all).
#
#     bench/grouped-list.sh BUILD_DIR N [N ...]
#
# For each N: the data is made once (BUILD_DIR/bench-data); hyperfine times each command (5
# runs after a warm-up run; one run beyond 100,000 rows, where a run takes minutes), /usr/bin/time -v the peak
# memory of the PDF run, and the benchmark's check_pdf.py checks the PDF. Prints one table:
# rows, pages, PDF time (median, min-max), its ratio to sqlite3, peak memory, the .rgp and .txt
# times, and whether the PDF is correct. Exits with status 1 when a PDF is wrong or a target of
# the benchmark's README is missed (100,000 rows: at most 12 s and 180 MB; 1,000,000 rows: at
# most 1.5 times the memory of 100,000).
set -euo pipefail
build=$1
shift
# The benchmark's generator, with check_pdf.py beside it.
generator=${ORVANE_BENCH_GEN:-/work/shared/bench/gen_data.py}
bench=$(dirname "$generator")
data="$build/bench-data"
orvane="$build/bin/orvane"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-grouped-list.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$data"
"$orvane" compose "$(dirname "$0")/reports/grouped-orders.json" "$work/report.rgf" >/dev/null
query="SELECT id, customer, city, order_date, qty, amount FROM orders ORDER BY city, id"

rows_file="$work/rows.tsv"
: >"$rows_file"
for n in "$@"; do
  database="$data/orders_$n.db"
  [ -f "$database" ] || python3 "$generator" "$data" "$n" >/dev/null
  database=$(realpath "$database")
  runs=5
  warmup=(--warmup 1)
  if [ "$n" -gt 100000 ]; then runs=1; warmup=(); fi
  export_cmd() {  # the export of the report to $1
    echo "'$orvane' export '$work/report.rgf' -o '$1' --connection 'Database1=$database' --quiet"
  }
  echo "--- $n rows" >&2
  hyperfine --style basic --runs "$runs" "${warmup[@]}" --export-json "$work/times-$n.json" \
    -n sqlite3 "sqlite3 -csv '$database' '$query' > '$work/dump.csv'" \
    -n pdf "$(export_cmd "$work/out-$n.pdf")" \
    -n rgp "$(export_cmd "$work/out-$n.rgp")" \
    -n txt "$(export_cmd "$work/out-$n.txt")" >&2
  peak=$(/usr/bin/time -v bash -c "$(export_cmd "$work/out-$n.pdf")" 2>&1 |
         awk -F': ' '/Maximum resident set size/ {print $2}')
  check=$(python3 "$bench/check_pdf.py" "$work/out-$n.pdf" "$data/expected_$n.json" || true)
  echo "$check" >&2
  pages=$(pdfinfo "$work/out-$n.pdf" | awk '/^Pages:/ {print $2}')
  correct=no
  [[ "$check" == *"-> OK"* ]] && correct=yes
  printf '%s\t%s\t%s\t%s\t%s\n' "$n" "$pages" "$work/times-$n.json" "$peak" "$correct" \
    >>"$rows_file"
done

python3 - "$rows_file" <<'PY'
import json, sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
print(f"{'rows':>9} {'pages':>6} {'PDF s (min-max)':>20} {'x sqlite3':>9} {'peak MB':>8} "
      f"{'.rgp s':>7} {'.txt s':>7} {'correct':>7}")
failed = False
peaks = {}
for n, pages, times, peak_kb, correct in rows:
    results = {r["command"]: r for r in json.load(open(times))["results"]}
    pdf = results["pdf"]
    ratio = pdf["median"] / results["sqlite3"]["median"]
    peak_mb = int(peak_kb) / 1024
    peaks[int(n)] = peak_mb
    print(f"{int(n):>9,} {pages:>6} {pdf['median']:>7.2f} ({pdf['min']:.2f}-{pdf['max']:.2f})"
          f" {ratio:>9.0f} {peak_mb:>8.0f} {results['rgp']['median']:>7.2f}"
          f" {results['txt']['median']:>7.2f} {correct:>7}")
    failed |= correct != "yes"
    if int(n) == 100000 and (pdf["median"] > 12 or peak_mb > 180):
        print("  100,000 rows: the targets are at most 12 s and 180 MB")
        failed = True
if 100000 in peaks and 1000000 in peaks and peaks[1000000] > 1.5 * peaks[100000]:
    print(f"  1,000,000 rows: peak memory {peaks[1000000]:.0f} MB is more than 1.5 x "
          f"{peaks[100000]:.0f} MB")
    failed = True
sys.exit(1 if failed else 0)
PY
