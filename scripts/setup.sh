#!/usr/bin/env bash
# Installs what is missing, then configures and builds the trees that
# CMakePresets.json names (by default windows into build/ and native into
# build/native; test.sh adds the sanitizer trees) and prepares, for each
# Windows tree, the Wine prefix and the ja_JP.UTF-8 locale that the program
# and its tests run in.
#   setup.sh [PRESET...]
#   setup.sh --native    only the native zarv and its tests, in build/native,
#                        with neither MinGW nor Wine
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
native_only=false
if [ "${1:-}" = --native ]; then
  native_only=true
  shift
fi

# The native zarv, its tests, its man page and its Debian package.
packages=(cmake make g++ googletest libgtest-dev libcli11-dev nlohmann-json3-dev libssl-dev
          libsimdjson-dev dpkg-dev bash-completion groff-base man-db)
if ! $native_only; then
  packages+=(locales clang libclang-rt-dev llvm
             g++-mingw-w64-i686 binutils-mingw-w64-i686
             wine wine32:i386 wine64 xvfb fonts-ipafont-gothic)
fi

source "$root/scripts/packages.sh"
install_packages "${packages[@]}"

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(windows native)
$native_only && presets=(native)

# Where each tree goes under $build, as CMakePresets.json places it under build/.
tree_of() {
  case "$1" in
    windows) echo "$build" ;;
    *) echo "$build/$1" ;;
  esac
}

# Wine maps Shift-JIS file names only with a real ja_JP.UTF-8 locale; each
# Windows tree's tests find one in the tree. Programs and tests run in the
# tree's own Wine prefix.
prepare_wine() {
  local tree=$1
  if [ ! -f "$tree/locale/ja_JP.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$tree/locale"
    localedef -i ja_JP -f UTF-8 "$tree/locale/ja_JP.UTF-8" ||
      [ -f "$tree/locale/ja_JP.UTF-8/LC_CTYPE" ]
  fi
  # The second prefix is for tests on a smaller screen, which need a wineserver
  # of their own (one keeps the screen size it met first).
  local prefix
  for prefix in "$tree/wineprefix" "$tree/wineprefix-small"; do (
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "Creating the Wine prefix in $WINEPREFIX"
      wineboot -i >/dev/null 2>&1 </dev/null
      # Without a window manager Wine waits for every closing top-level window.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
    fi
    # Japanese text in the default UI font: Wine links it to MS UI Gothic, here IPA P Gothic.
    if ! grep -q '"MS UI Gothic"="IPAPGothic"' "$WINEPREFIX/user.reg" 2>/dev/null; then
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic /f \
        >/dev/null 2>&1 </dev/null
      wineserver -w
    fi
    # A crash or a trap ends its program at once, with a backtrace on standard
    # error, instead of opening a dialog that waits on the display.
    if ! grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 </dev/null
      # The registry reaches user.reg when the wineserver ends.
      wineserver -w
    fi
  ) done
}

for preset in "${presets[@]}"; do
  tree=$(tree_of "$preset")
  settings=()
  case "$preset" in
    native)
      windows_tree=$(tree_of windows)
      $native_only && windows_tree=
      settings=(-DZARV_WINDOWS_BUILD="$windows_tree")
      ;;
    native-sanitize) settings=(-DZARV_WINDOWS_BUILD="$(tree_of windows-ubsan-trap)") ;;
  esac
  cmake -S "$root" --preset "$preset" -B "$tree" "${settings[@]}" >/dev/null
  cmake --build "$tree" -j"$(nproc)"
  case "$preset" in
    windows*) prepare_wine "$tree" ;;
  esac
done
