/*
 * Turns a decoded entry name into one Windows can hold, and numbers a name on request.
 * MakeSafeName applies its rules in a fixed order to one copy, each seeing the result of those
 * before.
 */
#include "SafeName.h"

#include "Cp932.h"
#include "WindowsNames.h"

namespace zarv {

SafeName MakeSafeName(const std::u32string& decoded) {
  SafeName safe;
  safe.name = decoded;
  for (char32_t& character : safe.name) {
    // A byte that is no text becomes '_' without setting renamed.
    if (character == NO_TEXT) {
      character = U'_';
    } else if (hed::IsRefusedByWindows(character)) {
      character = U'_';
      safe.renamed = true;
    }
  }
  // Walks back to the first character kept: "a. ." becomes "a___".
  for (std::size_t i = safe.name.size(); i > 0; --i) {
    char32_t& character = safe.name[i - 1];
    if (!hed::IsDroppedAtEnd(character)) break;
    character = U'_';
    safe.renamed = true;
  }
  if (safe.name.empty()) {
    safe.name = U"_";
    safe.renamed = true;
  }
  if (hed::IsDeviceName(safe.name)) {
    safe.name.insert(safe.name.begin(), U'_');
    safe.renamed = true;
  }
  return safe;
}

std::u32string NumberedName(const std::u32string& name, std::uint32_t number) {
  std::u32string suffix = U" (";
  for (char digit : std::to_string(number)) suffix.push_back(static_cast<char32_t>(digit));
  suffix.push_back(U')');
  // "a.b.txt" with 2 gives "a.b (2).txt"; ".bmp" gives ".bmp (2)".
  std::size_t dot = name.rfind(U'.');
  if (dot == std::u32string::npos || dot == 0) dot = name.size();
  std::u32string numbered = name;
  numbered.insert(dot, suffix);
  return numbered;
}

}  // namespace zarv
