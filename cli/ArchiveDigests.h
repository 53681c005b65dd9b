#pragma once
// SHA-256 of every byte range an archive holds: each entry, the data file's
// bytes before the first entry and after the closing offset, and the index's
// bytes after its closing record. Each file is read once, start to end, in
// pieces of a fixed buffer.
#include <string>
#include <vector>

#include "Archive.h"
#include "platform/Platform.h"

struct ArchiveDigests {
  std::vector<platform::Digest> entries;
  platform::Digest before = {};
  platform::Digest after = {};
  platform::Digest trailer = {};
};

// For an archive without a structural problem; false, with *why naming the
// file and the system's reason, when a file cannot be read.
bool DigestArchive(const Archive& archive, ArchiveDigests* digests, std::string* why);
