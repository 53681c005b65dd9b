/*
 * Matches a whole name against a pattern in one loop, without recursion.
 */
#include "Pattern.h"

#include "CaseFold.h"
#include "Cp932.h"

namespace zarv {

static bool Same(char32_t pattern, char32_t name) {
  // A byte that is no text equals only U+FFFD here, though '?' and '*' take it too.
  if (name == NO_TEXT) return pattern == U'\uFFFD';
  return FoldCase(pattern) == FoldCase(name);
}

bool MatchesPattern(const std::u32string& pattern, const std::u32string& name) {
  // Greedy with one back-track point: the last '*' seen.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::u32string::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == U'?' || Same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::u32string::npos) {
      // The star takes one more character and the rest is tried again: for *ab on aab it first
      // takes nothing, fails at the second a, then takes one and matches.
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace zarv
