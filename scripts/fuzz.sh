#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) and runs every
# one for SECONDS (default 60), all side by side, from its seed corpus in
# fuzz/corpus and the corpus grown by earlier runs, which stays outside the
# repository (ZARV_FUZZ_CORPUS, default ~/.cache/zarv-fuzz). Prints each
# target's executions, coverage and findings, then the line coverage of the
# readers; fails when any target found something.
#
#   scripts/fuzz.sh [--no-lines] [SECONDS]
#     --no-lines  skip the line-coverage build and its report
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZARVETTO_BUILD:-$root/build}
lines=1
if [ "${1:-}" = "--no-lines" ]; then
  lines=0
  shift
fi
seconds=${1:-60}
corpus=${ZARV_FUZZ_CORPUS:-${HOME:-/root}/.cache/zarv-fuzz}

packages=(clang libclang-rt-dev llvm cmake make libcli11-dev nlohmann-json3-dev libssl-dev
          libsimdjson-dev)
source "$root/scripts/packages.sh"
install_packages "${packages[@]}"

# The fuzz preset's tree, or another beside it with more settings.
configure() {  # configure TREE SETTING...
  cmake -S "$root" --preset fuzz -B "$1" "${@:2}" >/dev/null
  cmake --build "$1" -j"$(nproc)" >/dev/null
}
configure "$build/fuzz"
targets=$(cat "$build/fuzz/fuzz-targets.txt")

options() {  # the target's own options
  case $1 in
    manifest | pack_manifest) echo "-dict=$root/fuzz/manifest.dict" ;;
  esac
}

# The targets' scratch folders in memory where there is room for them: the
# commands flush every file they write, which a disk makes slow.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

mkdir -p "$corpus/artifacts"
logs=$(mktemp -d)
pids=()
# A run stopped early stops its targets too.
trap '[ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null; rm -rf "$logs"' EXIT
for t in $targets; do
  mkdir -p "$corpus/$t" "$logs/$t"
  # Standard output and error closed: the commands print; reports still show.
  (cd "$logs/$t" && exec "$build/fuzz/fuzz/zarv_fuzz_$t" $(options "$t") \
     -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -close_fd_mask=3 \
     -print_final_stats=1 -artifact_prefix="$corpus/artifacts/$t-" \
     "$corpus/$t" "$root/fuzz/corpus/$t" >"$logs/$t.log" 2>&1) &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
pids=()

printf '%-14s %12s %8s %8s %8s  %s\n' target executions cov ft corpus findings
for t in $targets; do
  log=$logs/$t.log
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  held=$(find "$corpus/$t" -type f | wc -l)
  found=$(grep -E '^(SUMMARY|==[0-9]+== ERROR)' "$log" | head -1 || true)
  printf '%-14s %12s %8s %8s %8s  %s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$held" \
         "${found:-none}"
  if [ -n "$found" ]; then
    echo "---- $t:"
    grep -E 'invariant broken|ERROR|SUMMARY|^    #[0-9]+ .*(fuzz|cli|format)/' "$log" | head -30
    grep -E 'Test unit written to' "$log" || true
  fi
done

if [ "$lines" = 1 ]; then
  # The corpora once more through targets built for source coverage.
  # Without the sanitizers, which would only slow the replay.
  flags="-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping"
  configure "$build/fuzz-lines" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
  rm -rf "$logs/profiles"
  mkdir -p "$logs/profiles"
  objects=()
  for t in $targets; do
    binary=$build/fuzz-lines/fuzz/zarv_fuzz_$t
    objects+=(-object "$binary")
    (cd "$logs/$t" && LLVM_PROFILE_FILE="$logs/profiles/$t.profraw" \
       "$binary" -runs=0 -close_fd_mask=3 "$corpus/$t" "$root/fuzz/corpus/$t" >/dev/null 2>&1) || true
  done
  llvm-profdata merge -sparse "$logs"/profiles/*.profraw -o "$logs/all.profdata"
  echo "Line coverage of the readers (cli/ and format/):"
  llvm-cov report "${objects[@]:1}" -instr-profile="$logs/all.profdata" \
    "$root/cli" "$root/format" | sed "s|$root/||" |
    awk 'BEGIN {printf "  %-42s %8s %8s %8s\n", "file", "lines", "missed", "cover"}
         /^(cli|format)\// || /^TOTAL/ {printf "  %-42s %8s %8s %8s\n", $1, $8, $9, $10}'
fi
exit $failed
