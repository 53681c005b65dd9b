#pragma once
// Which entries extract writes: all, or those whose decoded name matches a
// PATTERN.
#include <string>
#include <vector>

#include "Archive.h"

namespace zarv {

struct Selection {
  std::vector<bool> selected;          // one per entry
  std::vector<std::string> unmatched;  // patterns that matched no entry
  std::uint32_t count = 0;
};

Selection SelectEntries(const Archive& archive, const std::vector<std::string>& patterns);
// The entries of these indexes; an index the archive does not hold chooses none.
Selection ChooseEntries(const Archive& archive, const std::vector<std::uint32_t>& entries);

}  // namespace zarv
