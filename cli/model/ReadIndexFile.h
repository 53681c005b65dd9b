#pragma once
#include "Archive.h"

namespace zarv {

// Reads the index in one read and notes what its length says: unreadable,
// short, or bytes after the closing record.
void ReadIndexFile(Archive* archive);

}  // namespace zarv
