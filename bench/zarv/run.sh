#!/usr/bin/env bash
# Builds, then measures zarv on the shapes of the dialog program's benchmark:
# native `zarv extract` against a floor program (bench/zarv/NativeFloor.cpp)
# into an empty folder and into one that holds the same files already, and
# against GNU tar extracting a tar of the same files; system calls per file
# (strace) of each; native `zarv list`; native `zarv pack` against `tar -cf`
# of the same folder; native `zarv compare` of two copies of each shape
# against `cmp` of their data files; and `zarv.exe extract` under Wine against
# the dialog program's floor (bench/Floor.cpp); alternated, on one CPU. Prints
# the tables and writes them as their section of FILE (the other sections
# stay).
#
#   bench/zarv/run.sh [-o FILE] [-r RUNS] [-c CPU] [-d DIR] [-s PARTS]
#
# FILE defaults to $ZARVETTO_BUILD/benchmark.md, RUNS (measurements of each
# kind behind a median; shapes that take well under a second get twice as many
# and one) to 7, CPU to the last one this shell may use, DIR (the scratch
# folder's parent, which needs about 1.5 GB) to /dev/shm where it has room,
# else to $TMPDIR or /tmp, PARTS to all of: extract calls list pack compare
# wine; a PARTS that names shapes (small medium large huge empty) measures
# those only. "calls" installs strace where it is missing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/bench/common.sh"
parts="extract calls list pack compare wine"
read_options "$@"

begin zarv-bench
zarv=$build/native/cli/commands/zarv
zarv_exe=$build/cli/commands/zarv.exe
launcher=$build/native/bench/zarv/zarv_measure
floor=$build/native/bench/zarv/zarv_floor

# timed COMMAND...: one run in a fresh process, pinned to CPU; prints its seconds, peak resident KiB, exit status, and user and
# system CPU seconds. Its output goes to $scratch/output, its messages to
# $scratch/errors.
timed() {
  taskset -c "$cpu" "$launcher" -o "$scratch/output" "$@" </dev/null 2>"$scratch/errors" |
    sed -n 's/^MEASURED //p'
}
timed_wine() { timed env LOCPATH="$build/locale" LC_ALL=ja_JP.UTF-8 wine "$@"; }

wanted() { [[ " $parts " == *" $1 "* ]]; }
shape_wanted() {
  wanted "$1" || ! [[ " $parts " =~ \ (small|medium|large|huge|empty)\  ]]
}

# fresh FOLDER [COUNT NAMES]: an empty FOLDER, or one holding an empty file of
# each of the first COUNT names of the file NAMES.
fresh() {
  rm -rf "$1"
  mkdir "$1"
  if [ $# -gt 1 ]; then head -n "$2" "$3" | (cd "$1" && xargs touch); fi
}

# alternate GROUP SHAPE ROUNDS KIND... : runs each KIND's function (kind_<KIND>,
# which prints what `timed` prints) ROUNDS times, in turn and in a changing
# order, after one untimed pass of each; check_<GROUP> ROUND judges each
# output. Writes a TIMES line of each kind's seconds, a PEAKS line of its peak
# KiB and a CPU line of its median user and system seconds to the results; a
# kind that failed or wrote other bytes once is "failed" there.
alternate() {
  local group=$1 shape=$2 rounds=$3
  shift 3
  local kinds=("$@") kind round i
  local -A seconds=() peaks=() users=() systems=() verdict=()
  for kind in "${kinds[@]}"; do "kind_$kind" >/dev/null; verdict[$kind]=ok; done
  for round in $(seq "$rounds"); do
    for i in "${!kinds[@]}"; do
      kind=${kinds[$(((i + round) % ${#kinds[@]}))]}
      local line time peak status user system
      line=$("kind_$kind")
      read -r time peak status user system <<<"${line:-0 0 -1 0 0}"
      if [ "$status" != 0 ] || ! "check_$group" "$round"; then
        verdict[$kind]=failed
        cat "$scratch/errors" >&2
      fi
      seconds[$kind]+="$time "
      peaks[$kind]+="$peak "
      users[$kind]+="$user"$'\n'
      systems[$kind]+="$system"$'\n'
    done
  done
  for kind in "${kinds[@]}"; do
    echo "TIMES $group $shape $kind ${verdict[$kind]} ${seconds[$kind]}" | tee -a "$results"
    echo "PEAKS $group $shape $kind ${peaks[$kind]}" >>"$results"
    echo "CPU $group $shape $kind $(median <<<"${users[$kind]}") $(median <<<"${systems[$kind]}")" \
      >>"$results"
  done
}

started=$(now)
echo "Measuring on CPU $cpu, $runs runs each, scratch in $scratch"
quick=$((runs * 2 + 1))

# The processes' start: the peak memory of zarv printing its usage, and the
# seconds of each Windows program doing no more under Wine.
starts() {
  local kind=$1 field=$2
  shift 2
  for _ in $(seq "$quick"); do "$@"; done | awk -v f="$field" '{ print $f }' | median |
    sed "s/^/START $kind /" | tee -a "$results"
}
starts zarv 2 timed "$zarv" --help
if wanted wine; then
  starts exe 1 timed_wine "$zarv_exe" --help
  starts floor 1 timed_wine "$exe"
fi

# Native extraction into an empty folder of the scratch file system: zarv,
# tar from a tar of the same files, and the floor's three ways.
kind_zarv() { fresh "$out"; timed "$zarv" extract "$dir/A.HED" -o "$out" -q; }
kind_tar() { fresh "$out"; timed tar -xf "$dir/a.tar" -C "$out"; }
kind_floor_copy() { fresh "$out"; timed "$floor" copy "$dir/A.HED" "$out"; }
kind_floor_write() { fresh "$out"; timed "$floor" write "$dir/A.HED" "$out"; }
kind_floor_keep() { fresh "$out"; timed "$floor" keep "$dir/A.HED" "$out"; }
check_extract() { [ "$1" -gt 2 ] || holds_entries "$dir" "$out" "$count" "$bytes"; }

# The same into a folder that holds every file with its bytes already (the
# manifest included); each kind leaves it as it found it.
kind_zarv_filled() { timed "$zarv" extract "$dir/A.HED" -o "$full" -q; }
kind_copy_filled() { timed "$floor" copy "$dir/A.HED" "$full"; }
kind_write_filled() { timed "$floor" write "$dir/A.HED" "$full"; }
kind_keep_filled() { timed "$floor" keep "$dir/A.HED" "$full"; }
check_filled() { [ "$1" -gt 2 ] || holds_entries "$dir" "$full" "$count" "$bytes"; }

# zarv.exe extracting under Wine and the floor of the dialog program's
# benchmark, into a folder that holds every file with its bytes already (or an
# empty one for the shape "empty").
kind_exe() {
  [ -n "$filled" ] || fresh "$full"
  timed_wine "$zarv_exe" extract "$(winpath "$dir")\\A.HED" -o "$(winpath "$full")" -q
}
kind_floor() {
  [ -n "$filled" ] || fresh "$full"
  timed_wine "$exe" floor "$(winpath "$dir")\\A.HED" "$(winpath "$full")\\"
}
kind_keep() {
  [ -n "$filled" ] || fresh "$full"
  timed_wine "$exe" keep "$(winpath "$dir")\\A.HED" "$(winpath "$full")\\"
}
check_wine() { check_filled "$@"; }

# Native packing: zarv pack of the folder zarv extracted (its manifest
# included) and tar creating an uncompressed tar of the same folder, each into
# an empty folder. The first outputs of zarv must be the archive itself.
kind_pack() { fresh "$packed"; timed "$zarv" pack "$dir/files" -o "$packed/B.HED" -q; }
kind_tar_create() { fresh "$packed"; timed tar -cf "$packed/a.tar" -C "$dir/files" .; }
check_pack() {
  [ "$1" -gt 2 ] || [ "$kind" != pack ] ||
    { cmp -s "$dir/A.HED" "$packed/B.HED" && cmp -s "$dir/A.DAT" "$packed/A.DAT"; }
}

# Comparing two copies of one archive: zarv compare and cmp of the two data
# files. zarv's exit status 0 says identical; so does cmp's.
kind_compare() { timed "$zarv" compare "$dir/A.HED" "$dir/copy/A.HED"; }
kind_cmp() { timed cmp "$dir/A.DAT" "$dir/copy/A.DAT"; }
check_compare() { true; }

# calls LABEL COMMAND...: the system calls of COMMAND, by name, from strace -c
# -f (the count column), as CALLS lines.
calls() {
  local label=$1
  shift
  # A command that fails would count the calls of a refusal; a warning (the
  # first 1,000 entries leave bytes after them) is no failure.
  local status=0
  strace -c -f -o "$scratch/strace" "$@" >/dev/null 2>&1 </dev/null || status=$?
  [ "$status" -le 1 ] || { echo "$label: $* failed ($status)" >&2; exit 1; }
  awk -v label="$label" '$4 ~ /^[0-9]+$/ && $NF ~ /^[a-z_0-9]+$/ && $NF != "total" { print "CALLS", label, $NF, $4 }' \
    "$scratch/strace" >>"$results"
}

# System calls per file: each command on 2,000 entries of 1-4 KiB less the
# same on the first 1,000 of them, so that neither the process's start nor
# the manifest counts.
if wanted calls; then
  command -v strace >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends strace >/dev/null
  dir=$scratch/calls
  generate "$dir" 2000 1024 4096 1000
  for n in 1000 2000; do
    name=A$([ "$n" = 2000 ] || echo "$n").HED
    for way in zarv copy write keep; do
      out=$dir/$way-$n
      mkdir "$out"
      case $way in
        zarv) run=("$zarv" extract "$dir/$name" -o "$out" -q) ;;
        *) run=("$floor" "$way" "$dir/$name" "$out") ;;
      esac
      calls "$way-empty-$n" "${run[@]}"
      calls "$way-filled-$n" "${run[@]}"
    done
    # A folder of its own: pack replaces no other archive's data file.
    calls "pack-$n" "$zarv" pack "$dir/zarv-$n" -o "$dir/packed-$n/B.HED" -q
    calls "tar_create-$n" tar -cf "$dir/packed-$n.tar" -C "$dir/zarv-$n" .
  done
  rm -rf "$dir"
fi

# label, entries, smallest and largest entry, measurements of each kind
while read -r label count min max rounds; do
  shape_wanted "$label" || continue
  native=; [ "$label" != empty ] && native=yes
  any=; { wanted extract || wanted pack || wanted compare; } && any=yes
  wanted wine || { [ -n "$native" ] && [ -n "$any" ]; } ||
    { wanted list && [ "$label" = small ]; } || continue
  dir=$scratch/$label
  out=$dir/out
  full=$dir/full
  packed=$dir/packed
  generate "$dir" "$count" "$min" "$max"
  read -r _ _ count bytes _ < <(grep "^INDEX A.HED " "$dir/facts")
  echo "SHAPE $label $count $bytes $(stat -c %s "$dir/A.HED")" >>"$results"
  if [ -n "$native" ] && { wanted extract || wanted pack || wanted wine; }; then
    "$zarv" extract "$dir/A.HED" -o "$dir/files" -q
  fi
  if [ -n "$native" ] && wanted extract; then
    tar -cf "$dir/a.tar" -C "$dir/files" --no-recursion -T "$dir/names.txt"
    alternate extract "$label" "${!rounds}" zarv tar floor_copy floor_write floor_keep
    rm -rf "$dir/a.tar" "$out"
    cp -a "$dir/files" "$full"
    alternate filled "$label" "${!rounds}" zarv_filled copy_filled write_filled keep_filled
    rm -rf "$full"
  fi
  if [ -n "$native" ] && wanted pack; then
    alternate pack "$label" "${!rounds}" pack tar_create
    rm -rf "$packed"
  fi
  if [ -n "$native" ] && wanted compare; then
    mkdir "$dir/copy"
    cp "$dir/A.HED" "$dir/A.DAT" "$dir/copy/"
    alternate compare "$label" "${!rounds}" compare cmp
    rm -rf "$dir/copy"
  fi
  if wanted list && [ "$label" = small ]; then
    for _ in $(seq "$quick"); do timed "$zarv" list "$dir/A.HED"; done |
      awk '{ printf " %s", $1 } END { print "" }' | sed 's/^/LIST small/' | tee -a "$results"
  fi
  if wanted wine; then
    filled=; [ -n "$native" ] && filled=yes && cp -a "$dir/files" "$full"
    alternate wine "$label" "${!rounds}" exe floor keep
  fi
  rm -rf "$dir"
done <<'SHAPES'
small 65535 1024 4096 runs
medium 1000 65536 65536 quick
large 20 16777216 16777216 quick
huge 1 268435456 268435456 quick
empty 1000 2048 2048 quick
SHAPES
elapsed=$(awk -v a="$(now)" -v b="$started" 'BEGIN { printf "%.0f", a - b }')

awk -v machine="$(machine)" -v cpu="$cpu" -v wine="$(wine --version)" \
    -v date="$(date -u +%Y-%m-%d)" -v elapsed="$elapsed" \
    -v tar="$(tar --version | head -n 1)" -v load="$(cut -d ' ' -f 1-3 /proc/loadavg)" \
    -v scratch="$(findmnt -n -o FSTYPE -T "$scratch" 2>/dev/null | head -n 1)" \
    -f "$root/bench/zarv/table.awk" "$results" | write_section "$table_file" "bench/zarv/run.sh"
cat "$table_file"
