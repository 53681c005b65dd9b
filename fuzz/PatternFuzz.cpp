// The patterns against a plain dynamic-programming matcher: the same answer
// for every pattern and name, and a name always matches itself and "*".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CaseFold.h"
#include "Cp932.h"
#include "FuzzSupport.h"
#include "Pattern.h"
#include "Utf8.h"

static bool SameCharacter(char32_t pattern, char32_t name) {
  if (name == zarv::NO_TEXT) return pattern == U'\uFFFD';
  return zarv::FoldCase(pattern) == zarv::FoldCase(name);
}

// matches[p][n]: the first p characters of the pattern match the first n of
// the name.
static bool Matches(const std::u32string& pattern, const std::u32string& name) {
  std::vector<std::vector<char>> matches(pattern.size() + 1, std::vector<char>(name.size() + 1, 0));
  matches[0][0] = 1;
  for (std::size_t p = 1; p <= pattern.size(); ++p) {
    const char32_t wanted = pattern[p - 1];
    for (std::size_t n = 0; n <= name.size(); ++n) {
      if (wanted == U'*') {
        matches[p][n] = matches[p - 1][n] || (n > 0 && matches[p][n - 1]);
      } else if (n > 0) {
        matches[p][n] =
            matches[p - 1][n - 1] && (wanted == U'?' || SameCharacter(wanted, name[n - 1]));
      }
    }
  }
  return matches[pattern.size()][name.size()] != 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The pattern as UTF-8 up to the first NUL, the name's CP932 bytes after it.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find('\0');
  const std::u32string pattern = zarv::DecodeUtf8(text.substr(0, split));
  const std::string nameBytes = split == std::string::npos ? "" : text.substr(split + 1);
  const std::u32string name =
      zarv::DecodeCp932(reinterpret_cast<const unsigned char*>(nameBytes.data()), nameBytes.size());
  if (pattern.size() > 256 || name.size() > 256) return 0;

  FUZZ_CHECK(zarv::MatchesPattern(pattern, name) == Matches(pattern, name));
  FUZZ_CHECK(zarv::MatchesPattern(U"*", name));
  // A name as it is shown (U+FFFD for a byte that is no text) is its own pattern.
  const std::u32string shown = zarv::DecodeUtf8(zarv::NameText(name));
  FUZZ_CHECK(zarv::MatchesPattern(shown, name));
  FUZZ_CHECK(zarv::MatchesPattern(zarv::FoldCase(shown), name));
  return 0;
}
