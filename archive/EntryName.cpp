#include "EntryName.h"

#include <windows.h>

#include <string_view>

#include "WindowsNames.h"

// Room for any name a path can hold, and its NUL; an index's names are 16 bytes at most.
const int NAME_ROOM = MAX_PATH + 1;

// The name's characters as the ANSI code page gives them. False for a name
// that is no text of the code page (a lone lead byte, or one before a byte
// that cannot follow it: Windows would write the file under a changed name),
// and for one longer than a path. Decoding keeps a trail byte such as 0x5C or
// 0x7C inside its character, so it is never taken for a separator.
static bool DecodeName(const char* name, char32_t (&decoded)[NAME_ROOM],
                       std::u32string_view* text) {
  WCHAR wide[NAME_ROOM];
  const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, -1, wide, NAME_ROOM);
  if (units == 0) return false;
  int length = 0;
  for (int i = 0; i + 1 < units; ++i) {
    const char32_t unit = wide[i];
    const char32_t next = wide[i + 1];
    if (unit >= 0xD800 && unit < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
      decoded[length++] = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
      ++i;
    } else {
      decoded[length++] = unit;
    }
  }
  *text = std::u32string_view(decoded, length);
  return true;
}

bool IsRefusedEntryName(const char* name) {
  char32_t room[NAME_ROOM];
  std::u32string_view decoded;
  // An empty name would make the output folder itself the output path.
  if (name[0] == '\0' || !DecodeName(name, room, &decoded)) return true;
  for (char32_t character : decoded) {
    if (hed::IsRefusedByWindows(character)) return true;
  }
  // A name Windows would shorten is no name of its own.
  return hed::IsDroppedAtEnd(decoded.back()) || hed::IsDeviceName(decoded);
}

bool IsRefusedDataName(const char* name) {
  char32_t room[NAME_ROOM];
  std::u32string_view decoded;
  return !DecodeName(name, room, &decoded) || hed::IsDeviceName(hed::LastPathPart(decoded));
}
