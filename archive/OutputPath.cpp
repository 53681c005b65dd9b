#include "OutputPath.h"

#include <cstring>

void StartOutputPath(OutputPath* path, const char* outputFolder) {
  path->folderLength = static_cast<int>(std::strlen(outputFolder));
  path->room =
      path->text.GetBuffer(path->folderLength + static_cast<int>(sizeof(ArchiveEntry::name)) + 1);
  std::memcpy(path->room, outputFolder, static_cast<size_t>(path->folderLength));
  path->room[path->folderLength] = '\0';
}

const char* PutEntryName(OutputPath* path, const ArchiveEntry& entry) {
  char* name = path->room + path->folderLength;
  size_t length = 0;
  while (length < sizeof(entry.name) && entry.name[length] != '\0') ++length;
  std::memcpy(name, entry.name, length);
  name[length] = '\0';
  return path->room;
}
