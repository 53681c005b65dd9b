// The format core from any index bytes and data-file length: every field read
// back as the bytes hold it, the lengths never wrapping, the first decreasing
// record exactly the first, and each fact of the checks as its definition.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "IndexChecks.h"
#include "IndexLayout.h"

// Decodes the offset apart from the format code, so that a mistake in DecodeOffset is not compared
// with itself.
static std::uint32_t Offset(const std::uint8_t* record) {
  const std::uint8_t* at = record + hed::ENTRY_NAME_FIELD;
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
         std::uint32_t{at[3]} << 24;
}

// Together these pin the length to the first NUL: it stays in the field, stops at a NUL or the
// field's end, and has no NUL before it.
static void CheckName(const std::uint8_t* field, std::size_t width) {
  const std::size_t length = hed::NameLength(field, width);
  FUZZ_CHECK(length <= width);
  FUZZ_CHECK(length == width || field[length] == 0);
  FUZZ_CHECK(std::memchr(field, 0, length) == nullptr);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t inputSize) {
  const fuzz::ArchiveBytes archive = fuzz::SplitArchiveBytes(input, inputSize, UINT64_MAX >> 1);
  // Points into archive.index, so it holds only while archive lives unchanged.
  const auto* data = reinterpret_cast<const std::uint8_t*>(archive.index.data());
  const std::size_t size = archive.index.size();
  const std::uint64_t dataLength = archive.dataLength;

  // Asked before the header test, so that lengths below 17 are tried too.
  const std::uint64_t held = hed::RecordsHeld(size);
  FUZZ_CHECK(hed::HoldsHeader(size) == (size >= hed::HEADER_SIZE));
  if (!hed::HoldsHeader(size)) {
    FUZZ_CHECK(held == 0);
    return 0;
  }
  // These two bound held from both sides: for 62 bytes it must be 2, as 57 fits and 77 does not.
  FUZZ_CHECK(hed::HEADER_SIZE + held * hed::RECORD_SIZE <= size);
  FUZZ_CHECK(hed::HEADER_SIZE + (held + 1) * hed::RECORD_SIZE > size);

  const hed::Header header = hed::DecodeHeader(data);
  FUZZ_CHECK(std::memcmp(header.dataName, data, hed::DATA_NAME_FIELD) == 0);
  FUZZ_CHECK(header.count == (data[15] | data[16] << 8));
  CheckName(header.dataName, hed::DATA_NAME_FIELD);
  const std::uint64_t claimed = hed::RecordCount(header.count);
  FUZZ_CHECK(claimed == header.count + 1u);
  // Computed in 64 bits, to show a wrap in the 32-bit IndexLength. The largest count, 65535, gives
  // 17 + 20 * 65536 = 1310737.
  const std::uint64_t length = hed::HEADER_SIZE + std::uint64_t{hed::RECORD_SIZE} * claimed;
  FUZZ_CHECK(hed::IndexLength(header.count) == length);
  // One side compares lengths, the other counts whole records by division; they must agree.
  FUZZ_CHECK(hed::HoldsRecords(size, header.count) == (held >= claimed));
  FUZZ_CHECK(hed::TrailerLength(size, header.count) == (size >= length ? size - length : 0));

  // The records the header claims, as far as the bytes hold them.
  const std::uint32_t records = static_cast<std::uint32_t>(held < claimed ? held : claimed);
  // With no whole record held, nothing is read through this pointer.
  const std::uint8_t* first = data + hed::HEADER_SIZE;
  for (std::uint32_t k = 0; k < records; ++k) {
    const std::uint8_t* bytes = first + hed::RECORD_SIZE * k;
    const hed::Record record = hed::DecodeRecord(bytes);
    FUZZ_CHECK(std::memcmp(record.name, bytes, hed::ENTRY_NAME_FIELD) == 0);
    FUZZ_CHECK(record.offset == Offset(bytes));
    FUZZ_CHECK(hed::DecodeOffset(bytes) == record.offset);
    CheckName(record.name, hed::ENTRY_NAME_FIELD);
    if (k == 0) {
      const std::uint64_t before = hed::BytesBeforeFirst(record.offset, dataLength);
      FUZZ_CHECK(before == (record.offset < dataLength ? record.offset : dataLength));
    } else {
      // The record before starts the entry that this one ends, so the first record has no such
      // check.
      const std::uint32_t start = Offset(bytes - hed::RECORD_SIZE);
      const std::uint32_t entrySize = hed::EntrySize(start, record.offset);
      // Holds for falling offsets too: from 100 to 40 the size is 4294967236, and the 32-bit sum
      // wraps back to 40.
      FUZZ_CHECK(start + entrySize == record.offset);
      FUZZ_CHECK(hed::DataFileHolds(dataLength, start, entrySize) ==
                 (std::uint64_t{start} + entrySize <= dataLength));
    }
    // Reached only when the bytes hold every claimed record, as k is then the closing one.
    if (k + 1 == claimed) {
      const std::uint64_t after = hed::BytesAfterClosing(record.offset, dataLength);
      // The bytes after the closing offset and those before it make up the whole file: 40 + 60 for
      // offset 60 and length 100.
      FUZZ_CHECK(after + (dataLength > record.offset ? record.offset : dataLength) == dataLength);
    }
  }

  const std::uint32_t decreasing = hed::FirstDecreasingRecord(first, records);
  std::uint32_t expected = hed::NO_RECORD;
  // The loop ends at the first decrease, since expected is then no longer NO_RECORD.
  for (std::uint32_t k = 1; k < records && expected == hed::NO_RECORD; ++k) {
    if (Offset(first + hed::RECORD_SIZE * k) < Offset(first + hed::RECORD_SIZE * (k - 1)))
      expected = k;
  }
  FUZZ_CHECK(decreasing == expected);
  return 0;
}
