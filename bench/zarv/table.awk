# Turns the result lines of bench/zarv/run.sh into the Markdown tables.
function mb(bytes) { return bytes / 1e6 }
function mib(kib) { return kib / 1024 }
function size(bytes) {
  if (bytes >= 1048576) return sprintf("%g MiB", bytes / 1048576)
  return sprintf("%g KiB", bytes / 1024)
}
function shape_name(s) { return s == "small" ? "1-4 KiB" : size(bytes[s] / entries[s]) }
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
# Whether a ratio, as the tables show it, is within its goal.
function within(value, goal) { return sprintf("%.2f", value) + 0 <= goal }
function ratio(a, b) { return a > 0 && b > 0 ? sprintf("%.2fx", a / b) : "-" }
# User and system CPU seconds of a kind, as "0.012 / 0.345".
function cpu_of(key) { return key in cpu_user ? sprintf("%.3f / %.3f", cpu_user[key], cpu_system[key]) : "-" }

function measured(group,    i) {
  for (i = 1; i in shapes; i++) if ((group " " shapes[i]) in seen) return 1
  return 0
}

# One row a shape of the native GROUP: zarv's kind Z against tar's kind T;
# with LIMITED, a memory limit of 8 MiB plus the index. Leaves worst, failed,
# highest and over for the goal's line.
function native_table(group, z_kind, t_kind, limited,    i, s, z, t, zt, tt, above, limit) {
  printf "| Shape | Entries | Data (MB) | Runs | zarv (s) | tar (s) | zarv/tar | zarv MB/s | tar MB/s | zarv user / system (s) | tar user / system (s) | zarv peak above start |%s tar peak |\n", limited ? " Limit |" : ""
  printf "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|%s---:|\n", limited ? "---:|" : ""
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
    printf "| %s | %d | %.1f | %d | %s | %s | %s | %s | %s | %s | %s | %.1f MiB |%s %.1f MiB |\n", \
      shape_name(s), entries[s], mb(bytes[s]), count_of(times[z]), \
      shown(z, "%.3f", zt), shown(t, "%.3f", tt), ok(z) && ok(t) ? ratio(zt, tt) : "-", \
      shown(z, "%.1f", mb(bytes[s]) / zt), shown(t, "%.1f", mb(bytes[s]) / tt), \
      cpu_of(z), cpu_of(t), \
      mib(above), limited ? sprintf(" %.1f MiB |", mib(limit)) : "", mib(most(peaks[t]))
  }
}

# One row of zarv against the fastest of the floor's three ways, in one state
# of the output folder. Leaves floor_worst and floor_failed.
function floor_row(s, group, state, z_kind, c_kind, w_kind, k_kind,    z, c, w, k, zt, ct, wt, kt, ft, way, f) {
  z = group " " s " " z_kind; c = group " " s " " c_kind; w = group " " s " " w_kind; k = group " " s " " k_kind
  zt = median(times[z]); ct = median(times[c]); wt = median(times[w]); kt = median(times[k])
  way = ""
  if (ok(c)) { way = "copy"; f = c; ft = ct }
  if (ok(w) && (way == "" || wt < ft)) { way = "write"; f = w; ft = wt }
  if (ok(k) && (way == "" || kt < ft)) { way = "keep"; f = k; ft = kt }
  if (way == "") { way = "-"; f = c }
  if (!ok(z) || !ok(f)) floor_failed = 1
  else if (zt / ft > floor_worst) floor_worst = zt / ft
  printf "| %s | %d | %.1f | %s | %d | %s | %s | %s | %s | %s | %s | %s | %s |\n", \
    shape_name(s), entries[s], mb(bytes[s]), state, count_of(times[z]), \
    shown(z, "%.3f", zt), shown(c, "%.3f", ct), shown(w, "%.3f", wt), shown(k, "%.3f", kt), \
    ok(z) && ok(f) ? ratio(zt, ft) : "-", way, cpu_of(z), cpu_of(f)
}

# What each system call does in an extraction or a pack, for the calls table.
function purpose(name) {
  if (name == "openat") return "opens a file: an entry's, to create or rewrite it; in pack, a file to read"
  if (name == "newfstatat") return "looks at an opened file: its type, size, link count and identity (in extract, the file there already, before it is rewritten; in pack, a file in the listing and the file opened)"
  if (name == "write") return "writes an entry's bytes (in pack, the data file's, a megabyte at a time)"
  if (name == "close") return "closes a file"
  if (name == "ftruncate") return "cuts a file that is there already to the entry's length, when it is longer"
  if (name == "copy_file_range") return "moves an entry's bytes from the data file inside the kernel"
  if (name == "pread64") return "reads the data file ahead, many small entries at once"
  if (name == "read") return "reads a file"
  if (name == "lseek") return "moves a file's position"
  if (name == "getdents64") return "lists a folder"
  if (name == "renameat" || name == "rename" || name == "renameat2") return "puts a finished file in its place"
  if (name == "unlinkat" || name == "unlink") return "removes a file"
  if (name == "fsync" || name == "fdatasync") return "waits for a file's bytes to reach the disk"
  if (name == "fcntl" || name == "flock") return "locks or flags a file"
  return "-"
}

# The calls per file of the command of LABEL, by name, into per[LABEL, name];
# returns the total.
function per_file(label,    key, parts, total, n) {
  total = 0
  for (key in called) {
    split(key, parts, SUBSEP)
    if (parts[1] != label "-2000") continue
    n = (called[key] - called[label "-1000", parts[2]]) / 1000
    if (n < 0.005 && n > -0.005) n = 0  # a call or two of the start, not of the files
    per[label, parts[2]] = n
    total += n
  }
  return total
}

{ sub(/\r$/, "") }
$1 == "START" { start[$2] = $3 }
$1 == "SHAPE" { entries[$2] = $3; bytes[$2] = $4; index_bytes[$2] = $5 }
$1 == "TIMES" || $1 == "PEAKS" {
  key = $2 " " $3 " " $4
  list = ""
  for (i = ($1 == "TIMES" ? 6 : 5); i <= NF; i++) list = list " " $i
  if ($1 == "TIMES") { verdict[key] = $5; times[key] = list; seen[$2 " " $3] = 1 }
  else peaks[key] = list
}
$1 == "CPU" { key = $2 " " $3 " " $4; cpu_user[key] = $5; cpu_system[key] = $6 }
$1 == "CALLS" { called[$2, $3] = $4 }
$1 == "LIST" { list = ""; for (i = 3; i <= NF; i++) list = list " " $i; listed[$2] = list }

END {
  split("small medium large huge empty", shapes, " ")
  printf "## zarv\n\n"
  printf "Made by `bench/zarv/run.sh` on %s: %s, every measured process pinned to CPU %d; archives and output folders on %s; %s; %s. The full run took %d s; the machine's load average at its end was %s (other work on other CPUs).\n\n", date, machine, cpu, scratch, tar, wine, elapsed, load
  printf "The archives are those of the dialog program's benchmark, written by its generator. Each figure is a median over the measurements in the Runs column (of each kind); the kinds alternate, every measurement a fresh process timed from its start to its end by `bench/zarv/Measure.cpp`, after one untimed pass of each. The first two outputs of each kind were checked against the archive. MB is 10^6 bytes. User / system is the median CPU time a process spent in user space and in the kernel (getrusage), which says where the time goes.\n\n"

  if (measured("extract") || measured("filled")) {
    printf "### Native extraction against the floor\n\n"
    printf "`zarv extract A.HED -o OUT -q` (the manifest included) against the least any extractor must do, `zarv_floor` (bench/zarv/NativeFloor.cpp): read the index, then per entry `openat(O_WRONLY|O_CREAT|O_TRUNC)`, the entry's bytes, `close`; no check, no manifest. Its three ways: *copy* moves each entry by `copy_file_range`; *write* reads the data file ahead into one 1 MiB buffer, as many following entries at a time as fit, and writes each entry from it (a larger one in pieces); *keep* writes as *write* does, but opens without `O_TRUNC` and cuts the file to the entry's length after the write (`ftruncate`), so that a file of that length there already keeps its pages instead of giving them back and taking new ones. The fastest way's median is the floor (the Floor column says which). OUT is empty (a new folder each time) or filled: it holds every file with its bytes already, as a rerun of the same extraction finds it.\n\n"
    printf "| Shape | Entries | Data (MB) | OUT | Runs | zarv (s) | floor copy (s) | floor write (s) | floor keep (s) | zarv/floor | Floor | zarv user / system (s) | floor user / system (s) |\n"
    printf "|---|---:|---:|---|---:|---:|---:|---:|---:|---:|---|---:|---:|\n"
    floor_worst = 0; floor_failed = 0
    for (i = 1; i in shapes; i++) {
      s = shapes[i]
      if (("extract " s) in seen) floor_row(s, "extract", "empty", "zarv", "floor_copy", "floor_write", "floor_keep")
      if (("filled " s) in seen) floor_row(s, "filled", "filled", "zarv_filled", "copy_filled", "write_filled", "keep_filled")
    }
    printf("\nAgainst the goal (at most 1.10x the floor on every shape, empty and filled): %s.\n\n", \
      floor_failed ? "a shape failed" : sprintf("%s, worst %.2fx", within(floor_worst, 1.10) ? "met" : "missed", floor_worst))
  }

  if (measured("extract")) {
    printf "### Native extraction against GNU tar\n\n"
    printf "`zarv extract A.HED -o OUT -q` (the manifest included) against `tar -xf a.tar -C OUT`, where a.tar holds the same files (written by `tar -cf` from zarv's own extraction, uncompressed); OUT an empty folder each time. Peak memory is the peak resident set (getrusage's ru_maxrss) above that of `zarv --help`, %.1f MiB, the process's start.\n\n", mib(start["zarv"])
    native_table("extract", "zarv", "tar", 0)
    if (worst > 0 || failed)
      printf("\nAgainst the goal (at most 0.90x tar's time and 8 MiB above the start on every shape): %s; highest peak above the start %.1f MiB.\n", \
        failed ? "a shape failed" : sprintf("%s, worst %.2fx", within(worst, 0.90) ? "met" : "missed", worst), mib(highest))
  }

  split("zarv-empty zarv-filled copy-empty copy-filled write-empty write-filled keep-empty keep-filled pack tar_create", labels, " ")
  if (("zarv-empty-2000", "openat") in called) {
    printf "\n### System calls per file\n\n"
    printf "`strace -c -f` of each command on an archive of 2,000 entries of 1-4 KiB, less the same command on its first 1,000 entries, over 1,000: the calls each further file costs, without the process's start or the manifest. Empty: into a new folder; filled: again, into the folder the first run filled. floor copy, floor write and floor keep are `zarv_floor`'s three ways; pack is `zarv pack` of the folder zarv extracted (manifest included), tar is `tar -cf` of the same folder. A column is left out where no command makes 0.01 or more of a call per file.\n\n"
    ncolumns = 0
    for (i = 1; i in labels; i++) {
      total[labels[i]] = per_file(labels[i])
    }
    for (key in per) {
      split(key, parts, SUBSEP)
      if (per[key] >= 0.01 && !(parts[2] in column)) { column[parts[2]] = 1; names[++ncolumns] = parts[2] }
    }
    # The columns by the calls zarv's extraction makes into a filled folder, then by name.
    for (i = 2; i <= ncolumns; i++)
      for (j = i; j > 1 && (per["zarv-filled", names[j - 1]] < per["zarv-filled", names[j]] || \
           (per["zarv-filled", names[j - 1]] == per["zarv-filled", names[j]] && names[j - 1] > names[j])); j--) {
        t = names[j]; names[j] = names[j - 1]; names[j - 1] = t
      }
    printf "| Command | OUT | Calls per file |"
    for (i = 1; i <= ncolumns; i++) printf " %s |", names[i]
    printf "\n|---|---|---:|"
    for (i = 1; i <= ncolumns; i++) printf "---:|"
    printf "\n"
    for (i = 1; i in labels; i++) {
      l = labels[i]
      if (!((l "-2000", "openat") in called) && !((l "-2000", "read") in called)) continue
      split(l, parts, "-")
      printf "| %s | %s | %.2f |", parts[1] == "zarv" ? "zarv extract" : parts[1] == "pack" ? "zarv pack" : \
        parts[1] == "tar_create" ? "tar -cf" : "floor " parts[1], parts[2] == "" ? "-" : parts[2], total[l]
      for (j = 1; j <= ncolumns; j++) printf " %.2f |", per[l, names[j]]
      printf "\n"
    }
    printf "\nWhat each call is for:\n\n"
    for (i = 1; i <= ncolumns; i++) printf "- `%s`: %s.\n", names[i], purpose(names[i])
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
      failed ? "a shape failed" : sprintf("%s, worst %.2fx", within(worst, 1.00) ? "met" : "missed", worst), \
      over ? "memory over its limit on a shape" : "memory within its limit on every shape")
  }

  if (measured("compare")) {
    printf "\n### Comparing two copies of an archive\n\n"
    printf "`zarv compare A.HED COPY/A.HED` against `cmp A.DAT COPY/A.DAT`, where COPY holds a copy of both files of the shape. Both run on one CPU. zarv compare reads both data files once, front to back, and compares them byte for byte; it hashes only a range that differs, so here nothing.\n\n"
    printf "| Shape | Entries | Data (MB) | Runs | zarv compare (s) | cmp (s) | zarv/cmp | zarv user / system (s) | cmp user / system (s) |\n"
    printf "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n"
    worst = 0; failed = 0
    for (i = 1; i in shapes; i++) {
      s = shapes[i]
      if (!(("compare " s) in seen)) continue
      c = "compare " s " compare"; k = "compare " s " cmp"
      ct = median(times[c]); kt = median(times[k])
      if (!ok(c) || !ok(k)) failed = 1
      else if (ct / kt > worst) worst = ct / kt
      printf "| %s | %d | %.1f | %d | %s | %s | %s | %s | %s |\n", shape_name(s), entries[s], mb(bytes[s]), \
        count_of(times[c]), shown(c, "%.3f", ct), shown(k, "%.3f", kt), ok(c) && ok(k) ? ratio(ct, kt) : "-", \
        cpu_of(c), cpu_of(k)
    }
    printf("\nAgainst the goal (within 1.2x cmp's time on one CPU, every shape): %s.\n", \
      failed ? "a shape failed" : sprintf("%s, worst %.2fx", within(worst, 1.2) ? "met" : "missed", worst))
  }

  worst = 0; failed = 0; printed = 0
  for (i = 1; i in shapes; i++) {
    s = shapes[i]
    if (!(("wine " s) in seen)) continue
    if (!printed) {
      printf "\n### zarv.exe under Wine against the dialog program's floor\n\n"
      printf "`zarv.exe extract A.HED -o OUT -q` (the manifest included) against `extract_bench.exe floor A.HED OUT` (bench/Floor.cpp: CreateFileA, ReadFile, WriteFile and CloseHandle only; one fixed 1 MiB buffer filled by reads that cover as many following entries as fit, each entry one WriteFile from it, a larger one in pieces) and its way *keep* (`extract_bench.exe keep`: the same, but a file there is opened with OPEN_ALWAYS instead of emptied by CREATE_ALWAYS, and cut where its writing ended by SetEndOfFile, so that a file of that length keeps its clusters); the faster of the two is the floor. All are whole Wine processes in the ja_JP.UTF-8 locale. OUT is filled, holding every file with its bytes already (the manifest included), except in the last row, where it is an empty folder each time. Starting a process and doing nothing takes %.3f s for zarv.exe (`--help`) and %.3f s for the floor's program (its usage); the last column leaves them out.\n\n", start["exe"], start["floor"]
      printf "| Shape | Entries | Data (MB) | OUT | Runs | zarv.exe (s) | floor (s) | floor keep (s) | zarv.exe/floor | Without the starts | Floor |\n"
      printf "|---|---:|---:|---|---:|---:|---:|---:|---:|---:|---|\n"
      printed = 1
    }
    z = "wine " s " exe"; w = "wine " s " floor"; k = "wine " s " keep"
    zt = median(times[z]); wt = median(times[w]); kt = median(times[k])
    way = ok(k) && (!ok(w) || kt < wt) ? "keep" : "floor"
    f = way == "keep" ? k : w; ft = way == "keep" ? kt : wt
    if (!ok(z) || !ok(f)) failed = 1
    else if ((zt - start["exe"]) / (ft - start["floor"]) > worst) worst = (zt - start["exe"]) / (ft - start["floor"])
    printf "| %s | %d | %.1f | %s | %d | %s | %s | %s | %s | %s | %s |\n", \
      shape_name(s), entries[s], mb(bytes[s]), s == "empty" ? "empty" : "filled", count_of(times[z]), \
      shown(z, "%.3f", zt), shown(w, "%.3f", wt), shown(k, "%.3f", kt), ok(z) && ok(f) ? ratio(zt, ft) : "-", \
      ok(z) && ok(f) ? ratio(zt - start["exe"], ft - start["floor"]) : "-", way
  }
  if (printed)
    printf("\nAgainst the goal (at most 1.10x the floor on every shape, net of the starts): %s.\n", \
      failed ? "a shape failed" : sprintf("%s, worst %.2fx", within(worst, 1.10) ? "met" : "missed", worst))
}
