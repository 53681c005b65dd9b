// compare on both builds, where the bytes are many: entries longer than one
// read, entries that sit at other offsets in the other archive, and entries
// that share a name and a size but not their bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "CompareCase.h"

namespace {

using Json = nlohmann::json;

// Bytes that differ from one position to the next, so that a piece compared
// against the wrong place shows.
std::string Pattern(std::size_t length, unsigned seed) {
  std::string bytes(length, '\0');
  // Unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes on both builds, and a
  // failure can be repeated.
  std::uint32_t state = seed * 2654435761u + 1;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat quickly: the lowest
    // byte comes round again after 256 steps, and a piece compared 256 bytes off would go
    // unnoticed.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Two large entries around 600 small ones (about 1.5 MiB), between bytes
// before and after of a few MiB.
Parts Large() {
  Parts parts;
  parts.before = Pattern(1000, 1);
  parts.after = Pattern(3 << 20, 2);
  parts.entries = {};
  // The odd 7 bytes make the entry end off any round block size, so the last read of it is a short
  // one.
  parts.entries.push_back({"FIRST.BIN", Pattern((3 << 20) + 7, 3)});
  for (unsigned k = 0; k < 600; ++k) {
    // k stays below 600, so the sizes run from 2000 to 2599 without repeating, and the seeds from
    // 10 up keep clear of those used for the large parts.
    parts.entries.push_back({"S" + std::to_string(k), Pattern(2000 + k % 700, 10 + k)});
  }
  parts.entries.push_back({"LAST.BIN", Pattern(5 << 20, 4)});
  return parts;
}

Json Differences(const std::vector<Json>& rows) {
  Json differences = Json::array();
  for (const Json& d : rows) {
    // Each inner pair starts with a string, so the braces make an object. The rows in the tables
    // have four elements and become arrays, which is why they are read by position.
    differences.push_back({{"field", d[0]}, {"entry", d[1]}, {"a", d[2]}, {"b", d[3]}});
  }
  return differences;
}

// B beside A, in b/, compared with --json.
Json CompareWith(const ArchiveFolder& folder, const ArchiveBytes& b, Build build,
                 const char* what) {
  // Called again for each case in the same folder: the directory may exist already, and B is
  // written over the one before.
  std::filesystem::create_directories(folder / "b");
  folder.Folder().Write("b/B.HED", b.index);
  folder.Folder().Write("b/" + b.dataFile, b.data);
  const Outcome compare = folder.Run({"compare", "A.HED", "b/B.HED", "--json"});
  EXPECT_EQ("", compare.err) << BuildName(build) << " " << what;
  // Parsing an empty text would throw and end the test. A null value instead fails the comparison
  // there, with the name of the case.
  return compare.out.empty() ? Json() : Json::parse(compare.out)["differences"];
}

// The bytes with the one at `at` changed.
std::string Flipped(std::string bytes, std::size_t at) {
  // Flipping one bit is sure to change the byte and keeps the length, so offsets and sizes stay
  // equal.
  bytes[at] ^= 0x20;
  return bytes;
}

TEST(CompareBytes, FindsEachChangedByteOfLargeEntriesWhereverTheEntriesLie) {
  const Parts a = Large();
  const auto changed = [&a](const std::function<void(Parts*)>& change) {
    Parts parts = a;
    change(&parts);
    return parts;
  };
  // Entry 0 is FIRST.BIN, so this is S300, with the large entry and 300 small ones before it.
  const std::size_t small = 1 + 300;
  const std::size_t last = a.entries.size() - 1;
  // The entry is (3 << 20) + 7 bytes long, so this is its last byte.
  const std::string first = Flipped(a.entries[0].content, (3 << 20) + 6);
  const std::string deep = Flipped(a.entries[small].content, 0);
  const std::string late = Flipped(a.entries[last].content, (4 << 20) + 3);
  const std::string after = Flipped(a.after, a.after.size() - 1);
  const struct {
    const char* what;
    Parts b;
    std::vector<Json> differences;  // field, entry, a, b
  } cases[] = {
      {"every entry one byte further on",
       changed([](Parts* p) { p->before += 'x'; }),
       {{"offset", 0, 1000, 1001},
        {"bytes_before_first", nullptr, Sha256Hex(a.before), Sha256Hex(a.before + 'x')}}},
      {"the last byte of the first entry",
       changed([&](Parts* p) { p->entries[0].content = first; }),
       {{"bytes", 0, Sha256Hex(a.entries[0].content), Sha256Hex(first)}}},
      {"a byte of the last entry, every entry one byte further on",
       changed([&](Parts* p) {
         // The shift puts the changed byte at different offsets in the two data files, so it is
         // found only if bytes are paired by their place in the entry. The shift itself shows
         // once, as the offset of entry 0 going from 1000 to 1001, not again for the 601 entries
         // after it.
         p->before += 'x';
         p->entries[last].content = late;
       }),
       {{"offset", 0, 1000, 1001},
        {"bytes", last, Sha256Hex(a.entries[last].content), Sha256Hex(late)},
        {"bytes_before_first", nullptr, Sha256Hex(a.before), Sha256Hex(a.before + 'x')}}},
      {"the first byte of a small entry deep in the data",
       changed([&](Parts* p) { p->entries[small].content = deep; }),
       {{"bytes", small, Sha256Hex(a.entries[small].content), Sha256Hex(deep)}}},
      {"the last byte after the closing offset",
       changed([&](Parts* p) { p->after = after; }),
       {{"bytes_after_closing", nullptr, Sha256Hex(a.after), Sha256Hex(after)}}},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("large", build, Made(a));
    // A copy must show no difference first; otherwise the cases below would prove little.
    EXPECT_EQ(Json::array(), CompareWith(folder, Made(a), build, "a copy")) << BuildName(build);
    for (const auto& c : cases) {
      EXPECT_EQ(Differences(c.differences), CompareWith(folder, Made(c.b), build, c.what))
          << BuildName(build) << " " << c.what;
    }
  }
}

TEST(CompareBytes, CallsAnEntryMovedOnlyWhereItsNameAndBytesAreFoundAtTheOtherPlace) {
  const auto holding = [](const std::vector<EntryBytes>& entries) {
    Parts parts;
    parts.entries = entries;
    return parts;
  };
  // The names and sizes of entries 0 and 2 are equal, so only the bytes tell them apart. In the
  // first case "cccc" is found at 0, so entry 2 has moved there; "aaaa" is found nowhere and
  // counts as removed, and "dddd" as added. In the second case the bytes stay in place under other
  // names, which is a change of name and not a move.
  const Parts a = holding({{"X", "aaaa"}, {"Y", "bbbb"}, {"X", "cccc"}});
  const struct {
    const char* what;
    Parts b;
    std::vector<Json> differences;  // field, entry, a, b
  } cases[] = {
      {"same name and size, other bytes; then one found at another place",
       holding({{"X", "cccc"}, {"Y", "bbbb"}, {"X", "dddd"}}),
       {{"removed", 0, NameHex("X"), nullptr},
        {"size", 0, 4, nullptr},
        {"bytes", 0, Sha256Hex("aaaa"), nullptr},
        {"moved", 2, 2, 0},
        {"added", 2, nullptr, NameHex("X")},
        {"size", 2, nullptr, 4},
        {"bytes", 2, nullptr, Sha256Hex("dddd")}}},
      {"bytes found under another name",
       holding({{"Y", "aaaa"}, {"X", "bbbb"}, {"X", "cccc"}}),
       {{"name_field", 0, NameHex("X"), NameHex("Y")},
        {"name_field", 1, NameHex("Y"), NameHex("X")}}},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("moved", build, Made(a));
    for (const auto& c : cases) {
      EXPECT_EQ(Differences(c.differences), CompareWith(folder, Made(c.b), build, c.what))
          << BuildName(build) << " " << c.what;
    }
  }
}

}  // namespace
