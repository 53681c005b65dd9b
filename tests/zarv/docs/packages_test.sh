#!/usr/bin/env bash
# Makes the packages with scripts/package.sh from the built trees, unpacks the
# Debian package into a scratch root and runs the zarv it installs; with a
# Windows tree, unpacks the zip too and runs its zarv.exe under Wine.
#   packages_test.sh SOURCE VERSION NATIVE_TREE [WINDOWS_TREE]
set -uo pipefail

source_dir=$1
version=$2
native=$3
windows=${4:-}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarv-packages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

if [ -n "$windows" ]; then
  ZARVETTO_BUILD=$windows ZARVETTO_NATIVE_BUILD=$native \
    "$source_dir/scripts/package.sh" --built -o "$scratch/dist" >/dev/null || fail "package.sh"
else
  ZARVETTO_NATIVE_BUILD=$native \
    "$source_dir/scripts/package.sh" --built --native -o "$scratch/dist" >/dev/null ||
    fail "package.sh --native"
fi
[ -z "$(ls -A "$scratch/dist" | grep -v -e '\.deb$' -e '\.zip$')" ] ||
  fail "dist holds more than the packages: $(ls -A "$scratch/dist")"

deb=$(ls "$scratch"/dist/*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  fail "no .deb in dist"
else
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libc6 libstdc++6; do
    grep -q "$library" <<<"$depends" || fail "the .deb declares no $library: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb's version"
  dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb -x"
  [ "$("$scratch/root/usr/bin/zarv" --version)" = "zarv $version" ] ||
    fail "the installed zarv --version"
  page=$scratch/root/usr/share/man/man1/zarv.1.gz
  [ -f "$page" ] || fail "no man page in the .deb"
  problems=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$problems" ] || fail "the man page renders with warnings: $problems"
  [ -f "$scratch/root/usr/share/bash-completion/completions/zarv" ] || fail "no completion"
fi

if [ -n "$windows" ]; then
  zip=$(ls "$scratch"/dist/*.zip 2>/dev/null | head -1)
  if [ -z "$zip" ]; then
    fail "no .zip in dist"
  else
    mkdir "$scratch/zip"
    (cd "$scratch/zip" && cmake -E tar xf "$zip") || fail "unzip"
    folder=$(ls -d "$scratch"/zip/*/ | head -1)
    for file in Zarvetto.exe zarv.exe zarvw.exe README.txt; do
      [ -f "$folder/$file" ] || fail "the zip holds no $file"
    done
    shown=$(ZARVETTO_LOCALE=C.UTF-8 "$windows/wine-run.sh" "$folder/zarv.exe" --version | tr -d '\r')
    [ "$shown" = "zarv $version" ] || fail "the zip's zarv.exe --version: $shown"
  fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "packages made and their zarv answers"
