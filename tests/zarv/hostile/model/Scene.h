#pragma once
// One generated case as it lies on disk before zarv runs: every file and
// folder below the case's folder, by its path from there ("arc/A.HED",
// "out/TITLE.BMP"), and how zarv is called.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace model {

// A file's bytes: pieces at their offsets, NUL bytes elsewhere up to size, so
// a data file of 2^31 bytes and more is written sparse.
struct Content {
  std::uint64_t size = 0;
  std::vector<std::pair<std::uint64_t, std::string>> pieces;

  static Content Of(const std::string& bytes);
  std::string Read(std::uint64_t offset, std::uint64_t count) const;
};

struct Node {
  bool folder = false;
  bool readOnly = false;  // a file without write permission
  Content content;        // a file's
};

enum class Existing { Replace, Skip, Stop };

struct ExtractCall {
  std::string output = "out";  // from the case's folder
  // Run in the archive's folder without -o, so the output is that folder.
  bool fromArchiveFolder = false;
  Existing existing = Existing::Replace;
  std::vector<std::string> patterns;  // UTF-8
  bool strict = false;
  bool manifest = true;
};

struct Scene {
  std::string archiveFolder = "arc";
  std::string indexName = "A.HED";  // in the archive's folder
  std::map<std::string, Node> nodes;
  ExtractCall extract;

  const Node* Find(const std::string& path) const;
  // The names directly in folder, in byte order.
  std::vector<std::string> NamesIn(const std::string& folder) const;
};

std::string JoinedPath(const std::string& folder, const std::string& name);
// Whether path is folder or lies below it.
bool IsBelow(const std::string& path, const std::string& folder);

}  // namespace model
