/*
 * Loads the header and records into memory and settles how many records can be used. After a
 * failed open or read it notes the error and returns with indexOpened and headerHeld false, so
 * callers decode nothing. After a good read it cuts the buffer to whole records and lets
 * NoteLength judge the length. The file's full size stays in indexSize, since the cut buffer no
 * longer shows any trailing bytes.
 */
#include "ReadIndexFile.h"

#include <algorithm>

#include "IndexChecks.h"
#include "Messages.h"
#include "Platform.h"

namespace zarv {

static void NoteUnreadable(Archive* archive, const std::string& what, platform::ErrorCode error) {
  archive->problems.push_back(
      {ProblemCode::IndexUnreadable, NO_ENTRY,
       what + " " + Quoted(archive->indexPath) + ": " + platform::DescribeError(error)});
}

static void NoteLength(Archive* archive) {
  const std::uint64_t size = archive->indexSize;
  // Without a header there is no count to check against, so this must come before the count is
  // used.
  if (!archive->headerHeld) {
    archive->problems.push_back({ProblemCode::ShortIndex, NO_ENTRY,
                                 "the index is " + Bytes(size) + ", shorter than its " +
                                     std::to_string(hed::HEADER_SIZE) + "-byte header"});
    return;
  }
  const std::uint16_t count = archive->header.count;
  if (!hed::HoldsRecords(size, count)) {
    archive->problems.push_back({ProblemCode::ShortIndex, NO_ENTRY,
                                 "the index is " + Bytes(size) + "; its header and " +
                                     std::to_string(hed::RecordCount(count)) + " records need " +
                                     Bytes(hed::IndexLength(count))});
  } else if (hed::TrailerLength(size, count) > 0) {
    archive->problems.push_back({ProblemCode::IndexTrailingBytes, NO_ENTRY,
                                 "the index holds " + Bytes(hed::TrailerLength(size, count)) +
                                     " after its closing record"});
  }
}

void ReadIndexFile(Archive* archive) {
  platform::OwnedFile owned;
  platform::ErrorCode error = platform::OpenForReading(archive->indexPath, owned.Receive());
  if (error != platform::DONE) {
    NoteUnreadable(archive, "cannot open", error);
    return;
  }
  const platform::File file = owned.Get();
  error = platform::SizeOf(file, &archive->indexSize);
  if (error == platform::DONE) error = platform::IdentityOf(file, &archive->indexId);
  std::size_t held = 0;
  if (error == platform::DONE) {
    // The read stops at the length of the largest possible index, so a huge file given by mistake
    // does not fill memory.
    const std::uint64_t wanted =
        std::min<std::uint64_t>(archive->indexSize, hed::IndexLength(hed::MAX_COUNT));
    platform::SizeBuffer(&archive->indexBytes, static_cast<std::size_t>(wanted));
    error =
        platform::ReadAt(file, 0, archive->indexBytes.data(), archive->indexBytes.size(), &held);
  }
  owned.Close();
  if (error != platform::DONE) {
    // Bytes from a failed read are dropped so that nothing takes them for records.
    archive->indexBytes.clear();
    NoteUnreadable(archive, "cannot read", error);
    return;
  }
  archive->indexOpened = true;
  archive->indexSize = std::max<std::uint64_t>(archive->indexSize, held);
  archive->indexBytes.resize(held);

  archive->headerHeld = hed::HoldsHeader(held);
  if (archive->headerHeld) {
    archive->header = hed::DecodeHeader(archive->indexBytes.data());
    const std::uint64_t records = hed::RecordsHeld(held);
    // The smaller of what was read and what the header claims: a count of 3 allows 4 records, even
    // if the file has room for 10.
    archive->recordsHeld = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(records, hed::RecordCount(archive->header.count)));
    // Cuts off a partial last record and any trailing bytes that were read along.
    archive->indexBytes.resize(hed::HEADER_SIZE + hed::RECORD_SIZE * archive->recordsHeld);
  }
  NoteLength(archive);
}

}  // namespace zarv
