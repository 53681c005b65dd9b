#include "DataFile.h"

#include "ArchiveFiles.h"
#include "EntryName.h"

bool OpenDataFile(DataFile* data, const char* path, const char* dataName, HANDLE indexFile) {
  data->handle = INVALID_HANDLE_VALUE;
  data->path = path;
  data->length = 0;
  if (IsRefusedDataName(dataName)) return false;
  data->handle = OpenForReading(path);
  // The run holds the index file unshared, so it cannot be opened again.
  if (data->handle == INVALID_HANDLE_VALUE && NamesOpenFile(path, indexFile)) {
    data->handle = indexFile;
  }
  if (data->handle == INVALID_HANDLE_VALUE) return false;
  // A device's length, if it has one, says nothing about the entries.
  return IsDiskFile(data->handle) && MeasureLength(data->handle, &data->length);
}
