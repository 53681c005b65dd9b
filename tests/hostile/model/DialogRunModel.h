#pragma once
// What the dialog program's extraction run does with an archive, told a
// second time in plain rules, for comparison with the run itself. It reads
// the index bytes on its own and knows nothing of the program's code.
//
// The rules, in the order the run meets them:
//  1. An index shorter than its 17-byte header, shorter than the records
//     its count announces, or with a start offset below the one before it
//     (the closing record's included): the run returns 1 and writes nothing.
//  2. The data path is the index file's folder, a backslash and the data-file
//     name (up to its NUL or 15 bytes). A name that is no code page 932 text,
//     or whose last part is a device name, is refused; it, or a data file
//     that cannot be opened, ends the run with FATAL_OPEN_READ and that path.
//  3. Entry by entry, in index order, the output path is the output folder
//     followed directly by the name (up to its NUL or 16 bytes):
//     a refused name ends the run with FATAL_OPEN and the output path;
//     an entry that ends beyond the data file, with FATAL_READ and the data
//     path, before its file is created;
//     an output file that cannot be created (a folder, a read-only file, a
//     file the run holds open, a missing output folder), with FATAL_OPEN.
//     Otherwise the file holds exactly the entry's bytes, replacing any file
//     of that name, whose spelling it keeps when only ASCII case differs.
//  4. The run returns 0.
// Entry names are refused when empty, when not code page 932 text, when they
// hold a byte 1 to 31 or one of : \ / < > " | ? *, when they end with a dot
// or a space, and when they are a device name: CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM1 to COM9 or LPT1 to LPT9 in any case, alone or before a dot,
// spaces before the dot ignored.
#include <map>
#include <string>

#include "HostileCase.h"

namespace hostile {

// A file or folder in a tree, keyed by its name relative to the tree's top
// (parts joined by backslashes).
struct Node {
  bool folder;
  bool readOnly;
  Bytes bytes;
};
using Tree = std::map<Bytes, Node>;

struct RunOutcome {
  bool returned;  // else a fatal report
  int result;     // when returned
  int kind;       // when reported: 1 to 5, as the fatal kinds are numbered
  Bytes path;     // when reported
};

struct RunPrediction {
  RunOutcome outcome;
  Tree output;  // the output folder's tree after the run
};

// archiveFolder and outputFolder: the run's absolute folders, each ending
// with a backslash; output: the output folder's tree before the run (empty
// when the folder is missing).
RunPrediction PredictRun(const Case& c, const Bytes& archiveFolder, const Bytes& outputFolder,
                         const Tree& output);

std::string DescribeOutcome(const RunOutcome& outcome);

}  // namespace hostile
