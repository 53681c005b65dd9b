// zarv's opened archive from any index bytes and data-file length: every
// record's offset and size as the bytes give them, each problem where the
// checks put it, file names plain and apart ignoring case, and the manifest
// of an archive without errors read back as it was written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Archive.h"
#include "CaseFold.h"
#include "FuzzSupport.h"
#include "Manifest.h"
#include "ManifestReader.h"
#include "OpenArchive.h"
#include "SafeName.h"
#include "Utf8.h"
#include "WindowsNames.h"

namespace {

// Works out from the index length and the header's count what OpenArchive should have found, then
// compares record by record. An index shorter than a header must give no entries, and nothing past
// that point may read the header.
void CheckOffsets(const zarv::Archive& archive, std::size_t indexLength) {
  FUZZ_CHECK(archive.indexOpened && archive.indexSize == indexLength);
  FUZZ_CHECK(archive.headerHeld == (indexLength >= hed::HEADER_SIZE));
  if (!archive.headerHeld) {
    FUZZ_CHECK(archive.entries.empty());
    return;
  }
  const std::uint64_t claimed = hed::RecordCount(archive.header.count);
  const std::uint64_t held = hed::RecordsHeld(indexLength);
  FUZZ_CHECK(archive.recordsHeld == (held < claimed ? held : claimed));
  // The record at index header.count is the closing one, which CheckManifest reads. It is no
  // entry, so entries stop at header.count even when one more record is held.
  FUZZ_CHECK(archive.entries.size() ==
             std::min<std::uint64_t>(archive.recordsHeld, archive.header.count));
  // Only the header and the held records are kept, so bytes after them do not count here. The
  // product is taken in 64 bits so that it cannot wrap.
  FUZZ_CHECK(archive.indexBytes.size() ==
             hed::HEADER_SIZE + hed::RECORD_SIZE * std::uint64_t{archive.recordsHeld});
  bool decreasing = false;
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    const zarv::Entry& entry = archive.entries[k];
    FUZZ_CHECK(entry.offset == zarv::RecordOffset(archive, k));
    // An entry's size is the distance to the next record's offset. Offsets 100, 250, 250, 90 give
    // sizes 150 and 0; the third is unknown because the offset falls, and the fourth because no
    // record follows it.
    const bool nextHeld = k + 1 < archive.recordsHeld;
    const std::uint32_t next = nextHeld ? zarv::RecordOffset(archive, k + 1) : 0;
    FUZZ_CHECK(entry.sizeKnown == (nextHeld && next >= entry.offset));
    // Added in 64 bits, so a wrong size cannot wrap round to the right offset.
    if (entry.sizeKnown) FUZZ_CHECK(std::uint64_t{entry.offset} + entry.size == next);
    if (nextHeld && next < entry.offset) decreasing = true;
    if (!archive.dataSize) {
      FUZZ_CHECK(!entry.problems.Has(zarv::ProblemCode::BeyondData));
    } else {
      // An entry may end exactly at the end of the data: offset 100 and size 50 fit a length of
      // 150, but not 149. An entry of unknown size is never marked.
      FUZZ_CHECK(entry.problems.Has(zarv::ProblemCode::BeyondData) ==
                 (entry.sizeKnown && std::uint64_t{entry.offset} + entry.size > *archive.dataSize));
    }
  }
  bool noted = false;
  for (const zarv::ArchiveProblem& problem : archive.problems) {
    noted = noted || problem.code == zarv::ProblemCode::DecreasingOffset;
    // The upper bound is inclusive because header.count is the closing record's index.
    FUZZ_CHECK(problem.entry == zarv::NO_ENTRY || problem.entry <= archive.header.count);
  }
  // The entries' next records are every record held after the first.
  FUZZ_CHECK(noted == decreasing);
}

// Ids below MANIFEST_FILES name the manifest's own files, and the entries follow in order. All of
// them go into one folded set, so an entry may clash neither with another entry nor with one of
// those files.
void CheckNames(const zarv::Archive& archive) {
  FUZZ_CHECK(archive.names.Size() == zarv::MANIFEST_FILES + archive.entries.size());
  std::unordered_set<std::u32string> folded;
  for (std::uint32_t id = 0; id < archive.names.Size(); ++id) {
    const std::u32string name = zarv::DecodeUtf8(archive.names.Get(id));
    FUZZ_CHECK(folded.insert(zarv::FoldCase(name)).second);
    // The manifest's own files are checked for uniqueness only. Skipping them here also keeps the
    // subtraction below from going under zero.
    if (id < zarv::MANIFEST_FILES) continue;
    FUZZ_CHECK(!hed::IsDeviceName(name));
    FUZZ_CHECK(name.find_first_of(U"/\\:<>\"|?*") == std::u32string::npos);
    FUZZ_CHECK(!name.empty() && name.back() != U'.' && name.back() != U' ');
    const zarv::Entry& entry = archive.entries[id - zarv::MANIFEST_FILES];
    FUZZ_CHECK(entry.problems.Has(zarv::ProblemCode::NameRepeated) ==
               (entry.repeats != zarv::NO_ENTRY));
  }
}

// What the manifest read back must give, entry by entry.
void CheckManifest(const zarv::Archive& archive, const std::string& folder) {
  // The offsets choose the fates, so the same input always gives the same mix: offset 9 is
  // Written, 10 is NotSelected and 11 is KeptExisting.
  std::vector<zarv::EntryFate> fates;
  for (const zarv::Entry& entry : archive.entries) {
    fates.push_back(entry.offset % 3 == 0   ? zarv::EntryFate::Written
                    : entry.offset % 3 == 1 ? zarv::EntryFate::NotSelected
                                            : zarv::EntryFate::KeptExisting);
  }
  std::string text;
  zarv::WriteManifest(archive, fates, [&text](std::string_view piece) { text += piece; });
  // ManifestLength has to foretell the exact byte count that WriteManifest hands out in pieces.
  FUZZ_CHECK(zarv::ManifestLength(archive, fates) == text.size());
  const std::string path = folder + "/manifest.json";
  fuzz::WriteWholeFile(path, text.data(), text.size());

  zarv::ReadManifest read;
  std::string why;
  if (!zarv::ReadManifestFile(path, &read, &why)) fuzz::Fail(__FILE__, __LINE__, why);
  FUZZ_CHECK(read.indexSize == archive.indexSize && read.dataSize == archive.dataSize);
  FUZZ_CHECK(std::equal(read.dataNameField, read.dataNameField + hed::DATA_NAME_FIELD,
                        archive.header.dataName));
  // Reading the record at header.count needs the closing record to be held, which the caller
  // checks before coming here.
  const std::uint8_t* closing = zarv::RecordBytes(archive, archive.header.count);
  FUZZ_CHECK(
      std::equal(read.closingNameField, read.closingNameField + hed::ENTRY_NAME_FIELD, closing));
  FUZZ_CHECK(read.closingOffset == zarv::ClosingOffset(archive));
  FUZZ_CHECK(read.entries.size() == archive.entries.size());
  FUZZ_CHECK(read.files.Size() == archive.entries.size());
  // Counts through read.reasons, which holds a pair only for entries not written, in entry order.
  // With the fates Written, NotSelected, KeptExisting, reasons[0] belongs to entry 1 and
  // reasons[1] to entry 2.
  std::size_t reasons = 0;
  for (std::uint32_t k = 0; k < read.entries.size(); ++k) {
    const zarv::ManifestEntry& entry = read.entries[k];
    FUZZ_CHECK(std::equal(entry.nameField, entry.nameField + hed::ENTRY_NAME_FIELD,
                          zarv::RecordBytes(archive, k)));
    FUZZ_CHECK(entry.offset == archive.entries[k].offset);
    FUZZ_CHECK(entry.size == archive.entries[k].size);
    FUZZ_CHECK(entry.written == (fates[k] == zarv::EntryFate::Written));
    FUZZ_CHECK(read.files.Get(k) == zarv::EntryFile(archive, k));
    if (!entry.written) {
      FUZZ_CHECK(reasons < read.reasons.size() && read.reasons[reasons].first == k);
      FUZZ_CHECK(read.reasons[reasons].second == (fates[k] == zarv::EntryFate::NotSelected
                                                      ? zarv::NOT_SELECTED_REASON
                                                      : zarv::KEPT_REASON));
      ++reasons;
    }
  }
  // A reason left over would belong to no unwritten entry.
  FUZZ_CHECK(reasons == read.reasons.size());
  const std::vector<zarv::SideFile> sides = zarv::SideFilesOf(archive);
  // Gives the name and size a side file should have, or nothing when the archive has no such file;
  // the manifest must then leave it out too.
  const auto sideOf = [&](zarv::ManifestFile file) -> std::optional<zarv::ManifestSide> {
    for (const zarv::SideFile& side : sides) {
      if (side.file == file) return zarv::ManifestSide{ManifestFileName(archive, file), side.size};
    }
    return std::nullopt;
  };
  for (const auto& [file, side] : {std::make_pair(zarv::DATA_BEFORE, &read.dataBefore),
                                   std::make_pair(zarv::DATA_AFTER, &read.dataAfter),
                                   std::make_pair(zarv::INDEX_TRAILER, &read.indexTrailer)}) {
    const std::optional<zarv::ManifestSide> expected = sideOf(file);
    FUZZ_CHECK(side->has_value() == expected.has_value());
    // Both sides are known to agree on having a value by now, so testing one is enough before
    // reading through the other.
    if (expected) FUZZ_CHECK((*side)->file == expected->file && (*side)->size == expected->size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = fuzz::ScratchFolder();
  // The folder outlives a single input, so files of the previous one must go before this archive
  // is written.
  fuzz::EmptyFolder(folder);
  // Sparse beyond the first bytes, so any length up to 2^40 costs nothing.
  const fuzz::ArchiveBytes bytes = fuzz::SplitArchiveBytes(data, size, std::uint64_t{1} << 40);
  const std::string indexPath = fuzz::WriteArchive(folder, bytes, 4096);

  // Counted before and after opening, so a descriptor that OpenArchive leaves open stops the run.
  const int descriptors = fuzz::OpenDescriptors();
  const zarv::Archive archive = zarv::OpenArchive(indexPath);
  FUZZ_CHECK(fuzz::OpenDescriptors() == descriptors);
  CheckOffsets(archive, bytes.index.size());
  // The index may name itself as its data file, in any case.
  const bool itself = archive.dataPath == indexPath;
  // WriteArchive does not write a data file for every header, so the length is compared only when
  // the archive has one.
  if (archive.dataSize)
    FUZZ_CHECK(*archive.dataSize == (itself ? bytes.index.size() : bytes.dataLength));
  CheckNames(archive);
  // CheckManifest relies on the closing record, and its round trip is expected only of an archive
  // with a data file and no structural problem.
  if (archive.dataSize && zarv::ClosingHeld(archive) && !zarv::HasStructuralProblem(archive)) {
    CheckManifest(archive, folder);
  }
  return 0;
}
