#pragma once
// An archive built in code, written into a folder of the test's own for each
// build, and what a folder holds afterwards.
#include <map>
#include <string>
#include <vector>

#include "ByteString.h"
#include "TestFolder.h"
#include "ZarvProcess.h"

struct EntryBytes {
  std::string name;  // raw name field bytes
  std::string content;
};

struct ArchiveBytes {
  std::string index;
  std::string data;
  std::string dataFile = "PACK.DAT";  // the data file's name beside the index
};

// PACK.DAT holding the entries one after another, and its index.
ArchiveBytes PackArchive(const std::vector<EntryBytes>& entries);

// A.HED and its data file in a folder named for the test and the build.
class ArchiveFolder {
 public:
  ArchiveFolder(const std::string& test, Build build, const ArchiveBytes& archive);
  Outcome Run(const std::vector<std::string>& args, const Limits& limits = {}) const;
  const TestFolder& Folder() const { return folder_; }
  std::string operator/(const std::string& name) const { return folder_ / name; }

 private:
  Build build_;
  TestFolder folder_;
};

// Every file below path by its relative name, with its bytes; a link as
// "-> target".
std::map<std::string, std::string> TreeOf(const std::string& path);
// Only the names.
std::vector<std::string> NamesIn(const std::string& path);
