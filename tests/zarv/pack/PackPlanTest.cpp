// What pack gathers from a folder and its manifest, on both builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ByteString.h"
#include "Manifest.h"
#include "OpenArchive.h"
#include "PackSources.h"
#include "TestFolder.h"

namespace zarv {

namespace {

// The folder as extract leaves it: every entry's file, the side files and the
// manifest, each entry's fate as given.
void Extracted(const TestFolder& folder, const std::string& index, const std::string& data,
               const std::vector<EntryFate>& fates) {
  // The names here are fixed: SourcesOf reads the same "out" folder, and the indexes the tests
  // pass in name their data file "D".
  folder.Write("A.HED", index);
  folder.Write("D", data);
  std::filesystem::create_directory(std::filesystem::u8path(folder / "out"));
  const Archive archive = OpenArchive(folder / "A.HED");
  // A failed assertion returns from this function only, so the calling test goes on with an "out"
  // folder that has no manifest.
  ASSERT_TRUE(archive.dataSize.has_value());
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    // Every entry's file is written whatever its fate, so a later refusal cannot come from a file
    // that is absent.
    const Entry& entry = archive.entries[k];
    folder.Write("out/" + std::string(EntryFile(archive, k)),
                 data.substr(entry.offset, entry.size));
  }
  for (const SideFile& side : SideFilesOf(archive)) {
    // A side file is a range of either the index or the data, and its offset counts from the start
    // of whichever it came from.
    folder.Write("out/" + ManifestFileName(archive, side.file),
                 (side.fromIndex ? index : data).substr(side.offset, side.size));
  }
  std::string text;
  WriteManifest(archive, fates, [&text](std::string_view piece) { text += piece; });
  folder.Write("out/A.HED.zarv.json", text);
}

// What pack takes from folder/out, into folder/NEW.HED and NEW.DAT beside it.
PackSources SourcesOf(const TestFolder& folder, bool add) {
  PackSources sources;
  sources.folder = folder / "out";
  sources.add = add;
  sources.index = folder / "NEW.HED";
  const std::string data = folder / "NEW.DAT";
  // The path is captured by value because the function is called after SourcesOf has returned. It
  // gives the same path for any plan.
  sources.data = [data](const PackPlan&) { return data; };
  return sources;
}

// The plan must already hold a data name field, so this is called only after GatherEntries has
// succeeded. The result has no trailer.
std::string IndexText(const PackPlan& plan) {
  const std::vector<std::uint8_t> index = IndexOf(plan, *plan.dataNameField);
  return std::string(index.begin(), index.end());
}

// Extracts each archive into a folder and plans a pack from it, then expects the plan to rebuild
// the original index byte for byte, unsafe and repeated names included.
TEST(PackPlan, GathersTheEntriesAndSideFilesTheManifestNamesInItsOrder) {
  const struct {
    const char* what;
    std::string index;  // without a trailer
    std::string trailer;
    std::string data;
  } cases[] = {
      {"plain", IndexBytes("D", {{"TITLE.BMP", 0}, {"OPEN.WAV", 3}, {"", 7}}), "", "bmpwave"},
      {"side files", IndexBytes("D", {{"A", 2}, {"B", 4}, {"", 5}}), "TRAIL", "xxAABzz"},
      {"repeated and unsafe names",
       IndexBytes("D", {{"X", 0}, {"x", 1}, {"NUL", 2}, {"a?b", 3}, {"", 4}}), "", "1234"},
      {"no entries", IndexBytes("D", {{"END", 3}}), "", "abcdef"},
  };
  for (const auto& c : cases) {
    TestFolder folder("plan");
    // The closing record is not an entry. Two entries make an index of 17 + 3 * 20 = 77 bytes, and
    // (77 - 17) / 20 - 1 gives 2.
    const std::size_t count = (c.index.size() - 17) / 20 - 1;
    Extracted(folder, c.index + c.trailer, c.data,
              std::vector<EntryFate>(count, EntryFate::Written));
    PackPlan plan;
    ASSERT_EQ(EXIT_OK, GatherEntries(SourcesOf(folder, false), &plan)) << c.what;
    ASSERT_EQ(count, plan.entries.size()) << c.what;
    EXPECT_EQ(c.index, IndexText(plan)) << c.what;
    // The planned length counts the trailer, which IndexText leaves out. In "side files" that is
    // 77 + 5 = 82.
    EXPECT_EQ(c.index.size() + c.trailer.size(), IndexLengthOf(plan)) << c.what;
    // The bytes before and after the entries count as well: "xxAABzz" is 2 + 2 + 1 + 2 = 7.
    EXPECT_EQ(c.data.size(), DataLength(plan)) << c.what;
    EXPECT_EQ(!c.trailer.empty(), plan.indexTrailer.has_value()) << c.what;
    if (plan.indexTrailer) {
      EXPECT_EQ(c.trailer.size(), plan.indexTrailer->size) << c.what;
    }
  }
}

// A file the manifest does not name is left out with a warning, or with add is put after the
// manifest's entries. NEW.TXT then starts at 1, where A ends, and its 3 bytes move the closing
// offset to 4.
TEST(PackPlan, AddsTheFilesTheManifestDoesNotNameOnlyWhenAsked) {
  for (const bool add : {false, true}) {
    TestFolder folder("add");
    Extracted(folder, IndexBytes("D", {{"A", 0}, {"", 1}}), "a", {EntryFate::Written});
    folder.Write("out/NEW.TXT", "new");
    PackPlan plan;
    EXPECT_EQ(add ? EXIT_OK : EXIT_WARNING, GatherEntries(SourcesOf(folder, add), &plan));
    ASSERT_EQ(add ? 2u : 1u, plan.entries.size());
    if (!add) continue;
    EXPECT_EQ(IndexBytes("D", {{"A", 0}, {"NEW.TXT", 1}, {"", 4}}), IndexText(plan));
    EXPECT_EQ("NEW.TXT", plan.files.Get(plan.entries[1].file));
  }
}

// Both files lie in the folder with their right bytes, so the refusal rests on the manifest alone:
// a file extract did not write may hold something other than the entry.
TEST(PackPlan, RefusesAFolderWithAnEntryExtractDidNotWrite) {
  for (const EntryFate fate : {EntryFate::NotSelected, EntryFate::KeptExisting}) {
    TestFolder folder("unwritten");
    Extracted(folder, IndexBytes("D", {{"A", 0}, {"B", 1}, {"", 2}}), "ab",
              {EntryFate::Written, fate});
    PackPlan plan;
    EXPECT_EQ(EXIT_ERROR, GatherEntries(SourcesOf(folder, false), &plan));
  }
}

}  // namespace

}  // namespace zarv
