/*
 * Decodes the index's header and records byte by byte, so neither alignment nor the machine's byte
 * order matters. Callers make sure that the bytes are there; only RecordsHeld works from a length.
 */
#include "IndexLayout.h"

namespace hed {

static std::uint16_t LittleEndian16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

static std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

Header DecodeHeader(const std::uint8_t* bytes) {
  Header header = {};
  for (std::size_t i = 0; i < DATA_NAME_FIELD; ++i) header.dataName[i] = bytes[i];
  header.count = LittleEndian16(bytes + DATA_NAME_FIELD);
  return header;
}

Record DecodeRecord(const std::uint8_t* bytes) {
  Record record = {};
  for (std::size_t i = 0; i < ENTRY_NAME_FIELD; ++i) record.name[i] = bytes[i];
  record.offset = DecodeOffset(bytes);
  return record;
}

std::uint32_t DecodeOffset(const std::uint8_t* record) {
  return LittleEndian32(record + ENTRY_NAME_FIELD);
}

std::uint64_t RecordsHeld(std::uint64_t indexLength) {
  // The test comes first because the unsigned subtraction would wrap. 62 bytes hold (62 - 17) / 20
  // = 2 records; the 5 bytes left over are not counted.
  return indexLength < HEADER_SIZE ? 0 : (indexLength - HEADER_SIZE) / RECORD_SIZE;
}

std::size_t NameLength(const std::uint8_t* field, std::size_t width) {
  std::size_t length = 0;
  while (length < width && field[length] != 0) ++length;
  return length;
}

}  // namespace hed
