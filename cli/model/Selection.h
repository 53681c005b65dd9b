#pragma once
// Which entries a command takes: all, or those whose decoded name matches a
// PATTERN, less those that match an exclude.
#include <string>
#include <vector>

#include "Archive.h"

namespace zarv {

struct Selection {
  std::vector<bool> selected;          // one per entry
  std::vector<std::string> unmatched;  // patterns that matched no entry, excluded or not
  std::uint32_t count = 0;
};

Selection SelectEntries(const Archive& archive, const std::vector<std::string>& patterns,
                        const std::vector<std::string>& excludes = {});
// The entries of these indexes; an index the archive does not hold chooses none.
Selection ChooseEntries(const Archive& archive, const std::vector<std::uint32_t>& entries);

}  // namespace zarv
