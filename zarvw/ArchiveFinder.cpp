#include "ArchiveFinder.h"

#include "OpenArchive.h"
#include "Paths.h"
#include "Wide.h"
#include "Platform.h"

static bool EndsWithHed(const std::string& name) {
  if (name.size() < 4) return false;
  const std::string tail = name.substr(name.size() - 4);
  return tail[0] == '.' && (tail[1] | 0x20) == 'h' && (tail[2] | 0x20) == 'e' &&
         (tail[3] | 0x20) == 'd';
}

using namespace zarv;

std::wstring IndexFor(const std::wstring& path) {
  const std::string given = Utf8Of(path);
  if (EndsWithHed(given) || platform::KindOf(given) != platform::PathKind::File) return path;
  const std::string folder = FolderOf(given);
  std::string found;
  platform::ListFiles(folder.empty() ? "." : folder, [&](const std::string& name,
                                                         const platform::ListedFile& file) {
    if (!found.empty() || file.kind != platform::PathKind::File || !EndsWithHed(name)) return;
    const std::string index = JoinPath(folder, name);
    const Archive archive = OpenArchive(index);
    if (!archive.dataPath.empty() && platform::SameFile(archive.dataPath, given)) found = index;
  });
  return found.empty() ? std::wstring() : WideOf(found);
}
