#pragma once
// The archive's index file: a 17-byte header (data-file name, entry count) and
// N + 1 records of 20 bytes (entry name, start offset); the last record is the
// closing record, whose offset ends the last entry. Numbers are little-endian.
// Pure decoding from bytes: no system calls, no allocation, no exceptions.
#include <cstddef>
#include <cstdint>

namespace hed {

constexpr std::size_t DATA_NAME_FIELD = 15;
constexpr std::size_t COUNT_FIELD = 2;
constexpr std::size_t HEADER_SIZE = DATA_NAME_FIELD + COUNT_FIELD;
constexpr std::size_t ENTRY_NAME_FIELD = 16;
constexpr std::size_t OFFSET_FIELD = 4;
constexpr std::size_t RECORD_SIZE = ENTRY_NAME_FIELD + OFFSET_FIELD;
constexpr std::uint16_t MAX_COUNT = 0xFFFF;

struct Header {
  std::uint8_t dataName[DATA_NAME_FIELD];  // ends at its first NUL or fills the field
  std::uint16_t count;
};

struct Record {
  std::uint8_t name[ENTRY_NAME_FIELD];  // ends at its first NUL or fills the field
  std::uint32_t offset;
};

// bytes: HEADER_SIZE bytes.
Header DecodeHeader(const std::uint8_t* bytes);
// bytes: RECORD_SIZE bytes.
Record DecodeRecord(const std::uint8_t* bytes);
std::uint32_t DecodeOffset(const std::uint8_t* record);

// Entries plus the closing record.
constexpr std::uint32_t RecordCount(std::uint16_t count) { return count + 1u; }
constexpr std::uint32_t RecordsLength(std::uint16_t count) {
  return static_cast<std::uint32_t>(RECORD_SIZE) * RecordCount(count);
}
// Header and every record; anything after it belongs to no field.
constexpr std::uint32_t IndexLength(std::uint16_t count) {
  return static_cast<std::uint32_t>(HEADER_SIZE) + RecordsLength(count);
}
// Whole records that an index file of indexLength bytes holds after its header.
std::uint64_t RecordsHeld(std::uint64_t indexLength);

// An entry ends where the next record starts, modulo 2^32 as the offsets are.
constexpr std::uint32_t EntrySize(std::uint32_t offset, std::uint32_t nextOffset) {
  return nextOffset - offset;
}

// The name's bytes before its first NUL, at most the field's width.
std::size_t NameLength(const std::uint8_t* field, std::size_t width);

}  // namespace hed
