#pragma once
// PATTERN arguments: '*' any run of characters, '?' one character, every
// other character itself ignoring case; matched against the decoded name.
#include <string>

namespace zarv {

bool MatchesPattern(const std::u32string& pattern, const std::u32string& name);

}  // namespace zarv
