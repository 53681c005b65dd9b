// The manifest as extract writes it and pack reads it back, on both builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ByteString.h"
#include "Manifest.h"
#include "ManifestReader.h"
#include "OpenArchive.h"
#include "TestFolder.h"

namespace zarv {

namespace {

using namespace std::string_literals;

std::string Text(const std::uint8_t* bytes, std::size_t count) {
  return std::string(reinterpret_cast<const char*>(bytes), count);
}

// The data-file name field's text.
std::string DataName(const std::string& index) {
  return index.substr(0, std::min<std::size_t>(index.find('\0'), 15));
}

TEST(Manifest, WrittenThenReadGivesTheArchiveBack) {
  using Fate = EntryFate;
  const struct {
    const char* what;
    std::string index;
    std::string data;
    std::vector<Fate> fates;
  } cases[] = {
      {"plain",
       IndexBytes("PACK.DAT", {{"TITLE.BMP", 0}, {"OPEN.WAV", 3}, {"", 7}}),
       "bmpwave",
       {Fate::Written, Fate::Written}},
      {"side files",
       IndexBytes("PACK.DAT", {{"A", 2}, {"B", 4}, {"", 4}}) + "TRAIL",
       "xxAAyyy",
       {Fate::NotSelected, Fate::KeptExisting}},
      {"no entries", IndexBytes("PACK.DAT", {{"END", 0}}), "", {}},
      {"numbers of one digit and of more",
       IndexBytes("PACK.DAT", {{"A", 0}, {"B", 9}, {"C", 10}, {"D", 99}, {"", 100}}),
       std::string(100, 'x'),
       {Fate::Written, Fate::Written, Fate::Written, Fate::Written}},
      {"names: bytes after the NUL, repeated, unsafe, no text",
       IndexBytes("D", {{"A\0junk"s, 0}, {"a", 1}, {"CON", 2}, {"x:y", 3}, {"\xFF", 4}, {"", 4}}),
       "abcd",
       {Fate::Written, Fate::KeptExisting, Fate::NotSelected, Fate::Written, Fate::Written}},
  };
  for (const auto& c : cases) {
    TestFolder folder("manifest");
    folder.Write("A.HED", c.index);
    folder.Write(DataName(c.index), c.data);
    const Archive archive = OpenArchive(folder / "A.HED");
    ASSERT_TRUE(archive.dataSize.has_value()) << c.what;
    std::string text;
    WriteManifest(archive, c.fates, [&text](std::string_view piece) { text += piece; });
    EXPECT_EQ(text.size(), ManifestLength(archive, c.fates)) << c.what;
    folder.Write("A.HED.zarv.json", text);

    ReadManifest read;
    std::string why;
    ASSERT_TRUE(ReadManifestFile(folder / "A.HED.zarv.json", &read, &why)) << c.what << why;
    EXPECT_EQ(c.index.size(), read.indexSize) << c.what;
    EXPECT_EQ(c.data.size(), read.dataSize) << c.what;
    EXPECT_EQ(c.index.substr(0, 15), Text(read.dataNameField, 15)) << c.what;
    const std::size_t closing = 17 + 20 * c.fates.size();
    EXPECT_EQ(c.index.substr(closing, 16), Text(read.closingNameField, 16)) << c.what;
    EXPECT_EQ(RecordOffset(archive, archive.header.count), read.closingOffset) << c.what;
    ASSERT_EQ(c.fates.size(), read.entries.size()) << c.what;
    std::vector<std::pair<std::uint32_t, std::string>> reasons;
    for (std::uint32_t k = 0; k < read.entries.size(); ++k) {
      const ManifestEntry& entry = read.entries[k];
      EXPECT_EQ(c.index.substr(17 + 20 * k, 16), Text(entry.nameField, 16)) << c.what << k;
      EXPECT_EQ(archive.entries[k].offset, entry.offset) << c.what << k;
      EXPECT_EQ(archive.entries[k].size, entry.size) << c.what << k;
      EXPECT_EQ(EntryFile(archive, k), read.files.Get(k)) << c.what << k;
      EXPECT_EQ(c.fates[k] == Fate::Written, entry.written) << c.what << k;
      if (c.fates[k] == Fate::NotSelected) reasons.emplace_back(k, NOT_SELECTED_REASON);
      if (c.fates[k] == Fate::KeptExisting) reasons.emplace_back(k, KEPT_REASON);
    }
    EXPECT_EQ(reasons, read.reasons) << c.what;
  }
}

TEST(Manifest, SideFilesReadBackByNameAndSize) {
  TestFolder folder("sides");
  folder.Write("A.HED", IndexBytes("D", {{"A", 2}, {"", 4}}) + "TRAIL");
  folder.Write("D", "xxAAyyy");
  const Archive archive = OpenArchive(folder / "A.HED");
  std::string text;
  WriteManifest(archive, {EntryFate::Written}, [&text](std::string_view piece) { text += piece; });
  folder.Write("A.HED.zarv.json", text);
  ReadManifest read;
  std::string why;
  ASSERT_TRUE(ReadManifestFile(folder / "A.HED.zarv.json", &read, &why)) << why;
  ASSERT_TRUE(read.dataBefore && read.dataAfter && read.indexTrailer);
  EXPECT_EQ("A.HED.zarv.before", read.dataBefore->file);
  EXPECT_EQ(2u, read.dataBefore->size);
  EXPECT_EQ("A.HED.zarv.after", read.dataAfter->file);
  EXPECT_EQ(3u, read.dataAfter->size);
  EXPECT_EQ("A.HED.zarv.trailer", read.indexTrailer->file);
  EXPECT_EQ(5u, read.indexTrailer->size);
}

// A manifest of one entry, its members as given.
std::string OneEntry(const std::string& entry, const std::string& head = "") {
  return "{\"zarv_manifest\":1," + head + "\"data_file_hex\":\"" + std::string(30, '0') +
         "\",\"count\":1,\"closing\":{\"name_hex\":\"" + std::string(32, '0') +
         "\",\"offset\":1},\"data_before\":null,\"data_after\":null,\"index_trailer\":null,"
         "\"entries\":[{" +
         entry + "}]}";
}
const std::string ENTRY = "\"name_hex\":\"" + std::string(32, '0') +
                          "\",\"offset\":0,\"size\":1,\"file\":\"A\",\"written\":true";

TEST(Manifest, RefusesAMemberLongerThanAnyValueNamingIt) {
  const struct {
    std::string manifest;
    std::string needle;
  } cases[] = {
      {OneEntry(ENTRY), ""},
      {OneEntry(ENTRY + ",\"reason\":\"" + std::string(1025, 'r') + "\""), "\"reason\""},
      {OneEntry(ENTRY, "\"index_file\":\"" + std::string(1025, 'i') + "\","), "\"index_file\""},
      // Refused while it is read: past what any string of a manifest is written as.
      {OneEntry(ENTRY, "\"index_file\":\"" + std::string(9000, 'i') + "\","),
       "\"index_file\" is a string longer"},
      {OneEntry(ENTRY, "\"" + std::string(9000, 'k') + "\":1,"),
       "a string after \"zarv_manifest\""},
      {OneEntry(ENTRY, "\"index_size\":" + std::string(65, '1') + ","),
       "\"index_size\" is a number"},
      {OneEntry(ENTRY + ",\"x\":" + std::string(40, '[') + std::string(40, ']')), "nested more"},
      {OneEntry("\"index\":1," + ENTRY), "entry 0 has the \"index\" 1"},
      {OneEntry(ENTRY, "\"data_size\":true,"), "\"data_size\""},
  };
  for (const auto& c : cases) {
    TestFolder folder("long");
    folder.Write("A.HED.zarv.json", c.manifest);
    ReadManifest read;
    std::string why;
    const bool accepted = ReadManifestFile(folder / "A.HED.zarv.json", &read, &why);
    EXPECT_EQ(c.needle.empty(), accepted) << c.needle << why;
    EXPECT_NE(std::string::npos, why.find(c.needle)) << c.needle << why;
    EXPECT_LT(why.size(), 300u) << c.needle;
  }
}

}  // namespace

}  // namespace zarv
