#include <cstdio>
#include <string>

#include "HostileCase.h"

namespace hostile {

Bytes DataBytes(const DataFile& data, std::uint64_t from, std::uint64_t count) {
  if (data.kind == DATA_MISSING || from >= data.length) return Bytes();
  if (count > data.length - from) count = data.length - from;
  Bytes bytes(static_cast<std::size_t>(count), '\0');
  for (const Piece& piece : data.pieces) {
    const std::uint64_t pieceEnd = piece.offset + piece.bytes.size();
    const std::uint64_t start = piece.offset > from ? piece.offset : from;
    const std::uint64_t end = pieceEnd < from + count ? pieceEnd : from + count;
    for (std::uint64_t at = start; at < end; ++at) {
      bytes[static_cast<std::size_t>(at - from)] =
          piece.bytes[static_cast<std::size_t>(at - piece.offset)];
    }
  }
  return bytes;
}

std::string HexDump(const Bytes& bytes) {
  std::string dump;
  char text[16];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) {
      std::snprintf(text, sizeof(text), "%s%04X ", i == 0 ? "" : "\n", static_cast<unsigned>(i));
      dump += text;
    }
    // Without the cast, a negative char would print as more than two digits.
    std::snprintf(text, sizeof(text), " %02X", static_cast<unsigned char>(bytes[i]));
    dump += text;
  }
  return dump;
}

// Printable ASCII as it is, every other byte as \xHH.
static std::string Quoted(const Bytes& name) {
  std::string quoted = "\"";
  char text[8];
  for (char ch : name) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F && ch != '\\' && ch != '"') {
      quoted += ch;
    } else {
      std::snprintf(text, sizeof(text), "\\x%02X", byte);
      quoted += text;
    }
  }
  return quoted + "\"";
}

std::string Describe(const Case& c) {
  static const char* const dataKinds[] = {"file", "missing", "the index file"};
  static const char* const outputs[] = {"a folder of its own", "the archive's folder", "missing"};
  static const char* const existingKinds[] = {"file", "read-only file", "folder"};
  std::string description =
      "seed " + std::to_string(c.seed) + ", case " + std::to_string(c.number) + "\n";
  description += "index file " + Quoted(c.indexName) + ", " + std::to_string(c.index.size()) +
                 " bytes:\n" + HexDump(c.index) + "\n";
  description += "data file " + Quoted(c.data.path) + ": " + dataKinds[c.data.kind] + ", " +
                 std::to_string(c.data.length) + " bytes\n";
  description += std::string("output folder: ") + outputs[c.output] + "\n";
  for (const Existing& existing : c.existing) {
    description += "existing " + Quoted(existing.name) + ": " + existingKinds[existing.kind] +
                   ", " + std::to_string(existing.bytes.size()) + " bytes\n";
  }
  return description;
}

}  // namespace hostile
