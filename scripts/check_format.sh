#!/usr/bin/env bash
# Fails when a C++ file of the project differs from .clang-format as
# clang-format 14 (Debian's clang-format-14) lays it out, naming each such
# file; the files are those git tracks. With --fix, lays them out instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null || { echo "check_format.sh: $format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! "$format" --dry-run -Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$report" | cut -d: -f1 | sort -u | sed 's/^/differs from .clang-format: /' >&2
  exit 1
fi
