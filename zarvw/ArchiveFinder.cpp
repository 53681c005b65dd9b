/*
 * Opens the index files beside a data file in turn and returns the first whose data path is that
 * same file; an index, or a path that is no plain file, comes back unchanged.
 */
#include "ArchiveFinder.h"

#include "DataFileLookup.h"
#include "OpenArchive.h"
#include "Paths.h"
#include "Platform.h"
#include "Wide.h"

using namespace zarv;

std::wstring IndexFor(const std::wstring& path) {
  const std::string given = Utf8Of(path);
  if (IsIndexFileName(FileNameOf(given)) || platform::KindOf(given) != platform::PathKind::File) {
    return path;
  }
  const std::string folder = FolderOf(given);
  for (const std::string& name : IndexFilesBeside(given)) {
    const std::string index = JoinPath(folder, name);
    const Archive archive = OpenArchive(index);
    if (!archive.dataPath.empty() && platform::SameFile(archive.dataPath, given)) {
      return WideOf(index);
    }
  }
  return std::wstring();
}
