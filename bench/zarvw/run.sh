#!/usr/bin/env bash
# Builds, then measures zarvw opening 65,535 entries to a painted list against
# `zarv.exe list` of the same archive under Wine, both net of start-up, on one
# CPU, on an Xvfb display of its own. Prints one table row.
#
#   bench/zarvw/run.sh [RUNS] [CPU]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
runs=${1:-7}
cpu=${2:-$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')}
cmake --build "$build" --target zarvw zarvw_measure zarv >/dev/null
source "$root/scripts/display.sh"

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  WINEPREFIX="$build/wineprefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb
# The wineserver too, on the same CPU: calls that cross CPUs cost several times more.
taskset -c "$cpu" wineserver -p
taskset -c "$cpu" wine "$build/bench/zarvw/zarvw_measure.exe" "$build/zarvw/zarvw.exe" \
  "$build/cli/commands/zarv.exe" "$(winepath -w "$scratch")" "$runs" </dev/null
