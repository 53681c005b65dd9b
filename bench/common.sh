# What bench/run.sh and bench/zarv/run.sh share; sourced by both, after they
# set root.

build=${ZARVETTO_BUILD:-$root/build}
export ZARVETTO_BUILD=$build
table_file=$build/benchmark.md
runs=7
# In memory the disk's writeback of earlier measurements neither stretches
# later ones nor makes the clean-up between them take longer than they do.
scratch_parent=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ] &&
   [ "$(df --output=avail -k /dev/shm | tail -n 1)" -gt $((3 * 1024 * 1024)) ]; then
  scratch_parent=/dev/shm
fi
cpu=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')

log=$(mktemp)
exe=$build/bench/extract_bench.exe
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The options both scripts take, described in their first lines, into
# table_file, runs, cpu, scratch_parent and parts.
read_options() {
  local opt
  while getopts o:r:c:d:s: opt; do
    case $opt in
      o) table_file=$OPTARG ;;
      r) runs=$OPTARG ;;
      c) cpu=$OPTARG ;;
      d) scratch_parent=$OPTARG ;;
      s) parts=$OPTARG ;;
      *) sed -n '2,/^set /{/^#/p}' "$0" >&2; rm -f "$log"; exit 2 ;;
    esac
  done
}

# Builds both trees, starts the pinned wineserver and makes the scratch folder
# NAME.XXXXXX (with results.txt in it), which goes with the server when the
# script ends.
begin() {
  if ! "$root/scripts/setup.sh" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  # Wine calls that cross CPUs cost several times more and vary: the server
  # and every Wine process stay on one CPU.
  if ! taskset -c "$cpu" wineserver -p; then
    timeout 30 wineserver -w || true
    if ! taskset -c "$cpu" wineserver -p; then
      echo "A wineserver still runs for $WINEPREFIX; end it first (WINEPREFIX=$WINEPREFIX wineserver -k)." >&2
      exit 1
    fi
  fi
  scratch=$(mktemp -d "$scratch_parent/$1.XXXXXX")
  results=$scratch/results.txt
  trap end EXIT
}
end() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch" "$log"
}

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# Runs a Windows program of the benchmark, pinned, in the code page 932 locale
# the dialog program is made for. Wine's helper processes inherit the output
# descriptors, so a pipe would never close: the output goes through a file.
pinned_wine() {
  local rc=0
  LOCPATH=$build/locale LC_ALL=ja_JP.UTF-8 taskset -c "$cpu" wine "$@" \
    </dev/null >"$log" 2>&1 || rc=$?
  grep -v -e 'Read access denied for device' -e '^wine: using fast synchronization' "$log" |
    tr -d '\r' || true
  return $rc
}
bench() { pinned_wine "$exe" "$@"; }

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# generate DIR COUNT MIN MAX [PREFIX...]: an archive in DIR, the facts of each
# of its indexes in DIR/facts.
generate() {
  local dir=$1
  shift
  mkdir -p "$dir"
  bench gen "$(winpath "$dir")" "$@" >"$dir/facts"
}

# Whether the files of the first COUNT entries of names.txt in FOLDER, joined,
# are the first BYTES of the data file DIR/A.DAT.
holds_entries() {
  local dir=$1 folder=$2 count=$3 bytes=$4
  head -n "$count" "$dir/names.txt" | (cd "$folder" && xargs cat) |
    cmp -s - <(head -c "$bytes" "$dir/A.DAT")
}

# write_section FILE NAME < TEXT: TEXT becomes FILE's section NAME, in place
# of the one there, or after the others; the other sections stay as they are.
write_section() {
  local file=$1 name=$2 text
  text=$(cat)
  [ -s "$file" ] || printf '# Benchmarks\n\nHow to run each one: README.md, "Benchmark".\n' >"$file"
  local begin="<!-- written by $name -->" end="<!-- end of what $name writes -->"
  local updated
  updated=$(BEGIN="$begin" END="$end" TEXT="$text" awk '
    $0 == ENVIRON["BEGIN"] { skip = 1; placed = 1; print; print ENVIRON["TEXT"]; next }
    $0 == ENVIRON["END"] { skip = 0 }
    !skip { print }
    END { if (!placed) printf "\n%s\n%s\n%s\n", ENVIRON["BEGIN"], ENVIRON["TEXT"], ENVIRON["END"] }
  ' "$file")
  printf '%s\n' "$updated" >"$file"
}

# The machine, for a table's first lines.
machine() {
  local model
  model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
  printf 'a machine of %d cores (%s)' "$(getconf _NPROCESSORS_ONLN)" "$model"
}
