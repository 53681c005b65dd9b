#pragma once
// Copying an entry's bytes from the data file to its output file.
#include <windows.h>

#include "ArchiveEntry.h"
#include "LocalBlock.h"

// The run's one buffer, kept from entry to entry and grown when an entry needs
// more. Not zero-filled: every byte written has been read first.
struct CopyBuffer {
  LocalBlock block;
  DWORD size;
};

// Largest and smallest piece buffer for an entry whose whole buffer cannot be had.
const DWORD LARGEST_PIECE = 1u << 20;
const DWORD SMALLEST_PIECE = 1u << 12;

enum CopyOutcome { COPY_DONE, COPY_READ_FAILED, COPY_WRITE_FAILED };

// One positioning, one read and one write when the buffer can hold the whole
// entry; otherwise the entry goes through a smaller buffer in pieces.
CopyOutcome CopyEntryBytes(HANDLE dataFile, const ArchiveEntry& entry, HANDLE outputFile,
                           CopyBuffer* buffer);
void ReleaseCopyBuffer(CopyBuffer* buffer);
