#include "FolderPrefix.h"

#include <cstring>

#include "FindLastBackslash.h"

CString FolderPrefix(const char* choice) {
  CString path(choice);
  // 0x2F is never the trail byte of a double-byte character, so no character changes.
  const int length = path.GetLength();
  char* text = path.GetBuffer(length);
  for (char* slash = std::strchr(text, '/'); slash != NULL; slash = std::strchr(slash, '/')) {
    *slash = '\\';
  }
  path.ReleaseBuffer(length);
  return path.Left(FindLastBackslash(path) + 1);
}
