#include "LocalBlock.h"

#include "ArchiveIo.h"

LocalBlock TakeLocalBlock(SIZE_T size, UINT flags) {
  LocalBlock block;
  block.handle = archiveIo.localAlloc(LMEM_FIXED | flags, size);
  block.bytes = block.handle != NULL ? LocalLock(block.handle) : NULL;
  return block;
}

void ReleaseLocalBlock(LocalBlock* block) {
  if (block->handle == NULL) return;
  LocalUnlock(block->handle);
  archiveIo.localFree(block->handle);
  block->handle = NULL;
  block->bytes = NULL;
}
