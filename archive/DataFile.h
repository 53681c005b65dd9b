#pragma once
// The data file of a run, with what a failure report and the length check need.
#include <windows.h>

struct DataFile {
  HANDLE handle;
  const char* path;
  ULONGLONG length;
};

// Opens the data file at path, whose name in the index is dataName. False when
// that name is refused, or the file cannot be opened, is no disk file or has
// no length to read. A path that names the index file, which the run holds
// unshared, gives indexFile itself.
bool OpenDataFile(DataFile* data, const char* path, const char* dataName, HANDLE indexFile);
