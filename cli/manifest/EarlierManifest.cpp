/*
 * Decides whether a manifest already at the target path describes the archive at hand, and merges
 * its marks into those of the new run. ReadEarlierManifest parses the file and compares it field
 * by field with the archive; only a full match gives marks, one per entry. MergedMarks then
 * combines them with the fates of this run, and with no match returns those fates unchanged.
 */
#include "EarlierManifest.h"

#include <cstring>

#include "ManifestReader.h"
#include "Platform.h"

namespace zarv {

namespace {

// Matches when both have the side file with equal sizes, or neither has it. Only sizes are
// compared, not contents.
bool SameSide(const std::optional<ManifestSide>& side, const std::vector<SideFile>& sides,
              ManifestFile file) {
  for (const SideFile& own : sides) {
    if (own.file == file) return side && side->size == own.size;
  }
  return !side;
}

// Every field of the index the manifest holds, and the data file's length.
bool Describes(const ReadManifest& manifest, const Archive& archive) {
  const std::uint32_t count = archive.header.count;
  // Its name is the index's already, in whatever case the system found it.
  if (manifest.indexSize != archive.indexSize || manifest.dataSize != archive.dataSize ||
      manifest.entries.size() != count ||
      std::memcmp(manifest.dataNameField, archive.header.dataName, hed::DATA_NAME_FIELD) != 0 ||
      std::memcmp(manifest.closingNameField, RecordBytes(archive, count), hed::ENTRY_NAME_FIELD) !=
          0 ||
      manifest.closingOffset != ClosingOffset(archive)) {
    return false;
  }
  const std::vector<SideFile> sides = SideFilesOf(archive);
  if (!SameSide(manifest.dataBefore, sides, DATA_BEFORE) ||
      !SameSide(manifest.dataAfter, sides, DATA_AFTER) ||
      !SameSide(manifest.indexTrailer, sides, INDEX_TRAILER)) {
    return false;
  }
  // The entry counts were found equal above, so manifest.entries[k] exists for each k.
  for (std::uint32_t k = 0; k < count; ++k) {
    const ManifestEntry& entry = manifest.entries[k];
    if (std::memcmp(entry.nameField, RecordBytes(archive, k), hed::ENTRY_NAME_FIELD) != 0 ||
        entry.offset != archive.entries[k].offset || entry.size != archive.entries[k].size ||
        manifest.files.Get(k) != EntryFile(archive, k)) {
      return false;
    }
  }
  return true;
}

}  // namespace

EarlierManifest ReadEarlierManifest(const Archive& archive, const std::string& path) {
  EarlierManifest earlier;
  const platform::PathKind kind = platform::KindOf(path);
  if (kind == platform::PathKind::Missing) return earlier;
  // Set before any further check, so every early return from here on reports an existing file that
  // is not to be merged.
  earlier.kind = EarlierManifest::Other;
  // A link there is replaced, never read through.
  if (kind != platform::PathKind::File) return earlier;
  ReadManifest manifest;
  std::string why;
  // The text in why is dropped: an unreadable manifest is treated like one of another archive.
  if (!ReadManifestFile(path, &manifest, &why) || !Describes(manifest, archive)) return earlier;
  earlier.kind = EarlierManifest::SameArchive;
  // The reasons list only exceptions, as pairs of entry number and text, so every entry starts as
  // Written. A reason other than KEPT_REASON counts as NotSelected.
  earlier.marks.assign(manifest.entries.size(), EntryFate::Written);
  for (const auto& reason : manifest.reasons) {
    earlier.marks[reason.first] =
        reason.second == KEPT_REASON ? EntryFate::KeptExisting : EntryFate::NotSelected;
  }
  return earlier;
}

std::vector<EntryFate> MergedMarks(const std::vector<EntryFate>& fates,
                                   const EarlierManifest& earlier) {
  if (earlier.kind != EarlierManifest::SameArchive) return fates;
  std::vector<EntryFate> marks = fates;
  for (std::size_t k = 0; k < marks.size(); ++k) {
    // With fates Written, KeptExisting, NotSelected and earlier marks NotSelected, NotSelected,
    // Written, all three end as Written. An entry skipped in both runs stays NotSelected.
    if (fates[k] == EntryFate::KeptExisting) marks[k] = EntryFate::Written;
    if (fates[k] == EntryFate::NotSelected) marks[k] = earlier.marks[k];
  }
  return marks;
}

}  // namespace zarv
