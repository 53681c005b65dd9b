/*
 * Each digest is made on the first request and then handed back from its slot, so later calls read
 * no file. The public methods pick a byte range and the slot for it, and Of does the reading and
 * hashing. The slots share one buffer, one hash and one failure text, so requests must run one at
 * a time.
 */
#include "ArchiveDigests.h"

#include <algorithm>

#include "Messages.h"

namespace zarv {

namespace {

const std::size_t BUFFER = 1u << 20;

}  // namespace

ArchiveDigests::ArchiveDigests(const Archive& archive)
    : archive_(archive), entries_(archive.entries.size()) {}

const platform::Digest& ArchiveDigests::Entry(std::uint32_t entry) {
  return Of(EntryRange(archive_, entry), &entries_[entry]);
}

const platform::Digest& ArchiveDigests::BeforeFirst() {
  return Of(BeforeFirstRange(archive_), &beforeFirst_);
}

const platform::Digest& ArchiveDigests::AfterClosing() {
  return Of(AfterClosingRange(archive_), &afterClosing_);
}

const platform::Digest& ArchiveDigests::IndexTrailer() {
  return Of(IndexTrailerRange(archive_), &indexTrailer_);
}

bool ArchiveDigests::Failed(std::string* why) const {
  *why = why_;
  return !why_.empty();
}

const platform::Digest& ArchiveDigests::Of(const ByteRange& range, Held* held) {
  if (held->made) return held->digest;
  // Set before reading, so a range that failed is not tried again and keeps its zero digest.
  held->made = true;
  platform::OwnedFile owned;
  platform::ErrorCode error = platform::OpenForReading(*range.path, owned.Receive());
  const platform::File file = owned.Get();
  buffer_.resize(BUFFER);
  std::string ending;
  for (std::uint64_t at = range.start, left = range.length;
       left > 0 && error == platform::DONE && ending.empty();) {
    std::size_t done = 0;
    error =
        platform::ReadAt(file, at, buffer_.data(),
                         static_cast<std::size_t>(std::min<std::uint64_t>(left, BUFFER)), &done);
    // A successful read of no bytes is the file's end, and without this the loop would not finish.
    // At 100 with 28 left, the text names byte 128.
    if (error == platform::DONE && done == 0)
      ending = "it ends before byte " + std::to_string(at + left);
    hash_.Add(buffer_.data(), done);
    at += done;
    left -= done;
  }
  owned.Close();
  if (error == platform::DONE && ending.empty()) {
    held->digest = hash_.Finish();
  } else {
    // The hash is shared, so the bytes of a broken read are flushed out before the next range.
    hash_.Finish();
    if (why_.empty()) {
      why_ = "cannot read " + Quoted(*range.path) + ": " +
             (ending.empty() ? platform::DescribeError(error) : ending);
    }
  }
  return held->digest;
}

}  // namespace zarv
