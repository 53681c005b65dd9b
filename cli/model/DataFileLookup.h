#pragma once
// The data file lies beside the index under its decoded name: that name
// exactly, else one equal to it ignoring case, as Windows finds it.
#include <cstdint>
#include <string>

namespace zarv {

struct DataLookup {
  bool found = false;
  std::string path;
  std::uint64_t size = 0;
  std::string why;  // when not found, in plain words
};

DataLookup FindDataFile(const std::string& indexFolder, const std::u32string& decodedName);

}  // namespace zarv
