/*
 * Builds index files for tests from fixed-width parts: Field pads the names, Le16 and Le32 write
 * the numbers, and IndexBytes joins them. Hex makes bytes readable.
 */
#include "ByteString.h"

std::string Le16(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(std::uint32_t value) {
  return Le16(static_cast<std::uint16_t>(value & 0xFFFF)) +
         Le16(static_cast<std::uint16_t>(value >> 16));
}

std::string Field(const std::string& bytes, std::size_t width) {
  std::string field = bytes.substr(0, width);
  field.resize(width, '\0');
  return field;
}

// count is written as given, so it may disagree with the number of records.
std::string IndexBytes(const std::string& dataName, std::uint16_t count,
                       const std::vector<IndexRecord>& records) {
  std::string index = Field(dataName, 15) + Le16(count);
  for (const IndexRecord& record : records) index += Field(record.name, 16) + Le32(record.offset);
  return index;
}

std::string IndexBytes(const std::string& dataName, const std::vector<IndexRecord>& records) {
  // The empty case is separate because size() - 1 would wrap.
  const std::size_t count = records.empty() ? 0 : records.size() - 1;
  return IndexBytes(dataName, static_cast<std::uint16_t>(count), records);
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // As plain char, bytes from 0x80 up could be negative and index outside digits.
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}
