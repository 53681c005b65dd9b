/*
 * Copies one entry's byte range into its output file, piece by piece. CopyEntryBytes seeks once,
 * settles on a buffer and hands it to CopyPieces, which relies on each read moving the file
 * position on. The buffer stays with the caller from entry to entry, until ReleaseCopyBuffer.
 */
#include "EntryCopy.h"

#include "ArchiveFiles.h"

// The old block goes first, so no more than one entry's buffer is ever held.
static bool GrowBuffer(CopyBuffer* buffer, DWORD size) {
  if (buffer->size >= size) return true;
  ReleaseCopyBuffer(buffer);
  buffer->block = TakeLocalBlock(size, 0);
  // The release above has set size to 0, and it stays 0 here: that is how the callers see the
  // failure.
  if (buffer->block.bytes == NULL) return false;
  buffer->size = size;
  return true;
}

static void TakePieceBuffer(CopyBuffer* buffer) {
  // Halves from 1 MiB down to 4 KiB, nine sizes at most, ending at the first that can be had.
  for (DWORD piece = LARGEST_PIECE; piece >= SMALLEST_PIECE && buffer->size == 0; piece /= 2) {
    GrowBuffer(buffer, piece);
  }
}

static CopyOutcome CopyPieces(HANDLE dataFile, DWORD size, HANDLE outputFile, BYTE* piece,
                              DWORD pieceSize, WatchedRun* run) {
  for (DWORD left = size; left > 0;) {
    // left equals size only before the first piece, for which ExtractEntry has already asked the
    // watch.
    if (left < size && !GoesOn(*run)) return COPY_STOPPED;
    const DWORD count = left < pieceSize ? left : pieceSize;
    if (!ReadWhole(dataFile, piece, count)) return COPY_READ_FAILED;
    if (!WriteWhole(outputFile, piece, count)) return COPY_WRITE_FAILED;
    run->progress.bytesWritten += count;
    left -= count;
  }
  return COPY_DONE;
}

CopyOutcome CopyEntryBytes(HANDLE dataFile, const ArchiveEntry& entry, HANDLE outputFile,
                           CopyBuffer* buffer, WatchedRun* run) {
  if (entry.size == 0) return COPY_DONE;
  if (!SeekFromStart(dataFile, entry.offset)) return COPY_READ_FAILED;
  const DWORD wanted = entry.size < LARGEST_PIECE ? entry.size : LARGEST_PIECE;
  if (!GrowBuffer(buffer, wanted)) TakePieceBuffer(buffer);
  if (buffer->size == 0) {
    // Not even the smallest piece buffer: the stack still holds one.
    BYTE stackPiece[SMALLEST_PIECE];
    return CopyPieces(dataFile, entry.size, outputFile, stackPiece, sizeof(stackPiece), run);
  }
  return CopyPieces(dataFile, entry.size, outputFile, static_cast<BYTE*>(buffer->block.bytes),
                    buffer->size, run);
}

void ReleaseCopyBuffer(CopyBuffer* buffer) {
  ReleaseLocalBlock(&buffer->block);
  buffer->size = 0;
}
