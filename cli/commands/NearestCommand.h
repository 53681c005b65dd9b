#pragma once
// The command a mistyped one was most likely meant to be.
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

// The name within two edits (a letter added, left out, changed, or two
// swapped) of typed, the fewest first; "" when none is that close.
std::string NearestCommand(std::string_view typed, const std::vector<std::string>& names);

}  // namespace zarv
