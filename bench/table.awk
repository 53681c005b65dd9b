# Turns the RESULT and TAR lines of bench/run.sh into the Markdown table.
function mb(bytes) { return bytes / 1e6 }
function size(bytes) {
  if (bytes >= 1048576) return sprintf("%g MiB", bytes / 1048576)
  return sprintf("%g KiB", bytes / 1024)
}
function ratio(a, b) { return b > 0 && a > 0 ? sprintf("%.2fx", a / b) : "-" }
function both(s) { return runok[s] == "ok" && floorok[s] == "ok" }
# A kind that failed or wrote other bytes shows that instead of its figure.
function shown(verdict, format, value) { return verdict == "ok" ? sprintf(format, value) : verdict }

{ sub(/\r$/, "") }
$1 == "RESULT" {
  s = $2
  entries[s] = $3; bytes[s] = $4; largest[s] = $5; table[s] = $6
  run[s] = $7; floor[s] = $8; peak[s] = $9; rounds[s] = $11
  runok[s] = $12; floorok[s] = $13
}
$1 == "TAR" { tar[$2] = $3 }

END {
  printf "## The dialog program's extraction run\n\n"
  printf "Made by `bench/run.sh` on %s: %s, every Wine process and the wineserver pinned to CPU %d; %s; archives and output folders on %s. The full run took %d s; the machine's load average at its end was %s (other work on other CPUs).\n\n", date, machine, cpu, wine, scratch, elapsed, load
  printf "The run is `ExtractArchive`. The floor is the least the platform lets an extraction do: the same files with the same bytes through CreateFileA, ReadFile, WriteFile and CloseHandle only (bench/Floor.cpp), with one fixed buffer of 1 MiB taken once and filled by reads that cover as many following entries as fit; each entry is one WriteFile from it, a larger one several. Each figure is a median over the measurements in the Runs column (of each kind); run and floor alternate, every measurement in a fresh process, after one untimed pass, into an output folder that holds an empty file of every entry name. Every output was checked against the archive. Native tar extracts the same files from an uncompressed tar into an empty folder, for reference. MB is 10^6 bytes. Peak memory is the run's peak working set above its working set at the start; its limit is the largest entry plus the entry table plus 4 MiB.\n\n"

  printf "| Shape | Entries | Data (MB) | Runs | Run entries/s | Run MB/s | Floor entries/s | Floor MB/s | Run/floor | tar MB/s | Run peak memory | Largest entry | Limit |\n"
  printf "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n"
  split("small medium large huge", shapes, " ")
  worst = 0; memory = "within"
  for (i = 1; i in shapes; i++) {
    s = shapes[i]
    if (!(s in entries)) continue
    limit = largest[s] + table[s] + 4 * 1048576
    if (!both(s)) worst = -1
    else if (worst >= 0 && run[s] / floor[s] > worst) worst = run[s] / floor[s]
    if (peak[s] > limit) memory = "over"
    printf "| %s | %d | %.1f | %d | %s | %s | %s | %s | %s | %s | %.1f MiB | %s | %.1f MiB |\n", \
      s == "small" ? "1-4 KiB" : size(largest[s]), entries[s], mb(bytes[s]), rounds[s], \
      shown(runok[s], "%.0f", entries[s] / run[s]), shown(runok[s], "%.1f", mb(bytes[s]) / run[s]), \
      shown(floorok[s], "%.0f", entries[s] / floor[s]), shown(floorok[s], "%.1f", mb(bytes[s]) / floor[s]), \
      both(s) ? ratio(run[s], floor[s]) : "-", s in tar ? sprintf("%.1f", mb(bytes[s]) / tar[s]) : "-", \
      peak[s] / 1048576, size(largest[s]), limit / 1048576
  }

  printf "\nNew files in an empty folder (2 KiB entries, every measurement into a new folder; 10,000 entries measured once of each kind): Wine reads the whole folder for every file it creates, so the time per entry grows with the folder.\n\n"
  printf "| Entries | Runs | Run (s) | Floor (s) | Run/floor | Run per entry (µs) |\n|---:|---:|---:|---:|---:|---:|\n"
  split("1000 10000", counts, " ")
  for (i = 1; i in counts; i++) {
    s = "empty" counts[i]
    if (!(s in entries)) continue
    printf "| %d | %d | %s | %s | %s | %s |\n", entries[s], rounds[s], shown(runok[s], "%.2f", run[s]), \
      shown(floorok[s], "%.2f", floor[s]), both(s) ? ratio(run[s], floor[s]) : "-", \
      shown(runok[s], "%.0f", run[s] / entries[s] * 1e6)
  }

  printf "\nTime per entry against the number of entries (2 KiB each, into empty files of their names):\n\n"
  printf "| Entries | Runs | Run per entry (µs) | Floor per entry (µs) | Run/floor | Run per entry against 1,000 entries |\n|---:|---:|---:|---:|---:|---:|\n"
  split("1000 8000 65535", counts, " ")
  base = run["scale1000"] > 0 ? run["scale1000"] / entries["scale1000"] : 0
  lowest = 0; highest = 0
  for (i = 1; i in counts; i++) {
    s = "scale" counts[i]
    if (!(s in entries)) continue
    per = run[s] / entries[s]
    if (runok[s] == "ok" && (lowest == 0 || per < lowest)) lowest = per
    if (runok[s] == "ok" && per > highest) highest = per
    printf "| %d | %d | %s | %s | %s | %s |\n", entries[s], rounds[s], shown(runok[s], "%.1f", per * 1e6), \
      shown(floorok[s], "%.1f", floor[s] / entries[s] * 1e6), both(s) ? ratio(run[s], floor[s]) : "-", \
      runok[s] == "ok" ? ratio(per, base) : "-"
  }

  # In parentheses, so that no ">" is taken for a redirection.
  printf("\nAgainst the goal: the run within 1.10x of the floor for every shape: %s; peak memory %s its limit for every shape; time per entry from 1,000 to 65,535 entries within 1.2x: %s.\n", \
    (worst < 0 ? "a shape failed" : sprintf("worst %.2fx", worst)), memory, \
    (lowest > 0 ? sprintf("highest over lowest %.2fx", highest / lowest) : "-"))
}
