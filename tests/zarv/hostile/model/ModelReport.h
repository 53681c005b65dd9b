#pragma once
// What `zarv test` and `zarv list` must find in a scene: every entry with its
// offset, size, names and problem codes, every problem in order of severity,
// and the exit status.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scene.h"

namespace model {

enum class System { Linux, Windows };

struct EntryRow {
  std::string field;  // the record's 16 name bytes
  std::u32string name;
  std::u32string file;
  std::uint32_t offset = 0;
  std::optional<std::uint32_t> size;
  std::vector<std::string> problems;
};

struct ProblemRow {
  std::string code;
  std::optional<std::uint32_t> entry;
};

struct Report {
  bool indexOpened = false;
  std::uint64_t indexSize = 0;
  bool headerHeld = false;
  std::string dataField;  // 15 bytes
  std::uint16_t count = 0;
  std::uint32_t recordsHeld = 0;
  std::optional<std::uint32_t> closing;  // the closing record's offset, when held
  std::string closingField;
  std::optional<std::string> dataPath;  // from the archive's folder, when found
  std::optional<std::uint64_t> dataSize;
  std::vector<EntryRow> entries;
  std::vector<ProblemRow> problems;
  int status = 0;

  bool Structural() const { return status == 2; }
};

Report PredictReport(const Scene& scene, System system);

// The manifest's own names, given before any entry's.
std::vector<std::string> ManifestNames(const std::string& indexName);

}  // namespace model
