#include "EntryName.h"

#include <windows.h>

#include <cstring>

static bool IsForbiddenByte(unsigned char byte) {
  return (byte >= 1 && byte <= 31) || std::strchr(":\\/<>\"|?*", byte) != NULL;
}

static char AsciiUpper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

static bool SameIgnoringCase(const char* text, int length, const char* upper) {
  if (length != static_cast<int>(std::strlen(upper))) return false;
  for (int i = 0; i < length; ++i) {
    if (AsciiUpper(text[i]) != upper[i]) return false;
  }
  return true;
}

// Windows maps such a name to a device whatever its extension, and ignores
// spaces before the dot.
static bool IsDeviceName(const char* name) {
  int base = 0;
  while (name[base] != '\0' && name[base] != '.') ++base;
  while (base > 0 && name[base - 1] == ' ') --base;

  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* device : devices) {
    if (SameIgnoringCase(name, base, device)) return true;
  }
  return base == 4 && (SameIgnoringCase(name, 3, "COM") || SameIgnoringCase(name, 3, "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

// A lone lead byte, or one before a byte that cannot follow it, is no
// character of the code page: Windows would write the file under a changed name.
static bool IsCodePageText(const char* name) {
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, -1, NULL, 0) != 0;
}

bool IsRefusedEntryName(const char* name) {
  // An empty name would make the output folder itself the output path.
  if (name[0] == '\0' || !IsCodePageText(name)) return true;
  char last = '\0';
  for (int i = 0; name[i] != '\0'; ++i) {
    const unsigned char byte = static_cast<unsigned char>(name[i]);
    last = name[i];
    if (IsDBCSLeadByte(byte) && name[i + 1] != '\0') {
      // A trail byte such as 0x5C or 0x7C is part of the character, no separator.
      last = '\0';
      ++i;
    } else if (IsForbiddenByte(byte)) {
      return true;
    }
  }
  // Windows drops a final dot or space; this also refuses "." and "..".
  if (last == '.' || last == ' ') return true;
  return IsDeviceName(name);
}

// Where Windows looks for a device name: after the last separator or colon.
static const char* LastPart(const char* path) {
  const char* last = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (IsDBCSLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
      ++p;
    } else if (*p == '\\' || *p == '/' || *p == ':') {
      last = p + 1;
    }
  }
  return last;
}

bool IsRefusedDataName(const char* name) {
  return !IsCodePageText(name) || IsDeviceName(LastPart(name));
}
