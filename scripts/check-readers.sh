#!/usr/bin/env bash
# Opens what the export filters write in real readers and checks that they read back the
# report's text: the sample report examples/reports/invoices (several pages, letters beyond
# ASCII) is exported as RTF (paragraphs and tables), HTML, CSV and PDF, and every word of its
# text export must come back from each reader: LibreOffice (headless) for RTF and HTML,
# Python's csv module for CSV, pdftotext for PDF. Installs the office suite first
# (scripts/setup.sh readers). Not part of the tests: an office suite is too big for them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" readers
source "$root/scripts/env.sh"
build="$ORVANE_ROOT/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$ORVANE_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target orvane orvane_examples
orvane="$build/bin/orvane"
report="$build/examples/reports/invoices.rgf"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-readers.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$orvane" export "$report" -o "$work/invoices.txt" --quiet --option PageBreaks=false
"$orvane" export "$report" -o "$work/invoices.rtf" --quiet
"$orvane" export "$report" -o "$work/invoices-table.rtf" --quiet --option ConvertToTable=true
"$orvane" export "$report" -o "$work/invoices-page.html" --quiet
"$orvane" export "$report" -o "$work/invoices.csv" --quiet
"$orvane" export "$report" -o "$work/invoices.pdf" --quiet

# What each reader makes of its file, as plain text.
mkdir "$work/read"
HOME="$work" timeout 600 libreoffice --headless --convert-to "txt:Text (encoded):UTF8" \
  --outdir "$work/read" "$work/invoices.rtf" "$work/invoices-table.rtf" "$work/invoices-page.html" \
  >/dev/null
pdftotext "$work/invoices.pdf" "$work/read/invoices-pdf.txt"
python3 - "$work/invoices.csv" "$work/read/invoices-csv.txt" <<'PY'
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as source:
    rows = list(csv.reader(source, delimiter=";"))
with open(sys.argv[2], "w", encoding="utf-8") as target:
    target.write("\n".join(" ".join(row) for row in rows))
PY

python3 - "$work/invoices.txt" "$work/read" <<'PY'
import collections, os, sys
def words(path):
    with open(path, encoding="utf-8-sig") as f:
        return collections.Counter(f.read().split())
expected = words(sys.argv[1])
failed = False
for name in sorted(os.listdir(sys.argv[2])):
    found = words(os.path.join(sys.argv[2], name))
    missing = expected - found
    print(f"{name}: {sum(expected.values()) - sum(missing.values())} of "
          f"{sum(expected.values())} words read back" + (f"; missing {list(missing)[:10]}" if missing else ""))
    failed |= bool(missing)
sys.exit(1 if failed else 0)
PY
