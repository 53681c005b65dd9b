#include "FindLastBackslash.h"

#include <windows.h>

int FindLastBackslash(const char* path) {
  int found = -1;
  for (int i = 0; path[i] != '\0'; ++i) {
    if (path[i] == '\\') {
      found = i;
    } else if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && path[i + 1] != '\0') {
      ++i;
    }
  }
  return found;
}
