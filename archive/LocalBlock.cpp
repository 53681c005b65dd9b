/*
 * Takes and releases local memory, clearing handle and pointer on release so that a second release
 * does nothing.
 */
#include "LocalBlock.h"

LocalBlock TakeLocalBlock(SIZE_T size, UINT flags) {
  LocalBlock block;
  block.handle = LocalAlloc(LMEM_FIXED | flags, size);
  block.bytes = block.handle != NULL ? LocalLock(block.handle) : NULL;
  return block;
}

void ReleaseLocalBlock(LocalBlock* block) {
  if (block->handle == NULL) return;
  LocalUnlock(block->handle);
  LocalFree(block->handle);
  block->handle = NULL;
  block->bytes = NULL;
}
