/*
 * Builds the archive in steps that each rest on the one before. The index is read first, its
 * records then give the entries their offsets and sizes, and only then can the data file's length
 * be held against them. Names come last, once the number of entries is settled. A step that finds
 * something wrong adds a problem and the rest goes on with what is held.
 */
#include "OpenArchive.h"

#include <algorithm>

#include "DataFileLookup.h"
#include "EntryNames.h"
#include "IndexChecks.h"
#include "Messages.h"
#include "Paths.h"
#include "ReadIndexFile.h"

namespace zarv {

static std::string RecordName(const Archive& archive, std::uint32_t record) {
  return record == archive.header.count ? "the closing record" : "record " + std::to_string(record);
}

// Every record whose offset is below the one before it; the entry before it
// gets no size.
static void CheckOffsets(Archive* archive) {
  const std::uint32_t held = archive->recordsHeld;
  for (std::uint32_t k = 0; k < held;) {
    // The search restarts at the record just found, which then serves as the base and is not
    // reported twice. Offsets 0, 50, 30, 40, 20 give record 2 first and then, from there, record
    // 4.
    const std::uint32_t found = hed::FirstDecreasingRecord(RecordBytes(*archive, k), held - k);
    if (found == hed::NO_RECORD) break;
    const std::uint32_t record = k + found;
    archive->problems.push_back({ProblemCode::DecreasingOffset, record,
                                 RecordName(*archive, record) + " starts at " +
                                     std::to_string(RecordOffset(*archive, record)) +
                                     ", below record " + std::to_string(record - 1) + " at " +
                                     std::to_string(RecordOffset(*archive, record - 1))});
    // The closing record is no entry, so its problem is kept in the archive's list alone.
    if (record < archive->entries.size()) {
      archive->entries[record].problems.Add(ProblemCode::DecreasingOffset);
    }
    k = record;
  }
  for (std::uint32_t k = 0; k < archive->entries.size(); ++k) {
    Entry& entry = archive->entries[k];
    entry.offset = RecordOffset(*archive, k);
    // The last record held has no next one to end it, and with offsets 50 then 30 the entry at 50
    // has no size either. Equal offsets are fine and make an empty entry.
    if (k + 1 < held && RecordOffset(*archive, k + 1) >= entry.offset) {
      entry.sizeKnown = true;
      entry.size = hed::EntrySize(entry.offset, RecordOffset(*archive, k + 1));
    }
  }
}

// Against the data file's length: entries it cuts, and bytes no entry holds.
static void CheckDataLength(Archive* archive) {
  const std::uint64_t dataSize = *archive->dataSize;
  for (Entry& entry : archive->entries) {
    if (entry.sizeKnown && !hed::DataFileHolds(dataSize, entry.offset, entry.size)) {
      entry.problems.Add(ProblemCode::BeyondData);
    }
  }
  // With a count of zero, record 0 is the closing record, and its offset still bounds the leading
  // bytes.
  if (archive->recordsHeld > 0) {
    const std::uint64_t before = hed::BytesBeforeFirst(RecordOffset(*archive, 0), dataSize);
    if (before > 0) {
      archive->problems.push_back(
          {ProblemCode::BytesBeforeFirst, NO_ENTRY,
           "the data file holds " + Bytes(before) + " before the first entry"});
    }
  }
  const std::uint64_t after =
      ClosingHeld(*archive) ? hed::BytesAfterClosing(ClosingOffset(*archive), dataSize) : 0;
  if (after > 0) {
    archive->problems.push_back({ProblemCode::BytesAfterClosing, NO_ENTRY,
                                 "the data file holds " + Bytes(after) +
                                     " after the closing offset " +
                                     std::to_string(ClosingOffset(*archive))});
  }
}

Archive OpenArchive(const std::string& indexPath, Naming naming) {
  Archive archive;
  archive.indexPath = indexPath;
  archive.indexName = FileNameOf(indexPath);
  ReadIndexFile(&archive);
  if (archive.headerHeld) {
    // The closing record is left out: a count of 3 with all 4 records held gives 3 entries, while
    // 2 records held give 2.
    archive.entries.resize(std::min<std::uint32_t>(archive.recordsHeld, archive.header.count));
    CheckOffsets(&archive);
    const DataLookup data = FindDataFile(FolderOf(indexPath), DecodedDataName(archive));
    if (data.found) {
      archive.dataPath = data.path;
      archive.dataSize = data.size;
      archive.dataId = data.id;
      // Needs dataSize set just above and the sizes from CheckOffsets.
      CheckDataLength(&archive);
    } else {
      archive.problems.push_back({ProblemCode::DataMissing, NO_ENTRY, data.why});
    }
  }
  if (naming == Naming::Named) NameEntries(&archive);
  return archive;
}

}  // namespace zarv
