#pragma once
#include <windows.h>

// One entry of the index in memory. The name ends at its first NUL or after
// 16 bytes; size is derived from the next record's start offset.
struct ArchiveEntry {
  char name[16];
  DWORD size;
  DWORD offset;
};
