#pragma once
// An opened archive as every command sees it: the index's bytes, the data
// file found beside it, and per entry its offset, size, file name and problems.
// Names are decoded from the index's bytes when asked for, so 65,535 entries
// cost a few MiB.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "IndexLayout.h"
#include "NamePool.h"
#include "Platform.h"
#include "Problems.h"

namespace zarv {

constexpr std::uint32_t NO_ENTRY = 0xFFFFFFFFu;

struct Entry {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  bool sizeKnown = false;  // the next record is in the index and not below this one
  ProblemSet problems;
  std::uint32_t repeats = NO_ENTRY;  // for name-repeated: the name id it equals
};

// A problem of the archive as a whole, or of one record's offset.
struct ArchiveProblem {
  ProblemCode code;
  std::uint32_t entry;  // the entry or record concerned, or NO_ENTRY
  std::string message;
};

// The files that extract writes beside the entries; their names are given
// before any entry's.
enum ManifestFile : std::uint32_t { MANIFEST, DATA_BEFORE, DATA_AFTER, INDEX_TRAILER };
constexpr std::uint32_t MANIFEST_FILES = 4;

struct Archive {
  std::string indexPath;  // as given
  std::string indexName;  // its last part
  bool indexOpened = false;
  std::uint64_t indexSize = 0;
  platform::FileId indexId;              // the file the index path reached when opened
  std::vector<std::uint8_t> indexBytes;  // at most the header and every record
  bool headerHeld = false;
  hed::Header header = {};
  std::uint32_t recordsHeld = 0;  // at most count + 1

  std::string dataPath;  // empty while no data file was found
  std::optional<std::uint64_t> dataSize;
  platform::FileId dataId;

  std::vector<Entry> entries;  // one per entry record held
  NamePool names;              // the manifest's files, then one per entry
  std::vector<ArchiveProblem> problems;
};

const std::uint8_t* RecordBytes(const Archive& archive, std::uint32_t record);
// The start offset the record gives.
std::uint32_t RecordOffset(const Archive& archive, std::uint32_t record);
bool ClosingHeld(const Archive& archive);
std::uint32_t ClosingOffset(const Archive& archive);  // only when ClosingHeld
// The entry's name bytes up to the first NUL, decoded.
std::u32string DecodedEntryName(const Archive& archive, std::uint32_t entry);
std::string EntryNameText(const Archive& archive, std::uint32_t entry);
std::string_view EntryFile(const Archive& archive, std::uint32_t entry);
std::string ManifestFileName(const Archive& archive, ManifestFile file);
std::u32string DecodedDataName(const Archive& archive);
bool HasStructuralProblem(const Archive& archive);
// The header's count claims far more records than the file holds, as when a
// data file is given in place of its index: its records would be noise.
bool ClaimsFarMoreRecords(const Archive& archive);

}  // namespace zarv
