#pragma once
// What pack writes: every entry's name field and the file its bytes come
// from, the raw fields and side files a manifest keeps, and the index made
// of them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "IndexLayout.h"
#include "NamePool.h"

namespace zarv {

using NameField = std::array<std::uint8_t, hed::ENTRY_NAME_FIELD>;
using DataNameField = std::array<std::uint8_t, hed::DATA_NAME_FIELD>;

struct PackedEntry {
  NameField nameField;
  std::uint32_t file;  // its name in PackPlan::files, in PackPlan::folder
  std::uint64_t size;
};

// A file copied whole: a side file beside the manifest.
struct PackedPiece {
  std::string path;
  std::uint64_t size;
};

struct PackPlan {
  std::string folder;
  bool followLinks = false;  // a source that is a link is read through it
  NamePool files;
  std::vector<PackedEntry> entries;
  NameField closingNameField = {};
  // Where the first entry starts: past the bytes before it, or where a
  // manifest of an archive without entries put its closing offset.
  std::uint64_t firstOffset = 0;
  std::optional<PackedPiece> dataBefore;
  std::optional<PackedPiece> dataAfter;
  std::optional<PackedPiece> indexTrailer;
  std::optional<DataNameField> dataNameField;  // from the manifest
  std::string dataName;                        // the manifest's data file, decoded
  std::vector<std::string> leftOut;            // files of the folder no entry takes
};

std::uint64_t DataLength(const PackPlan& plan);
// The entries' bytes and the side files: what progress counts.
std::uint64_t BytesToCopy(const PackPlan& plan);
// The header and every record, the closing record last.
std::vector<std::uint8_t> IndexOf(const PackPlan& plan, const DataNameField& dataNameField);
std::uint64_t IndexLengthOf(const PackPlan& plan);

}  // namespace zarv
