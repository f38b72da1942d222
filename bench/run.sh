#!/usr/bin/env bash
# Builds the benchmarks in a release build and runs the ones named (all when none is). Numbers
# name the grouped-list benchmark's row counts instead (bench/grouped-list.sh):
#   bench/run.sh 10000 100000 1000000
#   grouped-list     (the default 100,000 rows) the grouped orders list written as PDF, .rgp and
#                    text with `orvane export`, beside sqlite3 -csv, its peak memory, its PDF
#                    checked
#   prepared-pages   the store of finished pages: memory, save and load, drawing a page
#   text-layout      laying out text objects: a one-line field, a wrapped paragraph
#   page-formation   forming 100,000 grouped records into finished pages: time, peak memory
#   db-rows          reading 100,000 rows of the benchmark's orders table through a query
#                    component: time (data made by the benchmark's generator, ORVANE_BENCH_GEN,
#                    into the release build folder once)
#   crosstab         building a cross-tab's pivot table from 1,000,000 records (1,000 rows by 50
#                    columns, three cell fields) read through a query: time and the table's memory
#                    (data made by the program into the release build folder once)
#   preview-paint    the preview's page area painted with a page of the grouped-list report
#                    (100,000 rows) at 100 %, and the memory while paging through all of it
#   text-export      the grouped-list report's finished pages written as text, against
#                    sqlite3 -csv dumping the same query, and its peak memory
#                    (bench/text-export.sh)
set -euo pipefail
source "$(dirname "$0")/../scripts/env.sh"
build="$ORVANE_ROOT/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$ORVANE_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
benches=("$@")
[ ${#benches[@]} -gt 0 ] || benches=(prepared-pages text-layout page-formation db-rows crosstab
                                     text-export preview-paint grouped-list)
# Row counts: the grouped-list benchmark for each.
counts=()
for bench in "${benches[@]}"; do [[ "$bench" =~ ^[0-9]+$ ]] && counts+=("$bench"); done
if [ ${#counts[@]} -gt 0 ]; then
  cmake --build "$build" --target orvane
  exec "$ORVANE_ROOT/bench/grouped-list.sh" "$build" "${counts[@]}"
fi
status=0
for bench in "${benches[@]}"; do
  case "$bench" in
    prepared-pages)
      cmake --build "$build" --target prepared_pages_bench
      echo "--- prepared-pages"
      "$build/bin/prepared_pages_bench" || status=1
      ;;
    text-layout)
      cmake --build "$build" --target text_layout_bench
      echo "--- text-layout"
      "$build/bin/text_layout_bench" || status=1
      ;;
    page-formation)
      cmake --build "$build" --target page_formation_bench
      echo "--- page-formation"
      "$build/bin/page_formation_bench" || status=1
      ;;
    db-rows)
      cmake --build "$build" --target db_rows_bench
      generator=${ORVANE_BENCH_GEN:-/work/shared/bench/gen_data.py}
      data="$build/bench-data"
      if [ ! -f "$data/orders_100000.db" ]; then
        mkdir -p "$data"
        python3 "$generator" "$data" 100000 >/dev/null
      fi
      echo "--- db-rows"
      "$build/bin/db_rows_bench" "$data/orders_100000.db" 100000 || status=1
      ;;
    crosstab)
      cmake --build "$build" --target crosstab_bench
      echo "--- crosstab"
      "$build/bin/crosstab_bench" "$build/bench-data" 1000000 || status=1
      ;;
    grouped-list)
      cmake --build "$build" --target orvane
      echo "--- grouped-list"
      "$ORVANE_ROOT/bench/grouped-list.sh" "$build" 100000 || status=1
      ;;
    preview-paint)
      cmake --build "$build" --target orvane preview_paint_bench
      echo "--- preview-paint"
      "$ORVANE_ROOT/bench/prepared-report.sh" "$build" 100000 >/dev/null
      "$build/bin/preview_paint_bench" "$build/bench-data/grouped-orders-100000.rgp" || status=1
      ;;
    text-export)
      cmake --build "$build" --target orvane
      echo "--- text-export"
      "$ORVANE_ROOT/bench/text-export.sh" "$build" || status=1
      ;;
    *) echo "bench/run.sh: unknown benchmark '$bench'" >&2; exit 2 ;;
  esac
done
exit "$status"
