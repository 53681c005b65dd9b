/*
 * Defines the process-wide call table.
 */
#include "ArchiveIo.h"

// Filled by position: keep the member order of ArchiveIo.
ArchiveIo archiveIo = {CreateFileA, ReadFile,    WriteFile,  SetFilePointer,
                       CloseHandle, DeleteFileA, LocalAlloc, LocalFree};
