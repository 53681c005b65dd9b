#!/usr/bin/env bash
# Takes a screenshot of each window of Zarvetto.exe under an Xvfb of its own:
#   tests/e2e/screenshots.sh [OUTPUT_DIR]   (default /tmp/screens)
# Needs a built tree (ZARVETTO_BUILD, default build/) and xwd and convert
# (x11-apps, imagemagick). ZARVETTO_SCREEN=640x480x24 takes them on a smaller
# screen, in the build's second prefix; ZARVETTO_STAGES picks the stages.
# Not part of the test command.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
out=${1:-/tmp/screens}
mkdir -p "$out"
source "$root/scripts/display.sh"

screen=${ZARVETTO_SCREEN:-1024x768x24}
prefix="$build/wineprefix"
[ "$screen" = 1024x768x24 ] || prefix="$build/wineprefix-small"
export WINEPREFIX="$prefix" ZARVETTO_WINEPREFIX="$prefix" WINEDEBUG=-all
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb "$screen"

all_stages="main index output notfound done fatal version minimised
  progress twoprogress threeprogress fiveprogress stopped"
stages=${ZARVETTO_STAGES:-$all_stages}
for stage in $stages; do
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
    shot="$out/e2e-$stage-${screen%x*}.png"
    xwd -root -display "$DISPLAY" | convert xwd:- "png:$shot"
    echo "$shot"
    rm -f "$marker"
  else
    echo "stage $stage not reached" >&2
  fi
  wait "$runner" || true
done
