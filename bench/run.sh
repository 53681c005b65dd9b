#!/usr/bin/env bash
# Builds, then measures the extraction run against the platform's floor (and
# native tar for reference) on archives of several shapes, on one CPU under
# the build's own Wine prefix. Prints the table and writes it as its section
# of FILE (the other sections stay).
#
#   bench/run.sh [-o FILE] [-r RUNS] [-c CPU] [-d DIR] [-s PARTS]
#
# FILE defaults to $ZARVETTO_BUILD/benchmark.md, RUNS (measurements of each
# kind behind a median) to 7, CPU to the last one this shell may use, DIR (the
# scratch folder's parent, which needs about 1.2 GB) to /dev/shm where it has
# room, else to $TMPDIR or /tmp, PARTS to all of: small medium large huge
# empty scale.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/common.sh"
parts="small medium large huge empty scale"
read_options "$@"

begin zarvetto-bench

# measure LABEL DIR INDEX FILLED ROUNDS: alternates the run and the floor on
# DIR/INDEX, ROUNDS times each, every measurement into a new folder. FILLED
# "filled" puts an empty file of every entry name there first, "empty" leaves
# it empty. (Emptying the files of the last measurement instead would cost
# more than a measurement on ext4, which starts writing back a file that was
# truncated and rewritten as soon as it is closed, and the truncation then
# waits for that.) The output of each kind must equal the data file, which is
# the entries joined; a kind that fails or writes other bytes shows so in the
# table instead of its time. The last output stays in DIR/out.
measure() {
  local label=$1 dir=$2 name=$3 filled=$4 rounds=$5
  local count bytes largest table
  read -r _ _ count bytes largest table < <(grep "^INDEX $name " "$dir/facts")
  local -A verdict=([run]=ok [floor]=ok) peak=([run]=0 [floor]=0)
  local folder=$dir/out
  new_folder() {
    rm -rf "$folder"
    mkdir "$folder"
    if [ "$filled" = filled ]; then head -n "$count" "$dir/names.txt" | (cd "$folder" && xargs touch); fi
  }
  rm -f "$scratch"/times-*
  touch "$scratch/times-run" "$scratch/times-floor"
  # The first pass after the archive was written costs more: it is not timed
  # (except where a single measurement of each kind is all there is).
  if [ "$rounds" -gt 1 ]; then
    new_folder
    bench floor "$(winpath "$dir")\\$name" "$(winpath "$folder")" >/dev/null || true
  fi
  for round in $(seq "$rounds"); do
    local order="run floor"
    [ $((round % 2)) = 0 ] && order="floor run"
    for kind in $order; do
      new_folder
      local line seconds bytes_peak result
      line=$(bench "$kind" "$(winpath "$dir")\\$name" "$(winpath "$folder")" | grep '^MEASURED') || true
      read -r _ seconds bytes_peak result <<<"${line:-MEASURED 0 0 -1}"
      if [ "$result" != 0 ]; then
        verdict[$kind]=failed
        cat "$log" >&2
        continue
      fi
      if [ "$round" -le 2 ] && ! holds_entries "$dir" "$folder" "$count" "$bytes"; then
        verdict[$kind]=differs
      fi
      echo "$seconds" >>"$scratch/times-$kind"
      [ "$bytes_peak" -gt "${peak[$kind]}" ] && peak[$kind]=$bytes_peak
    done
  done
  local run_median floor_median
  run_median=$(median <"$scratch/times-run")
  floor_median=$(median <"$scratch/times-floor")
  echo "RESULT $label $count $bytes $largest $table ${run_median:-0} ${floor_median:-0}" \
       "${peak[run]} ${peak[floor]} $rounds ${verdict[run]} ${verdict[floor]}" | tee -a "$results"
  for kind in run floor; do
    echo "TIMES $label $kind $(tr '\n' ' ' <"$scratch/times-$kind")" | tee -a "$results"
  done
}

# Native tar extracting the same files from an uncompressed tar, into an empty folder.
time_tar() {
  local label=$1 dir=$2
  tar -cf "$dir/a.tar" -C "$dir/out" --no-recursion -T "$dir/names.txt"
  for _ in $(seq "$runs"); do
    rm -rf "$dir/tar-out" && mkdir "$dir/tar-out"
    local start end
    start=$(now)
    taskset -c "$cpu" tar -xf "$dir/a.tar" -C "$dir/tar-out"
    end=$(now)
    awk -v a="$end" -v b="$start" 'BEGIN { print a - b }'
  done | median | sed "s/^/TAR $label /" | tee -a "$results"
}

wanted() { [[ " $parts " == *" $1 "* ]]; }

started=$(now)
echo "Measuring on CPU $cpu, $runs runs each, scratch in $scratch"

# label, entries, smallest and largest entry, measurements of each kind
# (shapes that take well under a second get twice as many and one: their
# medians would move more with the machine's other work)
quick=$((runs * 2 + 1))
while read -r label count min max rounds; do
  wanted "$label" || continue
  dir=$scratch/$label
  generate "$dir" "$count" "$min" "$max"
  measure "$label" "$dir" A.HED filled "${!rounds}"
  time_tar "$label" "$dir"
  rm -rf "$dir"
done <<'SHAPES'
small 65535 1024 4096 runs
medium 1000 65536 65536 quick
large 20 16777216 16777216 quick
huge 1 268435456 268435456 quick
SHAPES

# New files in an empty folder: Wine reads the whole folder for each one, so
# 10,000 of them take half a minute: one measurement of each kind there.
if wanted empty; then
  dir=$scratch/empty
  generate "$dir" 10000 2048 2048 1000
  measure empty1000 "$dir" A1000.HED empty "$quick"
  measure empty10000 "$dir" A.HED empty 1
  rm -rf "$dir"
fi

# Time per entry against the number of entries, all of one size.
if wanted scale; then
  dir=$scratch/scale
  generate "$dir" 65535 2048 2048 1000 8000
  for count in 1000 8000 65535; do
    name=A$([ "$count" = 65535 ] || echo "$count").HED
    rounds=runs
    [ "$count" = 1000 ] && rounds=quick
    measure "scale$count" "$dir" "$name" filled "${!rounds}"
  done
  rm -rf "$dir"
fi
elapsed=$(awk -v a="$(now)" -v b="$started" 'BEGIN { printf "%.0f", a - b }')

awk -v machine="$(machine)" -v cpu="$cpu" -v runs="$runs" \
    -v wine="$(wine --version)" -v date="$(date -u +%Y-%m-%d)" -v elapsed="$elapsed" \
    -v load="$(cut -d ' ' -f 1-3 /proc/loadavg)" \
    -v scratch="$(findmnt -n -o FSTYPE -T "$scratch" 2>/dev/null | head -n 1)" \
    -f "$root/bench/table.awk" "$results" | write_section "$table_file" "bench/run.sh"
cat "$table_file"
