#include "ByteRanges.h"

#include <algorithm>

namespace zarv {

ByteRange EntryRange(const Archive& archive, std::uint32_t entry) {
  const Entry& e = archive.entries[entry];
  return {&archive.dataPath, e.offset, e.size};
}

ByteRange BeforeFirstRange(const Archive& archive) {
  const std::uint64_t first =
      archive.entries.empty() ? ClosingOffset(archive) : archive.entries[0].offset;
  return {&archive.dataPath, 0, std::min<std::uint64_t>(first, *archive.dataSize)};
}

ByteRange AfterClosingRange(const Archive& archive) {
  const std::uint64_t closing = ClosingOffset(archive);
  const std::uint64_t size = *archive.dataSize;
  return {&archive.dataPath, closing, size > closing ? size - closing : 0};
}

ByteRange IndexTrailerRange(const Archive& archive) {
  const std::uint64_t length = hed::IndexLength(archive.header.count);
  return {&archive.indexPath, length, archive.indexSize - length};
}

}  // namespace zarv
