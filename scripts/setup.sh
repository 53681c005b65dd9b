#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (and the
# native tree into build/native) and prepares
# the Wine prefix and the ja_JP.UTF-8 locale that the program and its tests run in.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}

packages=(cmake make g++ googletest locales libcli11-dev nlohmann-json3-dev libssl-dev
          g++-mingw-w64-i686 binutils-mingw-w64-i686
          wine wine32:i386 wine64 xvfb fonts-ipafont-gothic)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${packages[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  dpkg --add-architecture i386
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

# The native tree: the format core, zarv and their tests, with the system's
# g++; its end-to-end tests run the Windows build's zarv.exe beside it.
cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Release \
      -DZARV_WINDOWS_BUILD="$build" >/dev/null
cmake --build "$build/native" -j"$(nproc)"

# Wine maps Shift-JIS file names only with a real ja_JP.UTF-8 locale; build one here.
if [ ! -f "$build/locale/ja_JP.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$build/locale"
  localedef -i ja_JP -f UTF-8 "$build/locale/ja_JP.UTF-8" || [ -f "$build/locale/ja_JP.UTF-8/LC_CTYPE" ]
fi

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 </dev/null
  # Without a window manager Wine waits for every closing top-level window.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
  # Japanese text in the default UI font: Wine links it to MS UI Gothic, here IPA P Gothic.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic /f \
    >/dev/null 2>&1 </dev/null
  wineserver -w
fi
