#include "SafeName.h"

#include "Cp932.h"

namespace zarv {

static bool IsRefusedCharacter(char32_t character) {
  if (character == NO_TEXT || character <= 0x1F) return true;
  if (character > U'|') return false;
  return std::u32string_view(U"<>:\"/\\|?*").find(character) != std::u32string_view::npos;
}

static char32_t AsciiUpper(char32_t character) {
  return character >= U'a' && character <= U'z' ? character - U'a' + U'A' : character;
}

bool IsDeviceName(const std::u32string& name) {
  std::size_t base = name.find(U'.');
  if (base == std::u32string::npos) base = name.size();
  while (base > 0 && name[base - 1] == U' ') --base;
  if (base < 3 || base > 7) return false;
  std::u32string upper;
  for (std::size_t i = 0; i < base; ++i) upper.push_back(AsciiUpper(name[i]));

  static const char32_t* const devices[] = {U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$"};
  for (const char32_t* device : devices) {
    if (upper == device) return true;
  }
  return upper.size() == 4 &&
         (upper.compare(0, 3, U"COM") == 0 || upper.compare(0, 3, U"LPT") == 0) &&
         upper[3] >= U'1' && upper[3] <= U'9';
}

SafeName MakeSafeName(const std::u32string& decoded) {
  SafeName safe;
  safe.name = decoded;
  for (char32_t& character : safe.name) {
    if (!IsRefusedCharacter(character)) continue;
    if (character != NO_TEXT) safe.renamed = true;
    character = U'_';
  }
  for (std::size_t i = safe.name.size(); i > 0; --i) {
    char32_t& character = safe.name[i - 1];
    if (character != U'.' && character != U' ') break;
    character = U'_';
    safe.renamed = true;
  }
  if (safe.name.empty()) {
    safe.name = U"_";
    safe.renamed = true;
  }
  if (IsDeviceName(safe.name)) {
    safe.name.insert(safe.name.begin(), U'_');
    safe.renamed = true;
  }
  return safe;
}

std::u32string NumberedName(const std::u32string& name, std::uint32_t number) {
  std::u32string suffix = U" (";
  for (char digit : std::to_string(number)) suffix.push_back(static_cast<char32_t>(digit));
  suffix.push_back(U')');
  std::size_t dot = name.rfind(U'.');
  if (dot == std::u32string::npos || dot == 0) dot = name.size();
  std::u32string numbered = name;
  numbered.insert(dot, suffix);
  return numbered;
}

}  // namespace zarv
