#pragma once
// The output path of each entry: the output folder followed directly by the
// entry name, composed in one buffer that the run keeps from entry to entry.
#include "ArchiveEntry.h"
#include "CString.h"

struct OutputPath {
  CString text;
  char* room;  // the folder, then room for a name of 16 bytes and a NUL
  int folderLength;
};

void StartOutputPath(OutputPath* path, const char* outputFolder);
// The entry's name ends at its first NUL or after 16 bytes. Returns the path.
const char* PutEntryName(OutputPath* path, const ArchiveEntry& entry);
inline const char* EntryNameOf(const OutputPath& path) { return path.room + path.folderLength; }
