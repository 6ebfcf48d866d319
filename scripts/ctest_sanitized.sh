#!/usr/bin/env bash
# Runs the tests of a sanitizer build (FOSSIK_SANITIZE) and fails when any
# of its programs left a report, also a program that a test started and
# whose exit status it did not look at.
# Usage: scripts/ctest_sanitized.sh BUILD_DIR [ctest arguments...]
set -uo pipefail
build=$1
shift
reports=$build/sanitizer-reports
mkdir -p "$reports" && chmod 0777 "$reports"
rm -f "$reports"/report.*

status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=1

shopt -s nullglob
found=("$reports"/report.*)
shown=0
for report in "${found[@]}"; do
  [ $shown -lt 20 ] || break
  echo "=== sanitizer report ${report##*/} ==="
  head -n 80 "$report"
  shown=$((shown + 1))
done
if [ ${#found[@]} -gt 0 ]; then
  echo "sanitizer: ${#found[@]} report(s) in $reports"
  status=1
fi
exit $status
