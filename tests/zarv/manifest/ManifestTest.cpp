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

// The count is passed in because a field may hold NUL bytes in its middle or at its end, and the
// comparisons cover those too.
std::string Text(const std::uint8_t* bytes, std::size_t count) {
  return std::string(reinterpret_cast<const char*>(bytes), count);
}

// The data-file name field's text.
std::string DataName(const std::string& index) {
  // The field is 15 bytes and needs no NUL when its name fills it. A NUL found further on, or npos
  // when there is none, is cut back to 15.
  return index.substr(0, std::min<std::size_t>(index.find('\0'), 15));
}

// Each case goes from index bytes through OpenArchive and WriteManifest to a file, and back
// through ReadManifestFile. What was read is compared with the raw index bytes where it can be, so
// a mistake shared by the opening and the writing code does not hide itself.
TEST(Manifest, WrittenThenReadGivesTheArchiveBack) {
  using Fate = EntryFate;
  // The fates stand in index order, one for each entry before the closing record. In "side files"
  // the entries cover bytes 2 to 4 of 7, which leaves two bytes before them, three after them, and
  // "TRAIL" behind the index. The offsets 0, 9, 10, 99 and 100 lie on both sides of each change in
  // the number of digits, where a length worked out ahead of writing could go wrong by one.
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
    // A missing data file would leave no size to compare, so the case ends here rather than
    // failing further on for a less plain reason.
    ASSERT_TRUE(archive.dataSize.has_value()) << c.what;
    std::string text;
    WriteManifest(archive, c.fates, [&text](std::string_view piece) { text += piece; });
    // ManifestLength has to agree to the byte with what WriteManifest passes to its sink, for
    // every mix of fates and digits in the table.
    EXPECT_EQ(text.size(), ManifestLength(archive, c.fates)) << c.what;
    folder.Write("A.HED.zarv.json", text);

    ReadManifest read;
    std::string why;
    ASSERT_TRUE(ReadManifestFile(folder / "A.HED.zarv.json", &read, &why)) << c.what << why;
    EXPECT_EQ(c.index.size(), read.indexSize) << c.what;
    EXPECT_EQ(c.data.size(), read.dataSize) << c.what;
    EXPECT_EQ(c.index.substr(0, 15), Text(read.dataNameField, 15)) << c.what;
    // The header takes 17 bytes, 15 of them the data file's name, and each record takes 20, a
    // 16-byte name and a 4-byte offset. With two entries the closing record therefore starts at 17
    // + 40 = 57.
    const std::size_t closing = 17 + 20 * c.fates.size();
    EXPECT_EQ(c.index.substr(closing, 16), Text(read.closingNameField, 16)) << c.what;
    // The closing record follows the last entry, so the entry count is also its record number.
    EXPECT_EQ(RecordOffset(archive, archive.header.count), read.closingOffset) << c.what;
    // The loop below indexes fates and archive.entries by the manifest's own entries, so the
    // counts must match before it runs.
    ASSERT_EQ(c.fates.size(), read.entries.size()) << c.what;
    // Expected reasons, as pairs of entry number and text in index order. Written entries add
    // none, so the list is shorter than the entries whenever a file was written.
    std::vector<std::pair<std::uint32_t, std::string>> reasons;
    for (std::uint32_t k = 0; k < read.entries.size(); ++k) {
      const ManifestEntry& entry = read.entries[k];
      EXPECT_EQ(c.index.substr(17 + 20 * k, 16), Text(entry.nameField, 16)) << c.what << k;
      EXPECT_EQ(archive.entries[k].offset, entry.offset) << c.what << k;
      EXPECT_EQ(archive.entries[k].size, entry.size) << c.what << k;
      // File names are kept apart from the entries, in read.files, under the same entry number.
      EXPECT_EQ(EntryFile(archive, k), read.files.Get(k)) << c.what << k;
      // Both other fates read back as not written; the reason is what tells them apart.
      EXPECT_EQ(c.fates[k] == Fate::Written, entry.written) << c.what << k;
      if (c.fates[k] == Fate::NotSelected) reasons.emplace_back(k, NOT_SELECTED_REASON);
      if (c.fates[k] == Fate::KeptExisting) reasons.emplace_back(k, KEPT_REASON);
    }
    EXPECT_EQ(reasons, read.reasons) << c.what;
  }
}

// Entry A covers bytes 2 to 4 of the 7 in D. That gives a "before" file of 2 bytes and an "after"
// file of 7 - 4 = 3, while the trailer is the 5 bytes following the closing record.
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
  // All three must be present before they are dereferenced below; a manifest that gives null for
  // one of them ends the test here.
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
  // The 30 hex digits stand for the 15 bytes of the data file's name and the 32 for a record's 16.
  // The head comes straight after "zarv_manifest", so it must end in a comma when it is not empty.
  return "{\"zarv_manifest\":1," + head + "\"data_file_hex\":\"" + std::string(30, '0') +
         "\",\"count\":1,\"closing\":{\"name_hex\":\"" + std::string(32, '0') +
         "\",\"offset\":1},\"data_before\":null,\"data_after\":null,\"index_trailer\":null,"
         "\"entries\":[{" +
         entry + "}]}";
}
// The entry runs from offset 0 for 1 byte and so ends at the closing offset 1 that OneEntry
// writes. Used unchanged it makes a manifest that is accepted, so a refusal in the table comes
// from the member a case adds.
const std::string ENTRY = "\"name_hex\":\"" + std::string(32, '0') +
                          "\",\"offset\":0,\"size\":1,\"file\":\"A\",\"written\":true";

// An empty needle marks the one manifest that must be accepted. Every other needle is text the
// refusal must contain, so that the message leads to the member at fault.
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
    // Searching for an empty needle finds it at 0 in any string, so this check also passes for the
    // accepted manifest.
    EXPECT_NE(std::string::npos, why.find(c.needle)) << c.needle << why;
    // The message must stay short even where the refused string has 9000 characters, so it cannot
    // quote the value whole.
    EXPECT_LT(why.size(), 300u) << c.needle;
  }
}

// Extract's layout, one entry a line, is read by a fast parser where the build
// has one; the same text on one line is read by the general one. Both must
// take and refuse the same manifests, alike.
TEST(Manifest, ReadsTheLinesExtractWritesAsTheSameTextOnOneLine) {
  TestFolder folder("lines");
  folder.Write("A.HED", IndexBytes("PACK.DAT", {{"TITLE.BMP", 0}, {"OPEN.WAV", 3}, {"", 7}}));
  folder.Write("PACK.DAT", "bmpwave");
  std::string written;
  // The second entry is left unselected so that the text also holds a "reason", which one of the
  // cases below lengthens.
  WriteManifest(OpenArchive(folder / "A.HED"), {EntryFate::Written, EntryFate::NotSelected},
                [&written](std::string_view piece) { written += piece; });
  // The first entry's file member is the place most edits are made. It occurs once, while "size":3
  // and "offset":0 below also belong to that entry, which runs from 0 to 3.
  const std::string first = "\"file\":\"TITLE.BMP\"";
  // Long enough that the reason holding it is over the limit on any string.
  const std::string enough = std::string(8200, 'r');
  // The table does not say which edits are accepted. What is tested is that both layouts lead to
  // the same answer, so a new case needs only its edit. Only the first match of the text is
  // replaced: the carriage return case changes one line end and leaves the others.
  const struct {
    const char* what;
    std::string from;  // replaced once in the text as written
    std::string to;
  } cases[] = {
      {"as written", "", ""},
      {"a key twice", first, first + ",\"size\":3"},
      {"a member of its own", first, first + ",\"note\":[1,{\"a\":null}]"},
      {"a key of its own twice", first, first + ",\"n\":1,\"n\":2"},
      {"an escape", first, "\"file\":\"TITLE\\u002eB\\u004dP\""},
      {"a lone surrogate", first, "\"file\":\"TITLE\\udc00.BMP\""},
      {"a NUL escaped", first, "\"file\":\"TITLE\\u0000.BMP\""},
      {"a tab in a name", first, "\"file\":\"TITLE\t.BMP\""},
      {"a tab between members", first, "\t" + first},
      {"bytes of no UTF-8", first, "\"file\":\"TITLE\xFF.BMP\""},
      {"a name of another script", first,
       "\"file\":\"\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB\""},
      {"a boolean of a number", "\"written\":true", "\"written\":1"},
      {"a number of a fraction", "\"size\":3", "\"size\":3.0"},
      {"a number with a leading zero", "\"size\":3", "\"size\":03"},
      {"a negative zero", "\"offset\":0", "\"offset\":-0"},
      {"a number past 64 bits", "\"size\":3", "\"size\":18446744073709551616"},
      {"a member without its comma", first + ",", first + " "},
      {"an entry's object closed twice", "},\n", "}},\n"},
      {"two commas after an entry", "},\n", "},,\n"},
      {"no comma after an entry", "},\n", "}\n"},
      {"a line between entries", "},\n", "},\n\n"},
      {"carriage returns", "\n", "\r\n"},
      {"something after the document", "]}\n", "]}\nx"},
      {"spaces after the document", "]}\n", "]} \n\t\n"},
      {"the entries' end on a line of its own", "]}\n", "\n]}\n"},
      {"members after the entries", "]}\n", "],\"more\":1}\n"},
      {"another array last on the first line", ",\"entries\":[",
       ",\"x\":[],\"entries\":[],\"y\":["},
      {"the entries nested", ",\"entries\":[", ",\"closing2\":{\"entries\":["},
      {"the entries twice", ",\"entries\":[", ",\"entries\":[],\"entries\":["},
      {"a reason longer than any string", "\"reason\":\"", "\"reason\":\"" + enough},
      {"the count wrong", "\"count\":2", "\"count\":3"},
  };
  for (const auto& c : cases) {
    // Each case edits a fresh copy, so the edits do not add up.
    std::string lines = written;
    if (!c.from.empty()) {
      const std::size_t at = lines.find(c.from);
      // If the written layout changes and an edit no longer finds its place, the case must fail
      // here; otherwise it would compare unedited text and pass without testing anything.
      ASSERT_NE(std::string::npos, at) << c.what;
      lines.replace(at, c.from.size(), c.to);
    }
    // A tab for each newline: the same document, whitespace for whitespace.
    std::string oneLine = lines;
    // One byte replaces one byte, so both texts have the same length and every member stays at the
    // same position.
    std::replace(oneLine.begin(), oneLine.end(), '\n', '\t');
    folder.Write("lines.zarv.json", lines);
    folder.Write("one.zarv.json", oneLine);
    ReadManifest read;
    ReadManifest general;
    std::string why;
    std::string generalWhy;
    const bool accepted = ReadManifestFile(folder / "lines.zarv.json", &read, &why);
    // Both readings are made before the answers are compared, each with its own result and
    // message, so nothing left by one can be taken for the other's.
    ASSERT_EQ(ReadManifestFile(folder / "one.zarv.json", &general, &generalWhy), accepted)
        << c.what << ": " << why << generalWhy;
    // The messages must match too, so the wording of a refusal does not depend on the layout of
    // the manifest.
    EXPECT_EQ(generalWhy, why) << c.what;
    // After a refusal only the messages are compared; what the two results hold then is not looked
    // at.
    if (!accepted) continue;
    EXPECT_EQ(general.indexSize, read.indexSize) << c.what;
    EXPECT_EQ(general.dataSize, read.dataSize) << c.what;
    EXPECT_EQ(general.closingOffset, read.closingOffset) << c.what;
    EXPECT_EQ(Text(general.dataNameField, 15), Text(read.dataNameField, 15)) << c.what;
    EXPECT_EQ(Text(general.closingNameField, 16), Text(read.closingNameField, 16)) << c.what;
    // The loop indexes both lists by the same number, so unequal counts have to end the test
    // first.
    ASSERT_EQ(general.entries.size(), read.entries.size()) << c.what;
    for (std::uint32_t k = 0; k < read.entries.size(); ++k) {
      EXPECT_EQ(Text(general.entries[k].nameField, 16), Text(read.entries[k].nameField, 16))
          << c.what << k;
      EXPECT_EQ(general.entries[k].offset, read.entries[k].offset) << c.what << k;
      EXPECT_EQ(general.entries[k].size, read.entries[k].size) << c.what << k;
      EXPECT_EQ(general.entries[k].written, read.entries[k].written) << c.what << k;
      EXPECT_EQ(general.files.Get(k), read.files.Get(k)) << c.what << k;
    }
    EXPECT_EQ(general.reasons, read.reasons) << c.what;
  }
}

}  // namespace

}  // namespace zarv
