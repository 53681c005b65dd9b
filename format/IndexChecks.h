#pragma once
// What an index's bytes and its data file's length say about an archive, as
// facts: each program decides what to make of them (the dialog program refuses
// the archive, zarv reports and keeps what it can). No I/O, no messages.
#include <cstdint>

#include "IndexLayout.h"

namespace hed {

// Whether an index file of indexLength bytes holds its whole header.
constexpr bool HoldsHeader(std::uint64_t indexLength) { return indexLength >= HEADER_SIZE; }

// Whether it holds its header and all count + 1 records; an index that does
// not is too short for its records.
constexpr bool HoldsRecords(std::uint64_t indexLength, std::uint16_t count) {
  return indexLength >= IndexLength(count);
}

// The index's bytes after its closing record, which belong to no field.
constexpr std::uint64_t TrailerLength(std::uint64_t indexLength, std::uint16_t count) {
  return HoldsRecords(indexLength, count) ? indexLength - IndexLength(count) : 0;
}

constexpr std::uint32_t NO_RECORD = 0xFFFFFFFFu;
// records: recordCount records back to back. The first record whose offset is
// below the one before it (the size before it would wrap), or NO_RECORD.
std::uint32_t FirstDecreasingRecord(const std::uint8_t* records, std::uint32_t recordCount);

// Whether a data file of dataLength bytes holds all of an entry.
constexpr bool DataFileHolds(std::uint64_t dataLength, std::uint32_t offset, std::uint32_t size) {
  return std::uint64_t{offset} + size <= dataLength;
}

// The data file's bytes before the first entry's offset, which no entry holds.
constexpr std::uint64_t BytesBeforeFirst(std::uint32_t firstOffset, std::uint64_t dataLength) {
  return firstOffset < dataLength ? firstOffset : dataLength;
}

// The data file's bytes from the closing offset on, which no entry holds.
constexpr std::uint64_t BytesAfterClosing(std::uint32_t closingOffset, std::uint64_t dataLength) {
  return dataLength > closingOffset ? dataLength - closingOffset : 0;
}

}  // namespace hed
