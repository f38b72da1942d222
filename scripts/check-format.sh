#!/usr/bin/env bash
# Checks that every C and C++ file of the checkout (tracked, or new and not ignored) is formatted
# as .clang-format says; lists the files that are not and fails. With --fix, formats them in
# place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.c' '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*\.\(c\|cpp\|h\):' "$report" | sort -u | sed 's/:$//;s/^/  not formatted: /' >&2
  echo "check-format.sh: the files above differ from .clang-format; scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
