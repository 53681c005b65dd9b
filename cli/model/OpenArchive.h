#pragma once
// model/, on text/ and the format core.
//
// The model's top: opens the index and the data file beside it, checks both,
// names the entries. Never fails: what it cannot read becomes a problem.
// Beside it: the opened archive (Archive.h), the index read and its length
// checked (ReadIndexFile.h; the facts are the format's IndexChecks.h),
// the entries' names (EntryNames.h), the data file's lookup (DataFileLookup.h),
// the problems in order (ProblemList.h), selection by pattern (Selection.h)
// and the byte ranges compare reads (ByteRanges.h, SameBytes.h, ArchiveDigests.h).
#include <string>

#include "Archive.h"

namespace zarv {

// Unnamed leaves the entries without file names and name problems (until
// NameEntries): for a command that writes and reports no file name, since
// naming 65,535 entries costs as much as reading their index.
enum class Naming { Named, Unnamed };

Archive OpenArchive(const std::string& indexPath, Naming naming = Naming::Named);

}  // namespace zarv
