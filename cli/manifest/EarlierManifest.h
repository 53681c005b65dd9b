#pragma once
// The manifest that an earlier extract left in the output folder. When it is
// of the same archive (the same index and data-file length), the new one
// merges into it, so a partial or repeated extract leaves the folder as
// packable as it was; any other file under that name is an existing target
// like an entry's.
#include <string>
#include <vector>

#include "Archive.h"
#include "Manifest.h"

namespace zarv {

struct EarlierManifest {
  enum Kind { None, SameArchive, Other };
  Kind kind = None;
  std::vector<EntryFate> marks;  // for SameArchive: one per entry
};

EarlierManifest ReadEarlierManifest(const Archive& archive, const std::string& path);

// What the new manifest says of each entry: written now, or kept as it is
// (which counts as present when merging), else what the earlier one said.
std::vector<EntryFate> MergedMarks(const std::vector<EntryFate>& fates,
                                   const EarlierManifest& earlier);

}  // namespace zarv
