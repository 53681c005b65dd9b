// Opens archives written into a folder of the test's own, on both builds.
#include <gtest/gtest.h>

#include "Archive.h"
#include "ByteString.h"
#include "OpenArchive.h"
#include "TestFolder.h"

namespace zarv {

namespace {

// Copies each name into a string of its own, so the list can be compared whole with the expected
// one.
std::vector<std::string> FilesOf(const Archive& archive) {
  std::vector<std::string> files;
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k)
    files.emplace_back(EntryFile(archive, k));
  return files;
}

// Every offset is 0, the closing record's too, so all entries are empty and an empty data file is
// enough for them.
std::vector<IndexRecord> Records(const std::vector<std::string>& names) {
  std::vector<IndexRecord> records;
  for (const std::string& name : names) records.push_back({name, 0});
  records.push_back({"", 0});
  return records;
}

// A name given by numbering counts as taken for later entries. "a.txt" becomes "a (2).txt", so the
// entry really called "A (2).TXT" has to become "A (2) (2).TXT", and "a.TXT" finds 2 in use and
// takes 3. "CON" is given as "_CON", which then makes "_con" a repeat.
TEST(EntryNames, NumbersRepeatedNamesWithTheLowestFreeNumberInIndexOrder) {
  TestFolder folder("repeated");
  folder.Write("A.HED", IndexBytes("D", Records({"A.TXT", "a.txt", "A (2).TXT", "a.TXT", "B", "b",
                                                 "B (2)", "A.HED.zarv.json", "CON", "_con"})));
  folder.Write("D", "");
  const Archive archive = OpenArchive(folder / "A.HED");
  ASSERT_EQ(10u, archive.entries.size());
  EXPECT_EQ(
      (std::vector<std::string>{"A.TXT", "a (2).txt", "A (2) (2).TXT", "a (3).TXT", "B", "b (2)",
                                "B (2) (2)", "A.HED.zarv (2).json", "_CON", "_con (2)"}),
      FilesOf(archive));
  const bool repeated[] = {false, true, true, true, false, true, true, true, false, true};
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    EXPECT_EQ(repeated[k], archive.entries[k].problems.Has(ProblemCode::NameRepeated)) << k;
  }
  // Entry 7 clashes with the manifest's own file name and with no entry, so it names the manifest
  // as what it repeats.
  EXPECT_EQ(MANIFEST, archive.entries[7].repeats);
}

TEST(EntryNames, ComparesFullwidthGreekCyrillicAndRomanNumeralsIgnoringCase) {
  TestFolder folder("case");
  folder.Write("A.HED", IndexBytes("D", Records({"\x82\x81", "\x82\x60", "\x83\xBF", "\x83\x9F",
                                                 "\x84\x70", "\x84\x40", "\xFA\x40", "\x87\x54"})));
  folder.Write("D", "");
  const Archive archive = OpenArchive(folder / "A.HED");
  ASSERT_EQ(8u, archive.entries.size());
  // The names come in pairs, and the second of each must count as a repeat of the first.
  for (std::uint32_t k = 1; k < archive.entries.size(); k += 2) {
    EXPECT_TRUE(archive.entries[k].problems.Has(ProblemCode::NameRepeated)) << k;
    // Entry numbers in repeats start after the manifest's own files: entry 3 repeats entry 2 and
    // holds MANIFEST_FILES + 2.
    EXPECT_EQ(archive.entries[k].repeats, MANIFEST_FILES + k - 1) << k;
  }
}

// The index says "Pack.Dat" and the folder holds "PACK.DAT". The file must be found where the file
// system tells case apart too, and the difference is not reported as a problem.
TEST(EntryNames, FindsTheDataFileByItsNameIgnoringCase) {
  TestFolder folder("data-case");
  folder.Write("A.HED", IndexBytes("Pack.Dat", {{"E", 0}, {"", 3}}));
  folder.Write("PACK.DAT", "xyz");
  const Archive archive = OpenArchive(folder / "A.HED");
  ASSERT_TRUE(archive.dataSize.has_value());
  EXPECT_EQ(3u, *archive.dataSize);
  EXPECT_TRUE(archive.problems.empty());
}

}  // namespace

}  // namespace zarv
