// pack on both builds: the round trip, a folder without a manifest, files the
// manifest does not name, and each refusal, which writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ArchiveCase.h"

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

const std::string TABLE = "\x95\x5C";  // 表, its trail byte a backslash's

ArchiveBytes ThreeEntries() {
  return PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wave"}, {TABLE + ".TXT", "text"}});
}

// Small entries among large ones, more than a megabyte of the small: each
// entry's bytes distinct, so one out of its place shows.
ArchiveBytes SmallAmongLarge() {
  std::vector<EntryBytes> entries;
  for (int k = 0; k < 42; ++k) {
    const std::size_t size = k == 38 || k == 40 ? 40000 : 30000;
    entries.push_back({"E" + std::to_string(k),
                       std::string(size, static_cast<char>('a' + k % 26)) + std::to_string(k)});
  }
  return PackArchive(entries);
}

// A.HED extracted into D, and new/ for the packed archive.
void Extract(const ArchiveFolder& folder) {
  const Outcome extract = folder.Run({"extract", "A.HED", "-o", "D"});
  ASSERT_LE(extract.status, 1) << extract.err;
  fs::create_directory(folder / "new");
}

Outcome Pack(const ArchiveFolder& folder, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"pack", "D", "-o", "new/B.HED"};
  args.insert(args.end(), more.begin(), more.end());
  return folder.Run(args);
}

TEST(Pack, GivesBackWhatExtractTookApartByteForByte) {
  const struct {
    const char* what;
    ArchiveBytes archive;
  } cases[] = {
      {"plain", PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wave"}})},
      {"no entries", {IndexBytes("PACK.DAT", {{"", 3}}), "abc"}},
      {"padding, empty entries",
       PackArchive({{"EMPTY", ""}, {"PADDED", "ab\0\0\0"s}, {"MIDDLE", ""}, {"LAST", ""}})},
      {"repeated names", PackArchive({{"TITLE.BMP", "1"}, {"title.bmp", "2"}, {"TITLE.BMP", "3"}})},
      {"safe names",
       PackArchive(
           {{"CON.TXT", "c"}, {"a:b", "d"}, {"END.", "e"}, {"x\xFF", "f"}, {"", "g"}, {"_", "h"}})},
      {"bytes after a name's NUL",
       {IndexBytes("PACK.DAT\0XY"s, {{"A\0junk"s, 0}, {"B\0\xFF"s, 1}, {"\0tail"s, 2}}), "ab"}},
      {"full fields",
       {IndexBytes("LONGDATANAME.XY",
                   {{"ABCDEFGHIJKLMNOP", 0},
                    {TABLE + TABLE + TABLE + TABLE + TABLE + TABLE + TABLE + TABLE, 3},
                    {"CLOSING CLOSING!", 5}}),
        "abcde", "LONGDATANAME.XY"}},
      {"bytes outside the entries",
       {IndexBytes("PACK.DAT", {{"TITLE.BMP", 2}, {"OPEN.WAV", 5}, {"", 9}}) + "tail",
        "<<bmpwave>>"}},
      {"trail bytes 0x5C and 0x7C",
       PackArchive(
           {{TABLE + ".TXT", "hyou"}, {"\x83\x7C\x83\x5C", "poso"}, {"\x81\x5C\\", "dash"}})},
      {"small entries among large ones", SmallAmongLarge()},
      {"entries named like manifests",
       PackArchive({{"x.zarv.json", "{\"zarv_manifest\":1}"}, {"B.HED.zarv.json", "{}"}})},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("round-trip", build, c.archive);
      Extract(folder);
      const Outcome pack = Pack(folder);
      const std::string what = std::string(BuildName(build)) + " " + c.what;
      EXPECT_EQ(0, pack.status) << what << "\n" << pack.err;
      EXPECT_EQ(c.archive.index, ReadWhole(folder / "new/B.HED")) << what;
      EXPECT_EQ(c.archive.data, ReadWhole(folder / ("new/" + c.archive.dataFile))) << what;
      EXPECT_EQ((std::vector<std::string>{"B.HED", c.archive.dataFile}), NamesIn(folder / "new"))
          << what;
    }
  }
}

TEST(Pack, MovesOnlyTheOffsetsAfterAChangedEntryAndTheDialogProgramExtractsIt) {
  const ArchiveBytes changed =
      PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "a longer wave"}, {TABLE + ".TXT", "text"}});
  for (Build build : Builds()) {
    ArchiveFolder folder("changed", build, ThreeEntries());
    Extract(folder);
    folder.Folder().Write("D/OPEN.WAV", "a longer wave");
    EXPECT_EQ(0, Pack(folder).status) << BuildName(build);
    EXPECT_EQ(changed.index, ReadWhole(folder / "new/B.HED")) << BuildName(build);
    EXPECT_EQ(changed.data, ReadWhole(folder / "new/PACK.DAT")) << BuildName(build);

    if (!HasDialogExtraction()) continue;
    fs::create_directory(folder / "got");
    const Outcome run = RunDialogExtraction(folder.Folder().Path(), "new\\B.HED", "got\\");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(
        (Tree{{"OPEN.WAV", "a longer wave"}, {"TITLE.BMP", "bmp"}, {"\xE8\xA1\xA8.TXT", "text"}}),
        TreeOf(folder / "got"))
        << BuildName(build);
  }
}

// Windows gives ≒ and 纊 one code of the two each has; Ω sorts after ア in
// code page 932, before it in Unicode.
TEST(Pack, TakesAFolderWithoutManifestInTheByteOrderOfItsCodePage932Names) {
  const std::string index = IndexBytes("NEW.DAT", {{"B.TXT", 0},
                                                   {"a.txt", 2},
                                                   {"\x81\xE0", 3},
                                                   {"\x83\x41", 4},
                                                   {"\x83\xB6", 8},
                                                   {"\xFA\x5C", 11},
                                                   {"", 12}});
  for (Build build : Builds()) {
    TestFolder folder(std::string("no-manifest-") + BuildName(build));
    fs::create_directories(folder / "D/sub");
    const std::pair<const char*, const char*> files[] = {
        {"a.txt", "1"},      {"B.TXT", "22"},       {"\xE2\x89\x92", "6"}, {"\xE3\x82\xA2", "4444"},
        {"\xCE\xA9", "333"}, {"\xE7\xBA\x8A", "5"}, {"sub/inner", "x"}};
    for (const auto& file : files) folder.Write(std::string("D/") + file.first, file.second);
    const Outcome pack = RunZarv(build, folder.Path(), {"pack", "D", "-o", "NEW.HED"});
    EXPECT_EQ(0, pack.status) << BuildName(build) << pack.err;
    EXPECT_EQ(index, ReadWhole(folder / "NEW.HED")) << BuildName(build);
    EXPECT_EQ("221644443335", ReadWhole(folder / "NEW.DAT")) << BuildName(build);
  }
}

TEST(Pack, ReportsFilesTheManifestDoesNotNameAndAppendsThemWithAdd) {
  const ArchiveBytes archive = {
      IndexBytes("PACK.DAT", {{"TITLE.BMP", 2}, {"OPEN.WAV", 5}, {"", 9}}) + "tail", "<<bmpwave>>"};
  const std::string added =
      IndexBytes("PACK.DAT",
                 {{"TITLE.BMP", 2}, {"OPEN.WAV", 5}, {"AAA", 9}, {"NEW.TXT", 10}, {"", 13}}) +
      "tail";
  for (Build build : Builds()) {
    ArchiveFolder folder("add", build, archive);
    Extract(folder);
    folder.Folder().Write("D/NEW.TXT", "new");
    folder.Folder().Write("D/AAA", "a");
    folder.Folder().Write("D/notes.zarv.txt", "a side file of the manifests' kind");
    fs::create_directory(folder / "D/sub");

    const Outcome left = Pack(folder);
    EXPECT_EQ(1, left.status) << BuildName(build) << left.err;
    EXPECT_NE(std::string::npos, left.err.find("NEW.TXT")) << left.err;
    EXPECT_NE(std::string::npos, left.err.find("AAA")) << left.err;
    EXPECT_EQ(std::string::npos, left.err.find("notes")) << left.err;
    EXPECT_EQ(archive.index, ReadWhole(folder / "new/B.HED")) << BuildName(build);

    const Outcome add = Pack(folder, {"--add"});
    EXPECT_EQ(0, add.status) << BuildName(build) << add.err;
    EXPECT_EQ(added, ReadWhole(folder / "new/B.HED")) << BuildName(build);
    EXPECT_EQ("<<bmpwaveanew>>", ReadWhole(folder / "new/PACK.DAT")) << BuildName(build);
  }
}

std::string ManyEntries(std::uint32_t count) {
  std::string manifest =
      "{\"zarv_manifest\":1,\"data_file_hex\":\"5041434b2e444154" + std::string(14, '0') +
      "\","
      "\"count\":" +
      std::to_string(count) + ",\"closing\":{\"name_hex\":\"" + std::string(32, '0') +
      "\",\"offset\":0},\"data_before\":null,\"data_after\":null,\"index_trailer\":null,"
      "\"entries\":[";
  for (std::uint32_t k = 0; k < count; ++k) {
    manifest += (k == 0 ? "" : ",") + "{\"index\":"s + std::to_string(k) + ",\"name_hex\":\"" +
                std::string(32, '0') +
                "\",\"offset\":0,\"size\":0,\"file\":\"OPEN.WAV\",\"written\":true}";
  }
  return manifest + "]}";
}

TEST(Pack, RefusesWhatTheArchiveCannotHoldAndWritesNothing) {
  using Prepare = std::function<void(const ArchiveFolder&)>;
  const auto add = [](const std::string& name, std::string bytes = "x") {
    return
        [name, bytes](const ArchiveFolder& folder) { folder.Folder().Write("D/" + name, bytes); };
  };
  const Prepare nothing = [](const ArchiveFolder&) {};
  const struct {
    const char* what;
    Prepare prepare;
    std::vector<std::string> args;
    std::vector<std::string> needles;  // in the message: the file and the limit
  } cases[] = {
      {"no code page 932 code", add("\xC2\xA5.TXT"), {"--add"}, {"\xC2\xA5.TXT", "U+00A5"}},
      {"beyond the BMP", add("\xF0\x9F\x98\x80"), {"--add"}, {"U+1F600"}},
      {"entry name of 17 bytes",
       add("\xE8\xA1\xA8\xE8\xA1\xA8\xE8\xA1\xA8\xE8\xA1\xA8\xE8\xA1\xA8\xE8\xA1\xA8\xE8\xA1\xA8"
           "\xE8\xA1\xA8X"),
       {"--add"},
       {"17 bytes", "16"}},
      {"a byte that is no text",
       add("\xEF\xA3\xB0"),
       {"--add"},
       {"\xEF\xA3\xB0", "extracted as \"_\""}},
      {"data-file name of 16 bytes",
       nothing,
       {"--data", "LONGDATANAME.DAT"},
       {"LONGDATANAME.DAT", "16 bytes", "15"}},
      {"device as data-file name", nothing, {"--data", "NUL.DAT"}, {"NUL.DAT", "_NUL.DAT"}},
      {"index and data one file", nothing, {"--data", "b.hed"}, {"b.hed"}},
      {"several manifests",
       [](const ArchiveFolder& folder) {
         folder.Folder().Write("D/B.HED.zarv.json", ReadWhole(folder / "D/A.HED.zarv.json"));
       },
       {},
       {"2 manifests", "--manifest"}},
      {"a manifest that is no JSON",
       add("A.HED.zarv.json", "{\"zarv_manifest\":"),
       {},
       {"A.HED.zarv.json", "JSON"}},
      {"a file the folder no longer holds",
       [](const ArchiveFolder& folder) { fs::remove(fs::u8path(folder / "D/OPEN.WAV")); },
       {},
       {"OPEN.WAV"}},
      {"an entry extract did not write",
       [](const ArchiveFolder& folder) {
         fs::remove_all(fs::u8path(folder / "D"));
         ASSERT_EQ(0, folder.Run({"extract", "A.HED", "-o", "D", "TITLE.*"}).status);
       },
       {},
       {"OPEN.WAV", "not selected"}},
      {"65,536 entries",
       add("MANY.zarv.json", ManyEntries(65536)),
       {"--manifest", "D/MANY.zarv.json"},
       {"65536", "65535"}},
      {"a data file of 4 GiB",
       [](const ArchiveFolder& folder) {
         for (const char* name : {"D/HUGE1", "D/HUGE2"}) {
           folder.Folder().Write(name, "");
           fs::resize_file(fs::u8path(folder / name), std::uintmax_t{1} << 31);
         }
       },
       {"--add"},
       {"PACK.DAT", "4 GiB"}},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("refused", build, ThreeEntries());
      Extract(folder);
      folder.Folder().Write("new/B.HED", "the old index");
      folder.Folder().Write("new/PACK.DAT", "the old data");
      const Tree before = TreeOf(folder / "new");
      c.prepare(folder);
      const Outcome pack = Pack(folder, c.args);
      const std::string what = std::string(BuildName(build)) + " " + c.what;
      EXPECT_EQ(2, pack.status) << what << "\n" << pack.err;
      for (const std::string& needle : c.needles) {
        EXPECT_NE(std::string::npos, pack.err.find(needle)) << what << "\n" << pack.err;
      }
      EXPECT_EQ(before, TreeOf(folder / "new")) << what;
    }
  }
}

// The manifest extract wrote, with its first `from` made `to`.
void EditManifest(const ArchiveFolder& folder, const std::string& from, const std::string& to) {
  std::string manifest = ReadWhole(folder / "D/A.HED.zarv.json");
  const std::size_t at = manifest.find(from);
  ASSERT_NE(std::string::npos, at) << from;
  folder.Folder().Write("D/A.HED.zarv.json", manifest.replace(at, from.size(), to));
}

TEST(Pack, RefusesAManifestWithAMemberMissingOrWrongAndWritesNothing) {
  const struct {
    const char* from;
    const char* to;
    const char* needle;
  } cases[] = {
      {"\"zarv_manifest\":1", "\"zarv_manifest\":2", "version"},
      {"\"count\":3", "\"count\":4", "\"count\""},
      {"\"closing\":{\"name_hex\":\"", "\"closing\":{\"name_hex\":\"00", "\"name_hex\""},
      {"\"data_after\":null", "\"data_after\":{\"size\":1}", "no \"file\""},
      {"\"entries\":[", "\"entries\":7,\"ignored\":[", "no entries"},
      {"\"offset\":0,", "\"offset\":-1,", "\"offset\""},
      {"\"size\":3,", "\"size\":\"3\",", "\"size\""},
      {",\"written\":true", "", "no \"written\""},
      {"\"written\":true", "\"written\":1", "\"written\""},
      {"\"file\":\"OPEN.WAV\"", "\"file\":\"../OPEN.WAV\"", "\"file\""},
      {"\"file\":\"OPEN.WAV\"", "\"file\":[\"OPEN.WAV\"]", "\"file\""},
      // A key twice in one object, wherever: neither of the two is taken.
      {"\"entries\":[", "\"entries\":[],\"entries\":[", "\"entries\" twice"},
      {"\"file\":\"OPEN.WAV\"", "\"file\":\"OPEN.WAV\",\"file\":\"TITLE.BMP\"", "\"file\" twice"},
      {"\"closing\":{", "\"closing\":{\"offset\":0,", "\"offset\" twice"},
      {"\"written\":true}", "\"written\":true,\"x\":1,\"x\":1}", "\"x\" twice"},
      {"\"written\":true}", "\"written\":true,\"n\":[{\"a\":1,\"a\":2}]}", "\"a\" twice"},
      // Each would make an index whose entries lie past its own data file.
      {"\"offset\":0,", "\"offset\":1000,", "\"data_before\" holds 0 bytes"},
      {"\"offset\":0,", "\"offset\":4294967295,", "entry 0's \"offset\" is 4294967295"},
      {"\"offset\":0,", "\"offset\":4294967040,", "\"data_before\""},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("malformed", build, ThreeEntries());
      Extract(folder);
      EditManifest(folder, c.from, c.to);
      const Outcome pack = Pack(folder);
      const std::string what = std::string(BuildName(build)) + " " + c.to;
      EXPECT_EQ(2, pack.status) << what << "\n" << pack.err;
      EXPECT_NE(std::string::npos, pack.err.find("A.HED.zarv.json")) << what << "\n" << pack.err;
      EXPECT_NE(std::string::npos, pack.err.find(c.needle)) << what << "\n" << pack.err;
      EXPECT_TRUE(NamesIn(folder / "new").empty()) << what;
    }
  }
}

TEST(Pack, ReadsPastMembersAndArraysTheManifestDoesNotKnow) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"\"written\":true}",
       "\"written\":true,\"note\":{\"list\":[1,{\"written\":false,\"file\":\"x\"}]}}"},
      {"\"entries\":[",
       "\"more\":[{\"index\":9,\"written\":false}],\"entries\":[7,[{\"file\":\"x\"}],"},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("unknown-members", build, ThreeEntries());
      Extract(folder);
      EditManifest(folder, c.from, c.to);
      const Outcome pack = Pack(folder);
      EXPECT_EQ(0, pack.status) << BuildName(build) << " " << c.to << "\n" << pack.err;
      EXPECT_EQ(ThreeEntries().index, ReadWhole(folder / "new/B.HED"))
          << BuildName(build) << " " << c.to;
    }
  }
}

TEST(Pack, SaysTheDataFileIsReplacedWhenTheIndexCannotTakeItsPlace) {
  for (Build build : Builds()) {
    ArchiveFolder folder("index-blocked", build, ThreeEntries());
    Extract(folder);
    // A folder in the index's place takes no rename, once the data file has been renamed.
    fs::create_directories(folder / "new/B.HED");
    folder.Folder().Write("new/B.HED/keep", "keep");
    const Outcome pack = Pack(folder);
    EXPECT_EQ(2, pack.status) << BuildName(build) << pack.err;
    EXPECT_EQ(std::string::npos, pack.err.find("nothing written")) << pack.err;
    const std::string dataFile = ThreeEntries().dataFile;
    EXPECT_NE(std::string::npos, pack.err.find(dataFile + "\" is the new one already")) << pack.err;
    EXPECT_EQ(ThreeEntries().data, ReadWhole(folder / ("new/" + dataFile))) << BuildName(build);
    EXPECT_EQ((std::vector<std::string>{"B.HED/keep", dataFile}), NamesIn(folder / "new"))
        << BuildName(build);
  }
}

TEST(Pack, RefusesAnIndexWhoseFolderIsMissing) {
  for (Build build : Builds()) {
    ArchiveFolder folder("no-folder", build, ThreeEntries());
    Extract(folder);
    const Outcome pack = folder.Run({"pack", "D", "-o", "missing/B.HED"});
    EXPECT_EQ(2, pack.status) << BuildName(build) << pack.err;
    EXPECT_NE(std::string::npos, pack.err.find("missing")) << pack.err;
    EXPECT_FALSE(fs::exists(folder / "missing")) << BuildName(build);
  }
}

}  // namespace
