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

function measured(group,    i) {
  for (i = 1; i in shapes; i++) if ((group " " shapes[i]) in seen) return 1
  return 0
}

# One row a shape of the native GROUP: zarv's kind Z against tar's kind T;
# with LIMITED, a memory limit of 8 MiB plus the index. Leaves worst, failed,
# highest and over for the goal's line.
function native_table(group, z_kind, t_kind, limited,    i, s, z, t, zt, tt, above, limit) {
  printf "| Shape | Entries | Data (MB) | Runs | zarv (s) | tar (s) | zarv/tar | zarv MB/s | tar MB/s | zarv peak above start |%s tar peak |\n", limited ? " Limit |" : ""
  printf "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|%s---:|\n", limited ? "---:|" : ""
  worst = 0; failed = 0; highest = 0; over = 0
  for (i = 1; i in shapes; i++) {
    s = shapes[i]
    if (!((group " " s) in seen)) continue
    z = group " " s " " z_kind; t = group " " s " " t_kind
    zt = median(times[z]); tt = median(times[t])
    above = most(peaks[z]) - start["zarv"]
    limit = 8 * 1024 + index_bytes[s] / 1024
    if (above > highest) highest = above
    if (limited && above > limit) over = 1
    if (!ok(z) || !ok(t)) failed = 1
    else if (zt / tt > worst) worst = zt / tt
    printf "| %s | %d | %.1f | %d | %s | %s | %s | %s | %s | %.1f MiB |%s %.1f MiB |\n", \
      s == "small" ? "1-4 KiB" : size(bytes[s] / entries[s]), entries[s], mb(bytes[s]), count_of(times[z]), \
      shown(z, "%.3f", zt), shown(t, "%.3f", tt), ok(z) && ok(t) ? ratio(zt, tt) : "-", \
      shown(z, "%.1f", mb(bytes[s]) / zt), shown(t, "%.1f", mb(bytes[s]) / tt), \
      mib(above), limited ? sprintf(" %.1f MiB |", mib(limit)) : "", mib(most(peaks[t]))
  }
}

{ sub(/\r$/, "") }
$1 == "START" { start[$2] = $3 }
$1 == "SHAPE" { entries[$2] = $3; bytes[$2] = $4; index_bytes[$2] = $5 }
$1 == "SHA256" { sha_rate = $2 }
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

  if (measured("extract")) {
    printf "### Native extraction against GNU tar\n\n"
    printf "`zarv extract A.HED -o OUT -q` (the manifest included) against `tar -xf a.tar -C OUT`, where a.tar holds the same files (written by `tar -cf` from zarv's own extraction, uncompressed); OUT an empty folder each time. Peak memory is the peak resident set (getrusage's ru_maxrss) above that of `zarv --help`, %.1f MiB, the process's start.\n\n", mib(start["zarv"])
    native_table("extract", "zarv", "tar", 0)
    if (worst > 0 || failed)
      printf("\nAgainst the goal (at most 1.00x tar's time and 8 MiB above the start on every shape): %s; highest peak above the start %.1f MiB.\n", \
        failed ? "a shape failed" : sprintf("worst %.2fx", worst), mib(highest))
  }

  if ("small" in listed) {
    l = median(listed["small"])
    printf "\n### Native listing\n\n"
    printf "`zarv list A.HED` of %d entries, its listing into a file: median %.3f s over %d runs. Against the goal (under 0.1 s): %s.\n", \
      entries["small"], l, count_of(listed["small"]), l < 0.1 ? "met" : "missed"
  }

  if (measured("pack")) {
    printf "\n### Native packing against GNU tar\n\n"
    printf "`zarv pack DIR -o OUT/B.HED -q` against `tar -cf OUT/a.tar -C DIR .`, where DIR is the folder `zarv extract` wrote (its manifest included, so pack reads it and gives back the archive itself; the first two archives packed were checked byte for byte against the original) and OUT an empty folder each time. Peak memory is the peak resident set above that of `zarv --help`, %.1f MiB; its limit is 8 MiB plus the index.\n\n", mib(start["zarv"])
    native_table("pack", "pack", "tar_create", 1)
    printf("\nAgainst the goal (at most 1.00x tar's time and at most 8 MiB plus the index above the start on every shape): %s; %s.\n", \
      failed ? "a shape failed" : sprintf("worst %.2fx", worst), \
      over ? "memory over its limit on a shape" : "memory within its limit on every shape")
  }

  if ("compare large" in seen) {
    c1 = "compare large compare"; c2 = "compare large compare_eight"; k = "compare large cmp"
    t1 = median(times[c1]); t2 = median(times[c2]); tk = median(times[k])
    printf "\n### Comparing two copies of an archive\n\n"
    printf "`zarv compare A.HED COPY/A.HED` against `cmp A.DAT COPY/A.DAT`, where COPY holds a copy of both files of the %d x %s shape (%.1f MB of data). zarv compare hashes every entry of both data files by SHA-256 (libcrypto), in spans of a few MiB by up to eight threads at once, so it is measured on one CPU, as every other row, and on eight; cmp runs on one.\n\n", \
      entries["large"], size(bytes["large"] / entries["large"]), mb(bytes["large"])
    printf "| Command | CPUs | Runs | Seconds | Against cmp |\n|---|---:|---:|---:|---:|\n"
    printf "| zarv compare | 1 | %d | %s | %s |\n", count_of(times[c1]), shown(c1, "%.3f", t1), ok(c1) && ok(k) ? ratio(t1, tk) : "-"
    printf "| zarv compare | 8 | %d | %s | %s |\n", count_of(times[c2]), shown(c2, "%.3f", t2), ok(c2) && ok(k) ? ratio(t2, tk) : "-"
    printf "| cmp | 1 | %d | %s | 1.00x |\n", count_of(times[k]), shown(k, "%.3f", tk)
    if (sha_rate > 0)
      printf "\nlibcrypto's SHA-256 runs at %.0f MB/s on this CPU (`openssl speed -evp sha256`, 1 MiB blocks), so hashing both data files takes at least %.3f s on one CPU, %.2fx cmp's time before a byte is read, and %.3f s on eight.\n", \
        sha_rate / 1e6, 2 * bytes["large"] / sha_rate, 2 * bytes["large"] / sha_rate / tk, bytes["large"] / sha_rate / 4
    best = t2 < t1 ? t2 : t1
    printf("\nAgainst the goal (within 1.2x cmp's time): %s, best %.2fx.\n", ok(c1) && ok(c2) && ok(k) && best / tk <= 1.2 ? "met" : "missed", best / tk)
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
