#pragma once
// The byte ranges of an archive that compare looks at: each entry, the data
// file's bytes before the first entry and after the closing offset, and the
// index's bytes after its closing record. Only for an archive without a
// structural problem.
#include <cstdint>
#include <string>

#include "Archive.h"

namespace zarv {

struct ByteRange {
  const std::string* path;  // the archive's data file or index file
  std::uint64_t start;
  std::uint64_t length;
};

ByteRange EntryRange(const Archive& archive, std::uint32_t entry);
ByteRange BeforeFirstRange(const Archive& archive);
ByteRange AfterClosingRange(const Archive& archive);
ByteRange IndexTrailerRange(const Archive& archive);

}  // namespace zarv
