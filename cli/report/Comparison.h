#pragma once
// What differs between two archives, field by field. Entries are matched by
// position, else as moved, one to one, to an entry of the same name field and
// bytes; their bytes by the byte comparison, and a range that differs is named
// by its SHA-256. Every entry that is neither is reported.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Archive.h"
#include "ArchiveDigests.h"
#include "SameBytes.h"

namespace zarv {

struct Difference {
  const char* field;         // data_file_field, count, name_field, offset, size, bytes, moved, ...
  std::uint32_t entry;       // NO_ENTRY for the archive as a whole
  nlohmann::ordered_json a;  // raw bytes as hex, numbers, entry bytes as SHA-256 hex
  nlohmann::ordered_json b;
};

struct ComparedArchive {
  const Archive& archive;
  ArchiveDigests& digests;
};

std::vector<Difference> Compare(const ComparedArchive& a, const ComparedArchive& b,
                                const SameBytes& same);

}  // namespace zarv
