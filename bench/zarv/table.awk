# Turns the result lines of bench/zarv/run.sh into the Markdown tables.
function mb(bytes) { return bytes / 1e6 }
function mib(kib) { return kib / 1024 }
function size(bytes) {
  if (bytes >= 1048576) return sprintf("%g MiB", bytes / 1048576)
  return sprintf("%g KiB", bytes / 1024)
}
# The median of the numbers in the text list, separated by spaces.
function median(list,    v, n, i, j, t) {
  n = split(list, v, " ")
  for (i = 2; i <= n; i++)
    for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
  if (n == 0) return 0
  return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function most(list,    v, n, i, m) {
  n = split(list, v, " ")
  m = 0
  for (i = 1; i <= n; i++) if (v[i] + 0 > m) m = v[i] + 0
  return m
}
function count_of(list,    v) { return split(list, v, " ") }
function ok(key) { return verdict[key] == "ok" }
# A kind that failed or wrote other bytes shows that instead of its figure.
function shown(key, format, value) { return ok(key) ? sprintf(format, value) : verdict[key] }
function ratio(a, b) { return a > 0 && b > 0 ? sprintf("%.2fx", a / b) : "-" }

{ sub(/\r$/, "") }
$1 == "START" { start[$2] = $3 }
$1 == "SHAPE" { entries[$2] = $3; bytes[$2] = $4 }
$1 == "TIMES" || $1 == "PEAKS" {
  key = $2 " " $3 " " $4
  list = ""
  for (i = ($1 == "TIMES" ? 6 : 5); i <= NF; i++) list = list " " $i
  if ($1 == "TIMES") { verdict[key] = $5; times[key] = list; seen[$2 " " $3] = 1 }
  else peaks[key] = list
}
$1 == "LIST" { list = ""; for (i = 3; i <= NF; i++) list = list " " $i; listed[$2] = list }

END {
  split("small medium large huge empty", shapes, " ")
  printf "## zarv\n\n"
  printf "Made by `bench/zarv/run.sh` on %s: %s, every measured process pinned to CPU %d; archives and output folders on %s; %s; %s. The full run took %d s.\n\n", date, machine, cpu, scratch, tar, wine, elapsed
  printf "The archives are those of the dialog program's benchmark, written by its generator. Each figure is a median over the measurements in the Runs column (of each kind); the kinds alternate, every measurement a fresh process timed from its start to its end by `bench/zarv/Measure.cpp`, after one untimed pass of each. The first two outputs of each kind were checked against the archive. MB is 10^6 bytes.\n\n"

  printf "### Native extraction against GNU tar\n\n"
  printf "`zarv extract A.HED -o OUT -q` (the manifest included) against `tar -xf a.tar -C OUT`, where a.tar holds the same files (written by `tar -cf` from zarv's own extraction, uncompressed); OUT an empty folder each time. Peak memory is the peak resident set (getrusage's ru_maxrss) above that of `zarv --help`, %.1f MiB, the process's start.\n\n", mib(start["zarv"])
  printf "| Shape | Entries | Data (MB) | Runs | zarv (s) | tar (s) | zarv/tar | zarv MB/s | tar MB/s | zarv peak above start | tar peak |\n"
  printf "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n"
  worst = 0; failed = 0; highest = 0
  for (i = 1; i in shapes; i++) {
    s = shapes[i]
    if (!(("extract " s) in seen)) continue
    z = "extract " s " zarv"; t = "extract " s " tar"
    zt = median(times[z]); tt = median(times[t])
    above = most(peaks[z]) - start["zarv"]
    if (above > highest) highest = above
    if (!ok(z) || !ok(t)) failed = 1
    else if (zt / tt > worst) worst = zt / tt
    printf "| %s | %d | %.1f | %d | %s | %s | %s | %s | %s | %.1f MiB | %.1f MiB |\n", \
      s == "small" ? "1-4 KiB" : size(bytes[s] / entries[s]), entries[s], mb(bytes[s]), count_of(times[z]), \
      shown(z, "%.3f", zt), shown(t, "%.3f", tt), ok(z) && ok(t) ? ratio(zt, tt) : "-", \
      shown(z, "%.1f", mb(bytes[s]) / zt), shown(t, "%.1f", mb(bytes[s]) / tt), \
      mib(above), mib(most(peaks[t]))
  }
  if (worst > 0 || failed)
    printf("\nAgainst the goal (at most 1.00x tar's time and 8 MiB above the start on every shape): %s; highest peak above the start %.1f MiB.\n", \
      failed ? "a shape failed" : sprintf("worst %.2fx", worst), mib(highest))

  if ("small" in listed) {
    l = median(listed["small"])
    printf "\n### Native listing\n\n"
    printf "`zarv list A.HED` of %d entries, its listing into a file: median %.3f s over %d runs. Against the goal (under 0.1 s): %s.\n", \
      entries["small"], l, count_of(listed["small"]), l < 0.1 ? "met" : "missed"
  }

  worst = 0; failed = 0; printed = 0
  for (i = 1; i in shapes; i++) {
    s = shapes[i]
    if (!(("wine " s) in seen)) continue
    if (!printed) {
      printf "\n### zarv.exe under Wine against the dialog program's floor\n\n"
      printf "`zarv.exe extract A.HED -o OUT -q` (the manifest included) against `extract_bench.exe floor A.HED OUT` (bench/Floor.cpp: CreateFileA, SetFilePointer, ReadFile, WriteFile and CloseHandle only), both whole Wine processes in the ja_JP.UTF-8 locale; OUT holds an empty file of every entry name, as in the dialog program's benchmark, except in the last row, where it is empty. Starting a process and doing nothing takes %.3f s for zarv.exe (`--help`) and %.3f s for the floor's program (its usage); the last column leaves them out.\n\n", start["exe"], start["floor"]
      printf "| Shape | Entries | Data (MB) | OUT | Runs | zarv.exe (s) | floor (s) | zarv.exe/floor | Without the starts |\n"
      printf "|---|---:|---:|---|---:|---:|---:|---:|---:|\n"
      printed = 1
    }
    z = "wine " s " exe"; f = "wine " s " floor"
    zt = median(times[z]); ft = median(times[f])
    if (!ok(z) || !ok(f)) failed = 1
    else if (zt / ft > worst) worst = zt / ft
    printf "| %s | %d | %.1f | %s | %d | %s | %s | %s | %s |\n", \
      s == "small" ? "1-4 KiB" : size(bytes[s] / entries[s]), entries[s], mb(bytes[s]), \
      s == "empty" ? "empty" : "filled", count_of(times[z]), \
      shown(z, "%.3f", zt), shown(f, "%.3f", ft), ok(z) && ok(f) ? ratio(zt, ft) : "-", \
      ok(z) && ok(f) ? ratio(zt - start["exe"], ft - start["floor"]) : "-"
  }
  if (printed)
    printf("\nAgainst the goal (at most 1.10x the floor on every shape): %s.\n", \
      failed ? "a shape failed" : sprintf("worst %.2fx", worst))
}
