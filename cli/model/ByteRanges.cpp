/*
 * Turns record offsets and file lengths into path, start and length, where the path points into
 * the archive, which must therefore outlive the range.
 */
#include "ByteRanges.h"

#include "IndexChecks.h"

namespace zarv {

ByteRange EntryRange(const Archive& archive, std::uint32_t entry) {
  const Entry& e = archive.entries[entry];
  return {&archive.dataPath, e.offset, e.size};
}

ByteRange BeforeFirstRange(const Archive& archive) {
  // Without entries the closing record is the first one, so its offset bounds the leading bytes.
  const std::uint32_t first =
      archive.entries.empty() ? ClosingOffset(archive) : archive.entries[0].offset;
  return {&archive.dataPath, 0, hed::BytesBeforeFirst(first, *archive.dataSize)};
}

ByteRange AfterClosingRange(const Archive& archive) {
  const std::uint32_t closing = ClosingOffset(archive);
  return {&archive.dataPath, closing, hed::BytesAfterClosing(closing, *archive.dataSize)};
}

ByteRange IndexTrailerRange(const Archive& archive) {
  return {&archive.indexPath, hed::IndexLength(archive.header.count),
          hed::TrailerLength(archive.indexSize, archive.header.count)};
}

}  // namespace zarv
