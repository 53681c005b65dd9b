/*
 * Finds the known command name closest to a mistyped word. Distance fills an edit-distance table
 * for one pair of words, and NearestCommand runs it over the names and keeps the smallest result
 * within its limits.
 */
#include "NearestCommand.h"

#include <algorithm>

namespace zarv {

namespace {

// Edits between a and b, adjacent swaps counting as one.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Without this case "lsit" for "list" would cost two changes; the cell two rows and two
      // columns back plus one makes it a single edit.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string NearestCommand(std::string_view typed, const std::vector<std::string>& names) {
  const std::size_t MOST = 2;
  std::string nearest;
  // One past the limit, so a distance of 2 gets in and 3 does not. The strict comparison below
  // leaves a tie with the earlier name.
  std::size_t best = MOST + 1;
  for (const std::string& name : names) {
    const std::size_t distance = Distance(typed, name);
    // So that "x" is no "test" with its letters changed.
    if (distance < best && distance < name.size()) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

}  // namespace zarv
