/*
 * Tests names against Windows' device names and cuts a path to its last part, working on views
 * without copying.
 */
#include "WindowsNames.h"

namespace hed {

static char32_t AsciiUpper(char32_t character) {
  return character >= U'a' && character <= U'z' ? character - U'a' + U'A' : character;
}

static bool SameIgnoringCase(std::u32string_view text, std::u32string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only text is folded, so upper must already be in capitals.
    if (AsciiUpper(text[i]) != upper[i]) return false;
  }
  return true;
}

bool IsDeviceName(std::u32string_view name) {
  // "nul .tar.gz" is cut at its first dot to "nul ", then to "nul", which matches.
  std::size_t base = name.find(U'.');
  if (base == std::u32string_view::npos) base = name.size();
  while (base > 0 && name[base - 1] == U' ') --base;
  const std::u32string_view stem = name.substr(0, base);

  static const char32_t* const devices[] = {U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$"};
  for (const char32_t* device : devices) {
    if (SameIgnoringCase(stem, device)) return true;
  }
  // Exactly one digit from 1 to 9: "COM1" is a device, "COM0" and "COM10" are not.
  return stem.size() == 4 &&
         (SameIgnoringCase(stem.substr(0, 3), U"COM") ||
          SameIgnoringCase(stem.substr(0, 3), U"LPT")) &&
         stem[3] >= U'1' && stem[3] <= U'9';
}

std::u32string_view LastPathPart(std::u32string_view path) {
  // A path that ends in a separator gives an empty part.
  const std::size_t last = path.find_last_of(U"\\/:");
  return last == std::u32string_view::npos ? path : path.substr(last + 1);
}

}  // namespace hed
