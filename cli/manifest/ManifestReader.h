#pragma once
// Reads back the manifest that extract writes (its layout is in Manifest.h),
// entry by entry, so a manifest of 65,535 entries costs little more than the
// index it describes: laid out as extract writes it, each entry's line by a
// fast parser where the build has one (EntryLine.h), else by the general one.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "IndexLayout.h"
#include "NamePool.h"

namespace zarv {

struct ManifestSide {
  std::string file;  // beside the manifest
  std::uint64_t size = 0;
};

struct ManifestEntry {
  std::uint8_t nameField[hed::ENTRY_NAME_FIELD];
  std::uint32_t offset;
  std::uint32_t size;
  bool written;
};

struct ReadManifest {
  // Of the archive it was written for, where the manifest gives them.
  std::optional<std::uint64_t> indexSize;
  std::optional<std::uint64_t> dataSize;
  std::uint8_t dataNameField[hed::DATA_NAME_FIELD] = {};
  std::uint8_t closingNameField[hed::ENTRY_NAME_FIELD] = {};
  std::uint32_t closingOffset = 0;
  std::optional<ManifestSide> dataBefore;
  std::optional<ManifestSide> dataAfter;
  std::optional<ManifestSide> indexTrailer;
  std::vector<ManifestEntry> entries;
  NamePool files;  // one per entry: the file it was written to
  // Why an entry was not written, for each one that was not.
  std::vector<std::pair<std::uint32_t, std::string>> reasons;
};

// False, with *why in plain words, for a file that is no such manifest.
bool ReadManifestFile(const std::string& path, ReadManifest* manifest, std::string* why);

}  // namespace zarv
