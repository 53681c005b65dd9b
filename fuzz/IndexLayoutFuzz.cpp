// The format's decoding, from any index bytes: every field read back as the
// bytes hold it, the lengths never wrapping, the first decreasing record
// exactly the first.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "IndexLayout.h"

// A second decoder for the offset, so the checks below do not rest on the one they test.
static std::uint32_t Offset(const std::uint8_t* record) {
  const std::uint8_t* at = record + hed::ENTRY_NAME_FIELD;
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
         std::uint32_t{at[3]} << 24;
}

// A field without a NUL must give its full width; otherwise the length must stop at the first NUL.
static void CheckName(const std::uint8_t* field, std::size_t width) {
  const std::size_t length = hed::NameLength(field, width);
  FUZZ_CHECK(length <= width);
  FUZZ_CHECK(length == width || field[length] == 0);
  FUZZ_CHECK(std::memchr(field, 0, length) == nullptr);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Called for inputs shorter than a header as well, where it must give 0 rather than wrap.
  const std::uint64_t held = hed::RecordsHeld(size);
  if (size < hed::HEADER_SIZE) {
    FUZZ_CHECK(held == 0);
    return 0;
  }
  // The held records fit and one more would not: 37 bytes hold exactly one, 36 none.
  FUZZ_CHECK(hed::HEADER_SIZE + held * hed::RECORD_SIZE <= size);
  FUZZ_CHECK(hed::HEADER_SIZE + (held + 1) * hed::RECORD_SIZE > size);

  const hed::Header header = hed::DecodeHeader(data);
  FUZZ_CHECK(std::memcmp(header.dataName, data, hed::DATA_NAME_FIELD) == 0);
  // The count follows the 15-byte name, low byte first: 02 01 reads as 258.
  FUZZ_CHECK(header.count == (data[15] | data[16] << 8));
  CheckName(header.dataName, hed::DATA_NAME_FIELD);
  FUZZ_CHECK(hed::RecordCount(header.count) == header.count + 1u);
  // The 64-bit product shows whether the 32-bit length wrapped.
  FUZZ_CHECK(hed::IndexLength(header.count) ==
             hed::HEADER_SIZE + std::uint64_t{hed::RECORD_SIZE} * (header.count + 1u));

  // The records the header claims, as far as the bytes hold them.
  const std::uint64_t claimed = hed::RecordCount(header.count);
  // The smaller of the two keeps reads inside the input when the header claims more than is there,
  // and at most 65536 fits the narrower type.
  const std::uint32_t records = static_cast<std::uint32_t>(held < claimed ? held : claimed);
  const std::uint8_t* first = data + hed::HEADER_SIZE;
  for (std::uint32_t k = 0; k < records; ++k) {
    const std::uint8_t* bytes = first + hed::RECORD_SIZE * k;
    const hed::Record record = hed::DecodeRecord(bytes);
    FUZZ_CHECK(std::memcmp(record.name, bytes, hed::ENTRY_NAME_FIELD) == 0);
    FUZZ_CHECK(record.offset == Offset(bytes));
    FUZZ_CHECK(hed::DecodeOffset(bytes) == record.offset);
    CheckName(record.name, hed::ENTRY_NAME_FIELD);
    if (k > 0) {
      const std::uint32_t before = Offset(bytes - hed::RECORD_SIZE);
      // Unsigned arithmetic brings the sum back to the offset even where the offsets fall.
      FUZZ_CHECK(before + hed::EntrySize(before, record.offset) == record.offset);
    }
  }

  // Zero or one record must give NO_RECORD, as there is no pair to compare.
  const std::uint32_t decreasing = hed::FirstDecreasingRecord(first, records);
  std::uint32_t expected = hed::NO_RECORD;
  for (std::uint32_t k = 1; k < records && expected == hed::NO_RECORD; ++k) {
    if (Offset(first + hed::RECORD_SIZE * k) < Offset(first + hed::RECORD_SIZE * (k - 1)))
      expected = k;
  }
  FUZZ_CHECK(decreasing == expected);
  return 0;
}
