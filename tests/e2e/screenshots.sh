#!/usr/bin/env bash
# Takes a screenshot of each window of Zarvetto.exe under an Xvfb of its own:
#   tests/e2e/screenshots.sh [OUTPUT_DIR]   (default /tmp/screens)
# Needs a built tree (ZARVETTO_BUILD, default build/) and xwd and convert
# (x11-apps, imagemagick). Not part of the test command.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
out=${1:-/tmp/screens}
mkdir -p "$out"
source "$root/scripts/display.sh"

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb

for stage in main index output notfound done fatal version minimised progress twoprogress stopped; do
  marker=$(mktemp -u /tmp/zarvetto-stage.XXXXXX)
  "$build/wine-run.sh" "$build/tests/e2e/stage_windows.exe" \
    "$build/app/Zarvetto.exe" "$stage" "$marker" &
  runner=$!
  for _ in $(seq 300); do
    [ -e "$marker" ] && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.05
  done
  if [ -e "$marker" ]; then
    xwd -root -display "$DISPLAY" | convert xwd:- "png:$out/e2e-$stage.png"
    echo "$out/e2e-$stage.png"
    rm -f "$marker"
  else
    echo "stage $stage not reached" >&2
  fi
  wait "$runner" || true
done
