/*
 * Answers questions about an archive from its raw index bytes and header, changing nothing. Entry
 * names and offsets are decoded anew at each call through RecordBytes, which checks no bounds, so
 * callers must know the record is held. File names come from one shared pool instead.
 */
#include "Archive.h"

#include <algorithm>

#include "Cp932.h"

namespace zarv {

const std::uint8_t* RecordBytes(const Archive& archive, std::uint32_t record) {
  return archive.indexBytes.data() + hed::HEADER_SIZE + hed::RECORD_SIZE * record;
}

std::uint32_t RecordOffset(const Archive& archive, std::uint32_t record) {
  return hed::DecodeOffset(RecordBytes(archive, record));
}

bool ClosingHeld(const Archive& archive) {
  return archive.headerHeld && archive.recordsHeld == hed::RecordCount(archive.header.count);
}

// The closing record follows the last entry, so with 2 entries it is record 2; read it only once
// ClosingHeld is true.
std::uint32_t ClosingOffset(const Archive& archive) {
  return RecordOffset(archive, archive.header.count);
}

std::u32string DecodedEntryName(const Archive& archive, std::uint32_t entry) {
  const std::uint8_t* name = RecordBytes(archive, entry);
  return DecodeCp932(name, hed::NameLength(name, hed::ENTRY_NAME_FIELD));
}

std::string EntryNameText(const Archive& archive, std::uint32_t entry) {
  return NameText(DecodedEntryName(archive, entry));
}

std::string_view EntryFile(const Archive& archive, std::uint32_t entry) {
  // The places below MANIFEST_FILES are indexed by ManifestFile, so entries are shifted past them.
  return archive.names.Get(MANIFEST_FILES + entry);
}

std::string ManifestFileName(const Archive& archive, ManifestFile file) {
  return std::string(archive.names.Get(file));
}

std::u32string DecodedDataName(const Archive& archive) {
  const std::uint8_t* name = archive.header.dataName;
  return DecodeCp932(name, hed::NameLength(name, hed::DATA_NAME_FIELD));
}

bool HasStructuralProblem(const Archive& archive) {
  for (const ArchiveProblem& problem : archive.problems) {
    if (IsStructural(problem.code)) return true;
  }
  for (const Entry& entry : archive.entries) {
    if (entry.problems.Has(ProblemCode::BeyondData)) return true;
  }
  return false;
}

bool ClaimsFarMoreRecords(const Archive& archive) {
  const std::uint32_t claimed = hed::RecordCount(archive.header.count);
  const std::uint32_t held = archive.recordsHeld;
  // Testing held first keeps the unsigned subtraction from wrapping. Of 30 claimed, 14 held passes
  // (14 < 15, 16 missing); of 20 claimed, 5 held does not, with 15 missing.
  return archive.headerHeld && held < claimed / 2 && claimed - held >= 16;
}

}  // namespace zarv
