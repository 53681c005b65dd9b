#pragma once
// PATTERN arguments: '*' any run of characters, '?' one character, every
// other character itself ignoring case; matched against the decoded name.
// U+FFFD stands for a byte that is no text, as names show it.
#include <string>

namespace zarv {

bool MatchesPattern(const std::u32string& pattern, const std::u32string& name);

}  // namespace zarv
