#pragma once
// Writes a new archive safely: the index and the data file go to temporary
// files in the target folder, are flushed, and are renamed into place only
// when both are whole. Any failure or interrupt removes them and leaves what
// the two names held before as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "ExitCodes.h"
#include "PackPlan.h"

namespace zarv {

struct ArchiveTargets {
  std::string index;
  std::string data;
};

// EXIT_OK when both files are in place.
ExitCode WriteArchive(const PackPlan& plan, const std::vector<std::uint8_t>& index,
                      const ArchiveTargets& targets, bool quiet);

}  // namespace zarv
