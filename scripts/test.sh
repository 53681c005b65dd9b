#!/usr/bin/env bash
# Builds everything and runs every test: the Windows build's under Wine, on an
# Xvfb display of its own, then the native build's; then the same suites in
# the sanitizer trees: the native one under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows one with undefined behaviour
# trapping. Arguments (such as -R REGEX) go to every ctest run.
# With --native (first): only the native zarv and its tests, in build/native,
# without MinGW, Wine or a display.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
if [ "${1:-}" = --native ]; then
  shift
  "$root/scripts/setup.sh" --native
  exec ctest --test-dir "$build/native" --output-on-failure -j"$jobs" --timeout 180 "$@"
fi
"$root/scripts/setup.sh" windows native windows-ubsan-trap native-sanitize
source "$root/scripts/display.sh"

windows_trees=("$build" "$build/windows-ubsan-trap")
export WINEDEBUG=-all
xvfb_pid=
cleanup() {
  for tree in "${windows_trees[@]}"; do
    WINEPREFIX="$tree/wineprefix" wineserver -k 2>/dev/null || true
  done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb
# One wineserver for each prefix for the whole run instead of one per test.
for tree in "${windows_trees[@]}"; do
  WINEPREFIX="$tree/wineprefix" wineserver -p
done

status=0
suite() {
  local started=$SECONDS
  ctest --test-dir "$1" --output-on-failure -j"$jobs" --timeout 180 "${@:2}" || status=1
  echo "$1: $((SECONDS - started)) s"
}
suite "$build" "$@"
suite "$build/native" "$@"
suite "$build/windows-ubsan-trap" "$@"

# Every report, from the tests or from any zarv they start, ends that program
# and is kept; one report fails the run, whatever the tests made of it.
reports="$build/native-sanitize/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
ASAN_OPTIONS="abort_on_error=1:log_path=$reports/report" UBSAN_OPTIONS="print_stacktrace=1" \
  suite "$build/native-sanitize" "$@"
for report in "$reports"/*; do
  [ -e "$report" ] || continue
  echo "Sanitizer report $report:" >&2
  cat "$report" >&2
  status=1
done
exit $status
