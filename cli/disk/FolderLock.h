#pragma once
// Keeps any other zarv from writing into a folder until this one ends: two
// extracts rewriting one file would leave a mix of both, and two packs
// putting their pairs in place at once an index of one beside the data file
// of the other.
#include <string>

namespace zarv {

// False, after saying so, when another zarv holds the folder already.
bool LockFolder(const std::string& folder);

}  // namespace zarv
