#pragma once
// The Win32 file calls of a run, each opened for exclusive use.
#include <windows.h>

HANDLE OpenForReading(const char* path);
// Creates an empty file, replacing one of that name (never a read-only one).
HANDLE CreateForWriting(const char* path);
void CloseFile(HANDLE file);
void RemoveFile(const char* path);

// Positions the file at offset from its start; offsets from 2^31 on included.
bool SeekFromStart(HANDLE file, DWORD offset);
// False only when the system refuses the read; *done may be short of count.
bool ReadSome(HANDLE file, void* bytes, DWORD count, DWORD* done);
// True only when all count bytes were read or written.
bool ReadWhole(HANDLE file, void* bytes, DWORD count);
bool WriteWhole(HANDLE file, const void* bytes, DWORD count);
// False when the length cannot be read, as for most devices.
bool MeasureLength(HANDLE file, ULONGLONG* length);
// A file on a disk, not a device or a pipe.
bool IsDiskFile(HANDLE file);
// Whether path names the very file that file is open on, whatever the name it
// was opened by.
bool NamesOpenFile(const char* path, HANDLE file);
