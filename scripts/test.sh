#!/usr/bin/env bash
# Builds everything and runs every test: the Windows build's under Wine, on an
# Xvfb display of its own, then the native build's. With --native (first):
# only the native zarv and its tests, without MinGW, Wine or a display.
# Other arguments go to ctest.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
if [ "${1:-}" = --native ]; then
  shift
  "$root/scripts/setup.sh" --native
  exec ctest --test-dir "$build/native" --output-on-failure -j"$jobs" --timeout 180 "$@"
fi
"$root/scripts/setup.sh"
source "$root/scripts/display.sh"

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
xvfb_pid=
cleanup() {
  WINEPREFIX="$build/wineprefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb
# One wineserver for the whole run instead of one per test.
wineserver -p

status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 180 "$@" || status=$?
ctest --test-dir "$build/native" --output-on-failure -j"$jobs" --timeout 180 "$@" || status=$?
exit $status
