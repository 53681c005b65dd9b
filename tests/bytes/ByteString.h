#pragma once
// Test archives are built in code, a few bytes each, so a test shows exactly
// which bytes make its case. Bytes are held in std::string.
#include <cstdint>
#include <string>
#include <vector>

std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);
// bytes, then NULs up to width (bytes longer than width are cut).
std::string Field(const std::string& bytes, std::size_t width);

struct IndexRecord {
  std::string name;  // the raw name field's bytes, NUL-padded to 16
  std::uint32_t offset;
};

// Header (data-file name field, count) and the records as given, the closing
// record last; count is the number of records less one unless told.
std::string IndexBytes(const std::string& dataName, const std::vector<IndexRecord>& records);
std::string IndexBytes(const std::string& dataName, std::uint16_t count,
                       const std::vector<IndexRecord>& records);

// Two lower-case digits per byte, as zarv writes raw fields and digests.
std::string Hex(const std::string& bytes);
