#include "Pattern.h"

#include "CaseFold.h"

namespace zarv {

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
    } else if (p < pattern.size() &&
               (pattern[p] == U'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::u32string::npos) {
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
