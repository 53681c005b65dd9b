/*
 * Marks which entries a command takes, one flag per archive position, either from name patterns or
 * from a list of indexes. Patterns are decoded once up front, and excludes only clear flags that
 * the patterns, or their absence, have set.
 */
#include "Selection.h"

#include "Pattern.h"
#include "Utf8.h"

namespace zarv {

namespace {

std::vector<std::u32string> Decoded(const std::vector<std::string>& patterns) {
  std::vector<std::u32string> decoded;
  for (const std::string& pattern : patterns) decoded.push_back(DecodeUtf8(pattern));
  return decoded;
}

bool MatchesAny(const std::vector<std::u32string>& patterns, const std::u32string& name) {
  for (const std::u32string& pattern : patterns) {
    if (MatchesPattern(pattern, name)) return true;
  }
  return false;
}

}  // namespace

Selection SelectEntries(const Archive& archive, const std::vector<std::string>& patterns,
                        const std::vector<std::string>& excludes) {
  const std::uint32_t entries = static_cast<std::uint32_t>(archive.entries.size());
  Selection selection;
  // Without patterns every entry starts selected and the first loop is skipped.
  selection.selected.assign(entries, patterns.empty());
  const std::vector<std::u32string> decodedPatterns = Decoded(patterns);
  std::vector<bool> used(patterns.size(), false);

  for (std::uint32_t k = 0; k < entries && !patterns.empty(); ++k) {
    const std::u32string name = DecodedEntryName(archive, k);
    // No early exit on a match: each pattern has to be tried, or a later one matching the same
    // entry would be reported as unmatched.
    for (std::size_t p = 0; p < decodedPatterns.size(); ++p) {
      if (MatchesPattern(decodedPatterns[p], name)) {
        selection.selected[k] = true;
        used[p] = true;
      }
    }
  }
  const std::vector<std::u32string> decodedExcludes = Decoded(excludes);
  for (std::uint32_t k = 0; k < entries && !excludes.empty(); ++k) {
    // Clearing a flag leaves `used` alone, so a pattern whose matches are all excluded still
    // counts as matched.
    if (selection.selected[k] && MatchesAny(decodedExcludes, DecodedEntryName(archive, k))) {
      selection.selected[k] = false;
    }
  }
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    if (!used[p]) selection.unmatched.push_back(patterns[p]);
  }
  for (bool chosen : selection.selected) selection.count += chosen ? 1 : 0;
  return selection;
}

Selection ChooseEntries(const Archive& archive, const std::vector<std::uint32_t>& entries) {
  Selection selection;
  selection.selected.assign(archive.entries.size(), false);
  for (std::uint32_t k : entries) {
    // An index given twice counts once: with five entries, 2, 2, 9 gives a count of 1.
    if (k < selection.selected.size() && !selection.selected[k]) {
      selection.selected[k] = true;
      ++selection.count;
    }
  }
  return selection;
}

}  // namespace zarv
