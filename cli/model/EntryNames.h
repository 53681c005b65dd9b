#pragma once
#include "Archive.h"

namespace zarv {

// Gives every entry held its file name (safe-name rules 1-4, in index order,
// after the manifest's own files) and notes the name problems.
void NameEntries(Archive* archive);

}  // namespace zarv
