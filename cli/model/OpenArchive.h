#pragma once
// model/, on text/ and the format core.
//
// The model's top: opens the index and the data file beside it, checks both,
// names the entries. Never fails: what it cannot read becomes a problem.
// Beside it: the opened archive (Archive.h), the index read and its length
// checked (ReadIndexFile.h; the facts are the format's IndexChecks.h),
// the entries' names (EntryNames.h), the data file's lookup (DataFileLookup.h),
// the problems in order (ProblemList.h), selection by pattern (Selection.h)
// and the entries' digests (ArchiveDigests.h).
#include <string>

#include "Archive.h"

namespace zarv {

Archive OpenArchive(const std::string& indexPath);

}  // namespace zarv
