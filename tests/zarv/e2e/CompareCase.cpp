/*
 * Lays out the parts of an archive as index and data, taking each offset from the length of the
 * data so far, and makes the hex texts that the tests expect in compare's report.
 */
#include "CompareCase.h"

#include <openssl/evp.h>

ArchiveBytes Made(const Parts& parts) {
  std::vector<IndexRecord> records;
  std::string data = parts.before;
  for (const EntryBytes& entry : parts.entries) {
    records.push_back({entry.name, static_cast<std::uint32_t>(data.size())});
    data += entry.content;
  }
  // Stands where the last entry ends: with the default parts the entries start at 2, 5 and 9, and
  // this offset is 12.
  records.push_back({parts.closing, static_cast<std::uint32_t>(data.size())});
  return {IndexBytes(parts.dataName, records) + parts.trailer, data + parts.after};
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  return Hex(std::string(reinterpret_cast<const char*>(digest), length));
}

std::string NameHex(const std::string& name) { return Hex(Field(name, 16)); }
