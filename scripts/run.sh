#!/usr/bin/env bash
# Builds Zarvetto and starts it under Wine in a folder that holds a sample
# archive (SAMPLE.HED), so that Extract can pick it at once.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
"$root/scripts/setup.sh"

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<MSG
Zarvetto is a window program and needs an X display; DISPLAY is not set.
Run this from a desktop session, or start a virtual display first:
  Xvfb :1 -screen 0 1024x768x24 & export DISPLAY=:1
MSG
  exit 1
fi

sample="$build/sample"
"$root/scripts/make-sample.sh" "$sample"
echo "Sample archive: $sample/SAMPLE.HED"

cd "$sample"
exec env WINEPREFIX="$build/wineprefix" WINEDEBUG=-all LOCPATH="$build/locale" \
         LC_ALL=ja_JP.UTF-8 wine "$build/app/Zarvetto.exe"
