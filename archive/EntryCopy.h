#pragma once
// Copying an entry's bytes from the data file to its output file.
#include <windows.h>

#include "ArchiveEntry.h"
#include "LocalBlock.h"
#include "RunWatch.h"

// The run's one buffer, kept from entry to entry and grown when an entry needs
// more. Not zero-filled: every byte written has been read first.
struct CopyBuffer {
  LocalBlock block;
  DWORD size;
};

// An entry goes in pieces of at most LARGEST_PIECE bytes, so that a watch is
// asked often enough to keep a window responsive and a stop prompt; pieces
// shrink to SMALLEST_PIECE when memory runs short.
const DWORD LARGEST_PIECE = 1u << 20;
const DWORD SMALLEST_PIECE = 1u << 12;

enum CopyOutcome { COPY_DONE, COPY_READ_FAILED, COPY_WRITE_FAILED, COPY_STOPPED };

// One positioning, then a read and a write per piece. Each piece written adds
// to the run's bytes; before each piece after the first the run's watch is
// asked whether to go on.
CopyOutcome CopyEntryBytes(HANDLE dataFile, const ArchiveEntry& entry, HANDLE outputFile,
                           CopyBuffer* buffer, WatchedRun* run);
void ReleaseCopyBuffer(CopyBuffer* buffer);
