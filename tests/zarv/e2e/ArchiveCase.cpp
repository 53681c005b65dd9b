/*
 * Turns entry contents into the bytes of an archive, puts them on disk in a folder for one test
 * and one build, runs the program there and reads back what is left. PackArchive gives the
 * well-formed case, while a test can fill ArchiveBytes itself to get a broken one. TreeOf and
 * NamesIn then turn a folder into sorted values that compare with one assertion.
 */
#include "ArchiveCase.h"

#include <filesystem>

namespace fs = std::filesystem;

ArchiveBytes PackArchive(const std::vector<EntryBytes>& entries) {
  ArchiveBytes archive;
  std::vector<IndexRecord> records;
  for (const EntryBytes& entry : entries) {
    records.push_back({entry.name, static_cast<std::uint32_t>(archive.data.size())});
    archive.data += entry.content;
  }
  // The closing record's offset ends the last entry: contents of 3 and 4 bytes give offsets 0, 3
  // and 7.
  records.push_back({"", static_cast<std::uint32_t>(archive.data.size())});
  archive.index = IndexBytes("PACK.DAT", records);
  return archive;
}

ArchiveFolder::ArchiveFolder(const std::string& test, Build build, const ArchiveBytes& archive)
    : build_(build), folder_(test + "-" + BuildName(build)) {
  folder_.Write("A.HED", archive.index);
  folder_.Write(archive.dataFile, archive.data);
}

Outcome ArchiveFolder::Run(const std::vector<std::string>& args, const Limits& limits) const {
  return RunZarv(build_, folder_.Path(), args, limits);
}

std::map<std::string, std::string> TreeOf(const std::string& path) {
  std::map<std::string, std::string> tree;
  // A path that was not created gives an empty map, since iterating over it would throw.
  if (!fs::exists(fs::symlink_status(path))) return tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
    const std::string name = fs::relative(entry.path(), path).string();
    // Links come first because is_regular_file follows them, so a link to a file would pass as the
    // file. Folders get no entry, so an empty one leaves no trace here.
    if (entry.is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      tree[name] = ReadWhole(entry.path().string());
    }
  }
  return tree;
}

std::vector<std::string> NamesIn(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& file : TreeOf(path)) names.push_back(file.first);
  return names;
}
