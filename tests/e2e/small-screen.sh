#!/usr/bin/env bash
# Runs a driver on a 640×480 screen of its own:
#   small-screen.sh BUILD_DIR DRIVER [ARGUMENTS...]
# A wineserver keeps the screen size of the first display it met, so the
# driver runs in the build's second prefix, whose wineserver this script
# starts on its own Xvfb and ends again.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$1
shift
source "$root/scripts/display.sh"

export ZARVETTO_WINEPREFIX="$build/wineprefix-small" WINEDEBUG=-all
xvfb_pid=
cleanup() {
  WINEPREFIX="$ZARVETTO_WINEPREFIX" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb 640x480x24 || exit 1
WINEPREFIX="$ZARVETTO_WINEPREFIX" wineserver -p
"$build/wine-run.sh" "$@"
