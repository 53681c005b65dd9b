#!/usr/bin/env bash
# Builds everything and runs every test: the Windows build's under Wine, on an
# Xvfb display of its own, then the native build's.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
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

jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 180 "$@" || status=$?
ctest --test-dir "$build/native" --output-on-failure -j"$jobs" --timeout 180 "$@" || status=$?
# The whole run (no REGEX given): every fuzz target replays its seeds and
# fuzzes for half a minute, all side by side.
if [ $# -eq 0 ]; then
  "$root/scripts/fuzz.sh" --no-lines 30 || status=$?
fi
exit $status
