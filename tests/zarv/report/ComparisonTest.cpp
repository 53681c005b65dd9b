// compare's matching of two archives' entries, on both builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveDigests.h"
#include "ByteString.h"
#include "Comparison.h"
#include "OpenArchive.h"
#include "SameBytes.h"
#include "TestFolder.h"

namespace zarv {

namespace {

struct Entries {
  std::vector<std::pair<std::string, std::string>> named;  // name, bytes
  std::string before = "";                                 // data before the first
};

// folder/side/A.HED and its data file D.
void WriteArchive(const TestFolder& folder, const std::string& side, const Entries& entries) {
  std::vector<IndexRecord> records;
  std::string data = entries.before;
  for (const auto& [entry, bytes] : entries.named) {
    records.push_back({entry, static_cast<std::uint32_t>(data.size())});
    data += bytes;
  }
  records.push_back({"", static_cast<std::uint32_t>(data.size())});
  std::filesystem::create_directory(std::filesystem::u8path(folder / side));
  folder.Write(side + "/A.HED", IndexBytes("D", records));
  folder.Write(side + "/D", data);
}

// Each difference as "field entry: a b", numbers as they are, hex cut to its
// first 8 digits.
std::vector<std::string> Differences(const Entries& a, const Entries& b) {
  TestFolder folder("compare");
  WriteArchive(folder, "a", a);
  WriteArchive(folder, "b", b);
  const Archive archiveA = OpenArchive(folder / "a/A.HED");
  const Archive archiveB = OpenArchive(folder / "b/A.HED");
  SameBytes same;
  std::string why;
  EXPECT_TRUE(CompareBytes(archiveA, archiveB, &same, &why)) << why;
  ArchiveDigests digestsA(archiveA), digestsB(archiveB);
  const auto shown = [](const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>().substr(0, 8) : value.dump();
  };
  std::vector<std::string> lines;
  for (const Difference& d : Compare({archiveA, digestsA}, {archiveB, digestsB}, same)) {
    lines.push_back(std::string(d.field) + " " +
                    (d.entry == NO_ENTRY ? "-" : std::to_string(d.entry)) + ": " + shown(d.a) +
                    " " + shown(d.b));
  }
  return lines;
}

const std::string X = "58000000";  // "X" and its NULs, as a name field's hex starts
const std::string Y = "59000000";

TEST(Comparison, MatchesMovedEntriesOneToOneAndReportsEveryOther) {
  const struct {
    const char* what;
    Entries a, b;
    std::vector<std::string> differences;
  } cases[] = {
      {"identical", {{{"X", "1"}, {"Y", "2"}}}, {{{"X", "1"}, {"Y", "2"}}}, {}},
      {"two swapped",
       {{{"X", "1"}, {"Y", "22"}}},
       {{{"Y", "22"}, {"X", "1"}}},
       {"moved 0: 0 1", "moved 1: 1 0"}},
      // The entry identical in place stays there; the other copy moves.
      {"a repeated entry moved",
       {{{"X", "1"}, {"X", "1"}, {"Y", "2"}}},
       {{{"Y", "2"}, {"X", "1"}, {"X", "1"}}},
       {"moved 0: 0 2", "moved 2: 2 0"}},
      // One entry of B matches one of A only: the second copy is changed in place.
      {"one to one",
       {{{"X", "1"}, {"X", "1"}}},
       {{{"Y", "2"}, {"X", "1"}}},
       {"name_field 0: " + X + " " + Y, "bytes 0: 6b86b273 d4735e3a"}},
      // Two copies in A, one left in B: one moves, the other is changed in place.
      {"one copy left for two",
       {{{"X", "1"}, {"X", "1"}}},
       {{{"Y", "2"}, {"Y", "33"}, {"X", "1"}}},
       {"count -: 2 3", "moved 0: 0 2", "added 0: null " + Y, "size 0: null 1",
        "bytes 0: null d4735e3a", "name_field 1: " + X + " " + Y, "size 1: 1 2",
        "bytes 1: 6b86b273 c6f3ac57"}},
      {"changed in place",
       {{{"X", "1"}, {"Y", "2"}}},
       {{{"X", "1"}, {"Y", "33"}}},
       {"size 1: 1 2", "bytes 1: d4735e3a c6f3ac57"}},
      {"added at the end",
       {{{"X", "1"}}},
       {{{"X", "1"}, {"Y", "2"}}},
       {"count -: 1 2", "added 1: null " + Y, "size 1: null 1", "bytes 1: null d4735e3a"}},
      {"removed, the rest moved",
       {{{"X", "1"}, {"Y", "2"}}},
       {{{"Y", "2"}}},
       {"count -: 2 1", "removed 0: " + X + " null", "size 0: 1 null", "bytes 0: 6b86b273 null",
        "moved 1: 1 0"}},
      {"bytes before the first",
       {{{"X", "1"}}, "ab"},
       {{{"X", "1"}}, "cd"},
       {"bytes_before_first -: fb8e20fc 21e721c3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.differences, Differences(c.a, c.b)) << c.what;
}

}  // namespace

}  // namespace zarv
