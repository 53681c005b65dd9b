#!/usr/bin/env bash
# Makes the packages into dist/ (or -o DIR): zarv's Debian package from the
# native tree, and the Windows zip of Zarvetto.exe, zarv.exe, zarvw.exe and README.txt
# from the Windows tree.
#   --native  only the Debian package, from a tree set up with setup.sh --native
#   --built   the trees are built already: no set-up and no build first
# The trees are $ZARVETTO_BUILD (build/) and $ZARVETTO_NATIVE_BUILD (build/native).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
native=${ZARVETTO_NATIVE_BUILD:-$build/native}
dist=$root/dist
native_only=false
built=false
while [ $# -gt 0 ]; do
  case $1 in
    --native) native_only=true ;;
    --built) built=true ;;
    -o) dist=$2; shift ;;
    *) echo "usage: $0 [--native] [--built] [-o DIR]" >&2; exit 7 ;;
  esac
  shift
done

if ! $built; then
  if $native_only; then "$root/scripts/setup.sh" --native; else "$root/scripts/setup.sh"; fi
fi

mkdir -p "$dist"
# Made beside dist's packages and moved in whole, so dist/ never holds part of one.
scratch=$(mktemp -d "$dist/.packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cpack --config "$native/CPackConfig.cmake" -B "$scratch/deb" >/dev/null
mv "$scratch"/deb/*.deb "$dist"/
if ! $native_only; then
  cpack --config "$build/CPackConfig.cmake" -B "$scratch/zip" >/dev/null
  mv "$scratch"/zip/*.zip "$dist"/
fi
ls -1 "$dist"
