#pragma once
// SHA-256 of every byte range an archive holds: each entry, the data file's
// bytes before the first entry and after the closing offset, and the index's
// bytes after its closing record. The ranges are hashed in spans of a few
// MiB, each read once front to back through a fixed buffer, by a few threads
// at once.
#include <string>
#include <vector>

#include "Archive.h"
#include "Platform.h"

namespace zarv {

struct ArchiveDigests {
  std::vector<platform::Digest> entries;
  platform::Digest before = {};
  platform::Digest after = {};
  platform::Digest trailer = {};
};

// For archives without a structural problem, one digest set each; false,
// with *why naming the file and the system's reason, when a file cannot be
// read.
bool DigestArchives(const std::vector<const Archive*>& archives,
                    std::vector<ArchiveDigests>* digests, std::string* why);

}  // namespace zarv
