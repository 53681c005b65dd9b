/*
 * Hashes an archive's data file and then the tail of its index, filling one digest per byte range.
 * DigestArchive opens the data file and DigestData walks it front to back: the bytes before the
 * first entry, the entries in order, the bytes after the closing offset. One ForwardReader carries
 * the position across these ranges, so they must be asked for in file order and without gaps. A
 * failure on the data file ends the work before the index is opened.
 */
#include "ArchiveDigests.h"

#include <algorithm>

#include "Messages.h"

namespace {

// The file read forward through one buffer; each range is hashed as it goes by.
class ForwardReader {
 public:
  ForwardReader(platform::File file, std::uint64_t at) : file_(file), at_(at), buffer_(1u << 20) {}

  // The next count bytes, hashed; false on a failed read or an early end.
  bool Digest(std::uint64_t count, platform::Sha256* hash, platform::Digest* digest) {
    while (count > 0) {
      // Refilled only when used up, so one read can serve many small entries; a count of 0 reads
      // nothing.
      if (begin_ == end_ && !Refill()) return false;
      const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, end_ - begin_));
      hash->Add(buffer_.data() + begin_, piece);
      begin_ += piece;
      count -= piece;
    }
    *digest = hash->Finish();
    return true;
  }
  platform::ErrorCode Error() const { return error_; }

 private:
  bool Refill() {
    std::size_t done = 0;
    error_ = platform::ReadAt(file_, at_, buffer_.data(), buffer_.size(), &done);
    at_ += done;
    begin_ = 0;
    end_ = done;
    // No bytes without an error means the file ended; error_ then stays DONE, which Unreadable
    // words as an early end.
    return error_ == platform::DONE && done > 0;
  }

  platform::File file_;
  std::uint64_t at_;
  std::vector<unsigned char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  platform::ErrorCode error_ = platform::DONE;
};

bool Unreadable(const std::string& path, platform::ErrorCode error, std::string* why) {
  *why = "cannot read " + Quoted(path) + ": " +
         (error != platform::DONE ? platform::DescribeError(error) : std::string("it ended early"));
  return false;
}

bool DigestData(const Archive& archive, platform::File data, ArchiveDigests* digests, std::string* why) {
  const std::uint64_t size = *archive.dataSize;
  const std::uint64_t closing = ClosingOffset(archive);
  // Without entries, everything up to the closing offset counts as before. With a first offset of
  // 16, a closing offset of 90 and a size of 100, the ranges take 16, 74 and 10 bytes.
  const std::uint64_t first = archive.entries.empty() ? closing : archive.entries[0].offset;
  platform::Sha256 hash;
  ForwardReader reader(data, 0);
  bool read = reader.Digest(std::min(first, size), &hash, &digests->before);
  digests->entries.resize(archive.entries.size());
  for (std::size_t k = 0; read && k < archive.entries.size(); ++k) {
    read = reader.Digest(archive.entries[k].size, &hash, &digests->entries[k]);
  }
  if (read) read = reader.Digest(size > closing ? size - closing : 0, &hash, &digests->after);
  return read || Unreadable(archive.dataPath, reader.Error(), why);
}

bool DigestTrailer(const Archive& archive, ArchiveDigests* digests, std::string* why) {
  platform::File index;
  platform::ErrorCode error = platform::OpenForReading(archive.indexPath, &index);
  if (error != platform::DONE) return Unreadable(archive.indexPath, error, why);
  const std::uint64_t length = hed::IndexLength(archive.header.count);
  platform::Sha256 hash;
  ForwardReader reader(index, length);
  // indexSize must be at least length, or the unsigned difference would wrap.
  const bool read = reader.Digest(archive.indexSize - length, &hash, &digests->trailer);
  platform::Close(&index);
  return read || Unreadable(archive.indexPath, reader.Error(), why);
}

}  // namespace

bool DigestArchive(const Archive& archive, ArchiveDigests* digests, std::string* why) {
  platform::File data;
  const platform::ErrorCode error = platform::OpenForReading(archive.dataPath, &data);
  if (error != platform::DONE) return Unreadable(archive.dataPath, error, why);
  const bool read = DigestData(archive, data, digests, why);
  platform::Close(&data);
  return read && DigestTrailer(archive, digests, why);
}
