#pragma once
// Local memory blocks for the entry table and the copy buffer, taken and
// freed through archiveIo.
#include <windows.h>

struct LocalBlock {
  HLOCAL handle;
  void* bytes;  // NULL when the block could not be had
};

// flags as for LocalAlloc (LMEM_ZEROINIT or not); the block is fixed and locked.
LocalBlock TakeLocalBlock(SIZE_T size, UINT flags);
void ReleaseLocalBlock(LocalBlock* block);
