#pragma once
// The data file lies beside the index under its decoded name: that name
// exactly, else one equal to it ignoring case, as Windows finds it.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform.h"

namespace zarv {

struct DataLookup {
  bool found = false;
  std::string path;
  std::uint64_t size = 0;
  platform::FileId id;
  std::string why;  // when not found, in plain words
};

DataLookup FindDataFile(const std::string& indexFolder, const std::u32string& decodedName);

// Whether name is an index file's: *.HED, in any case.
bool IsIndexFileName(const std::string& name);

// The other files named *.HED (in any case) in the folder of path, in byte
// order: where the index of a data file given in its place may be.
std::vector<std::string> IndexFilesBeside(const std::string& path);
}  // namespace zarv
