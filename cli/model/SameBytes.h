#pragma once
// Which byte ranges two archives share, position by position, found by one
// pass over both data files (and both index trailers) that compares them byte
// for byte: two identical archives cost one read of each file, and nothing is
// hashed.
#include <string>
#include <vector>

#include "Archive.h"

namespace zarv {

struct SameBytes {
  std::vector<bool> entries;  // for each position both hold: the same length and bytes
  bool beforeFirst = false;
  bool afterClosing = false;
  bool indexTrailer = false;
};

// For archives without a structural problem; false, with *why naming the
// file and the system's reason, when a file cannot be read.
bool CompareBytes(const Archive& a, const Archive& b, SameBytes* same, std::string* why);

}  // namespace zarv
