// pack on both builds: the round trip, a folder without a manifest, files the
// manifest does not name, and each refusal, which writes nothing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "ArchiveCase.h"

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// As a std::string it can be joined with + to a suffix or to itself, eight times over for a full
// 16-byte name. In the host's file tree the same name appears in UTF-8, as \xE8\xA1\xA8.
const std::string TABLE = "\x95\x5C";  // 表, its trail byte a backslash's

// The data is "bmpwavetext", so the entries start at 0, 3 and 7 and the data ends at 11. Tests use
// this both as the archive to extract and, called again, as the expected result of packing the
// unchanged folder.
ArchiveBytes ThreeEntries() {
  return PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wave"}, {TABLE + ".TXT", "text"}});
}

// Small entries among large ones, more than a megabyte of the small: each
// entry's bytes distinct, so one out of its place shows.
ArchiveBytes SmallAmongLarge() {
  std::vector<EntryBytes> entries;
  // Entries 0 to 37 alone come to over 1,140,000 bytes, so more than a megabyte of small entries
  // precedes the first large one. Entry 39 then sits between the two large ones and entry 41
  // follows them.
  for (int k = 0; k < 42; ++k) {
    const std::size_t size = k == 38 || k == 40 ? 40000 : 30000;
    // The fill letter repeats after 26 entries, so 0 and 26 are both filled with 'a'. The number
    // at the end is what keeps their bytes different.
    entries.push_back({"E" + std::to_string(k),
                       std::string(size, static_cast<char>('a' + k % 26)) + std::to_string(k)});
  }
  return PackArchive(entries);
}

// A.HED extracted into D, and new/ for the packed archive.
void Extract(const ArchiveFolder& folder) {
  const Outcome extract = folder.Run({"extract", "A.HED", "-o", "D"});
  // Status 1 is accepted because extract warns when it has to give an entry another file name, as
  // the round trip's "safe names" need. A fatal failure here leaves this helper before new/ is
  // made, while the calling test goes on.
  ASSERT_LE(extract.status, 1) << extract.err;
  // The packed pair needs a folder of its own. The manifest carries the original data-file name,
  // and beside A.HED that name belongs to the original's data file, which pack refuses to replace.
  // A folder that starts empty also lets a test list exactly what pack left in it.
  fs::create_directory(folder / "new");
}

// Without --data in `more`, the data file takes the name recorded in the manifest and lands beside
// the index, in new/. Paths are relative to the test folder, so D is the one Extract filled.
Outcome Pack(const ArchiveFolder& folder, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"pack", "D", "-o", "new/B.HED"};
  args.insert(args.end(), more.begin(), more.end());
  return folder.Run(args);
}

// An entry's size is the distance to the next record's offset, and the closing record ends the
// last entry. With offsets 2, 5 and 9 over "<<bmpwave>>", the entries are 3 and 4 bytes long. The
// "<<" before them, the ">>" after them and the "tail" of the index belong to no entry, so they
// must come back by way of the manifest.
TEST(Pack, GivesBackWhatExtractTookApartByteForByte) {
  const struct {
    const char* what;
    // Holds the expected result as well as the input. The "full fields" case also sets the
    // data-file name, at 15 bytes the longest allowed, and its entry and closing names fill all 16
    // bytes and leave no room for a NUL.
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
      // Status 0 is asked even where extract had to rename files or wrote entries that look like
      // manifests. Neither may give a warning here or count as a second manifest.
      EXPECT_EQ(0, pack.status) << what << "\n" << pack.err;
      // The packed index is called B.HED and the original A.HED, yet the bytes can be equal,
      // because the index records the name of its data file and not its own.
      EXPECT_EQ(c.archive.index, ReadWhole(folder / "new/B.HED")) << what;
      EXPECT_EQ(c.archive.data, ReadWhole(folder / ("new/" + c.archive.dataFile))) << what;
      // The exact listing also shows that no temporary file stays behind. The expected order is
      // alphabetical: "B.HED" comes before both "PACK.DAT" and "LONGDATANAME.XY".
      EXPECT_EQ((std::vector<std::string>{"B.HED", c.archive.dataFile}), NamesIn(folder / "new"))
          << what;
    }
  }
}

// The new wave has 13 bytes instead of 4, so whatever follows it moves by 9: the third entry from
// 7 to 16 and the closing offset from 11 to 20. The first two offsets stay at 0 and 3.
TEST(Pack, MovesOnlyTheOffsetsAfterAChangedEntryAndTheDialogProgramExtractsIt) {
  const ArchiveBytes changed =
      PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "a longer wave"}, {TABLE + ".TXT", "text"}});
  for (Build build : Builds()) {
    ArchiveFolder folder("changed", build, ThreeEntries());
    Extract(folder);
    // The manifest is left as extract wrote it and still gives this entry 4 bytes. Pack has to
    // take the size from the file on disk.
    folder.Folder().Write("D/OPEN.WAV", "a longer wave");
    EXPECT_EQ(0, Pack(folder).status) << BuildName(build);
    EXPECT_EQ(changed.index, ReadWhole(folder / "new/B.HED")) << BuildName(build);
    EXPECT_EQ(changed.data, ReadWhole(folder / "new/PACK.DAT")) << BuildName(build);

    // The byte comparisons above run for each build in any case. What follows needs the dialog
    // program, so it is skipped where that is not at hand.
    if (!HasDialogExtraction()) continue;
    fs::create_directory(folder / "got");
    // This program gets Windows paths, hence the backslashes. The folder for its output is made
    // beforehand, and its path ends in a separator.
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
  // The names ascend by unsigned byte: 0x42, 0x61, 0x81, 0x83 0x41, 0x83 0xB6, 0xFA. Upper case
  // therefore comes before lower case. The offsets add up the file sizes in that order: 2, 1, 1,
  // 4, 3 and 1 bytes give 0, 2, 3, 4, 8 and 11, with the end at 12.
  const std::string index = IndexBytes("NEW.DAT", {{"B.TXT", 0},
                                                   {"a.txt", 2},
                                                   {"\x81\xE0", 3},
                                                   {"\x83\x41", 4},
                                                   {"\x83\xB6", 8},
                                                   {"\xFA\x5C", 11},
                                                   {"", 12}});
  for (Build build : Builds()) {
    // A bare TestFolder holds no archive, so nothing here was extracted and D has no manifest.
    TestFolder folder(std::string("no-manifest-") + BuildName(build));
    fs::create_directories(folder / "D/sub");
    const std::pair<const char*, const char*> files[] = {
        {"a.txt", "1"},      {"B.TXT", "22"},       {"\xE2\x89\x92", "6"}, {"\xE3\x82\xA2", "4444"},
        {"\xCE\xA9", "333"}, {"\xE7\xBA\x8A", "5"}, {"sub/inner", "x"}};
    for (const auto& file : files) folder.Write(std::string("D/") + file.first, file.second);
    // With neither a manifest nor --data to name the data file, its name comes from the index:
    // NEW.HED gives NEW.DAT.
    const Outcome pack = RunZarv(build, folder.Path(), {"pack", "D", "-o", "NEW.HED"});
    // The folder "sub" alone causes the warning status. The archive is written all the same,
    // without sub/inner.
    EXPECT_EQ(1, pack.status) << BuildName(build) << pack.err;
    EXPECT_NE(std::string::npos, pack.err.find("sub\" is a folder; left out")) << pack.err;
    EXPECT_EQ(index, ReadWhole(folder / "NEW.HED")) << BuildName(build);
    // Each file's digit differs from the others', so the string shows the order directly: 22, 1,
    // 6, 4444, 333, 5.
    EXPECT_EQ("221644443335", ReadWhole(folder / "NEW.DAT")) << BuildName(build);
  }
}

TEST(Pack, ReportsFilesTheManifestDoesNotNameAndAppendsThemWithAdd) {
  const ArchiveBytes archive = {
      IndexBytes("PACK.DAT", {{"TITLE.BMP", 2}, {"OPEN.WAV", 5}, {"", 9}}) + "tail", "<<bmpwave>>"};
  // Added files go after the manifest's entries, sorted among themselves: AAA precedes NEW.TXT
  // although it is written later below. They start at 9, where the old entries ended, and the
  // closing offset moves to 13. The bytes outside the entries keep their places around the longer
  // run.
  const std::string added =
      IndexBytes("PACK.DAT",
                 {{"TITLE.BMP", 2}, {"OPEN.WAV", 5}, {"AAA", 9}, {"NEW.TXT", 10}, {"", 13}}) +
      "tail";
  for (Build build : Builds()) {
    ArchiveFolder folder("add", build, archive);
    Extract(folder);
    folder.Folder().Write("D/NEW.TXT", "new");
    folder.Folder().Write("D/AAA", "a");
    // This name must neither be reported in the first run nor become an entry with --add. The
    // comparison with `added` below would show it.
    folder.Folder().Write("D/notes.zarv.txt", "a side file of the manifests' kind");
    fs::create_directory(folder / "D/sub");

    const Outcome left = Pack(folder);
    // Files the manifest does not name are a warning, not a refusal: the archive is still written,
    // and equal to the original.
    EXPECT_EQ(1, left.status) << BuildName(build) << left.err;
    EXPECT_NE(std::string::npos, left.err.find("NEW.TXT")) << left.err;
    EXPECT_NE(std::string::npos, left.err.find("AAA")) << left.err;
    EXPECT_EQ(std::string::npos, left.err.find("notes")) << left.err;
    EXPECT_EQ(archive.index, ReadWhole(folder / "new/B.HED")) << BuildName(build);

    const Outcome add = Pack(folder, {"--add"});
    // NEW.TXT and AAA are entries now and no longer reported. Only the folder still causes status
    // 1, since --add takes files and does not descend.
    EXPECT_EQ(1, add.status) << BuildName(build) << add.err;
    EXPECT_NE(std::string::npos, add.err.find("sub\" is a folder; left out")) << add.err;
    EXPECT_EQ(std::string::npos, add.err.find("NEW.TXT")) << add.err;
    EXPECT_EQ(added, ReadWhole(folder / "new/B.HED")) << BuildName(build);
    EXPECT_EQ("<<bmpwaveanew>>", ReadWhole(folder / "new/PACK.DAT")) << BuildName(build);
  }
}

// Builds the text of a manifest whose entries are all empty and share one file, so that the number
// of entries is the only limit it exceeds. The fields have their full width: 30 hex digits make
// the 15 bytes of a data-file name, and 32 make the 16 bytes of an entry name.
std::string ManyEntries(std::uint32_t count) {
  std::string manifest =
      "{\"zarv_manifest\":1,\"data_file_hex\":\"5041434b2e444154" + std::string(14, '0') +
      "\","
      "\"count\":" +
      std::to_string(count) + ",\"closing\":{\"name_hex\":\"" + std::string(32, '0') +
      "\",\"offset\":0},\"data_before\":null,\"data_after\":null,\"index_trailer\":null,"
      "\"entries\":[";
  for (std::uint32_t k = 0; k < count; ++k) {
    // The s suffix makes the middle literal a std::string. Without it this would try to add two
    // character pointers, which does not compile.
    manifest += (k == 0 ? "" : ",") + "{\"index\":"s + std::to_string(k) + ",\"name_hex\":\"" +
                std::string(32, '0') +
                "\",\"offset\":0,\"size\":0,\"file\":\"OPEN.WAV\",\"written\":true}";
  }
  return manifest + "]}";
}

TEST(Pack, RefusesWhatTheArchiveCannotHoldAndWritesNothing) {
  using Prepare = std::function<void(const ArchiveFolder&)>;
  // The inner lambda captures name and bytes by value, because it runs in the loop below, long
  // after this call and its arguments are gone.
  const auto add = [](const std::string& name, std::string bytes = "x") {
    return
        [name, bytes](const ArchiveFolder& folder) { folder.Folder().Write("D/" + name, bytes); };
  };
  const Prepare nothing = [](const ArchiveFolder&) {};
  const struct {
    const char* what;
    // Runs after Extract and changes only D, so that new/ can be compared with its state from
    // before.
    Prepare prepare;
    std::vector<std::string> args;
    // Status 2 alone would not tell one refusal from another. These texts tie it to the check the
    // case is about, so a case cannot pass because pack refused for some other reason.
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
         // A copy under another name is just as valid as the first, so pack cannot choose between
         // them and must ask for --manifest.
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
         // D is extracted afresh with a pattern that matches TITLE.BMP alone. The new manifest
         // still lists the other entries but marks them as not written, and pack must say so
         // rather than call OPEN.WAV a lost file.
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
           // Two files of 2^31 bytes make 4,294,967,296, one more than a 32-bit offset can hold,
           // even before the 11 bytes of the other entries. Resizing sets the length without the
           // test having to write that much.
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
      // An older pair stands in the way of the new one. A refusal must leave both files with their
      // old contents, which a merely empty folder could not show.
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
      // Compares names and contents, so a replaced file, a missing one or a leftover temporary
      // would each show.
      EXPECT_EQ(before, TreeOf(folder / "new")) << what;
    }
  }
}

// The manifest extract wrote, with its first `from` made `to`.
void EditManifest(const ArchiveFolder& folder, const std::string& from, const std::string& to) {
  std::string manifest = ReadWhole(folder / "D/A.HED.zarv.json");
  // Only the first match changes, so `from` has to be specific. "offset":0 with its comma finds
  // the first entry: the closing record's offset is the last member of its object and has no comma
  // after it.
  const std::size_t at = manifest.find(from);
  // An edit that matches nothing would leave a valid manifest, and the case would no longer test
  // what it names.
  ASSERT_NE(std::string::npos, at) << from;
  folder.Folder().Write("D/A.HED.zarv.json", manifest.replace(at, from.size(), to));
}

TEST(Pack, RefusesAManifestWithAMemberMissingOrWrongAndWritesNothing) {
  // Each edit keeps the text well-formed JSON, so the refusal has to come from the check on the
  // member itself. Where "entries" becomes 7, for example, the old array is kept under the key
  // "ignored". An offset of 1000 fails because the first entry would need 1000 bytes before it,
  // while data_before is null and gives 0.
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
      // The message must name the manifest as well as the member, so that a person knows which
      // file to mend.
      EXPECT_NE(std::string::npos, pack.err.find("A.HED.zarv.json")) << what << "\n" << pack.err;
      EXPECT_NE(std::string::npos, pack.err.find(c.needle)) << what << "\n" << pack.err;
      // Here new/ starts empty and must stay so, without even a temporary file.
      EXPECT_TRUE(NamesIn(folder / "new").empty()) << what;
    }
  }
}

// The added members reuse known keys at other depths. A "written" or "file" inside "note" must not
// replace the entry's own, and objects under "more" are no entries. Elements of "entries" that are
// not objects are passed over and not counted, since "count" still says 3.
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

TEST(Pack, LeavesNoNewDataFileWhenTheIndexCannotTakeItsPlace) {
  for (Build build : Builds()) {
    ArchiveFolder folder("index-blocked", build, ThreeEntries());
    Extract(folder);
    // A folder in the index's place takes no rename, once the data file has been renamed.
    fs::create_directories(folder / "new/B.HED");
    // Gives the blocking folder some content, so the comparison at the end can show that it was
    // left untouched.
    folder.Folder().Write("new/B.HED/keep", "keep");
    const Outcome pack = Pack(folder);
    EXPECT_EQ(2, pack.status) << BuildName(build) << pack.err;
    EXPECT_NE(std::string::npos, pack.err.find("new index in place")) << pack.err;
    EXPECT_NE(std::string::npos, pack.err.find("nothing written")) << pack.err;
    // The data file is in place by the time the index fails, so pack must take it away again.
    // Otherwise new/ would hold a data file with no index to describe it.
    EXPECT_EQ((Tree{{"B.HED/keep", "keep"}}), TreeOf(folder / "new")) << BuildName(build);
  }
}

TEST(Pack, MakesTheIndexFolderWhenMissingOnlyOnceEveryCheckPassed) {
  for (Build build : Builds()) {
    ArchiveFolder folder("no-folder", build, ThreeEntries());
    Extract(folder);
    // Naming the data file like the index makes pack refuse. Not even the outermost missing folder
    // may exist afterwards.
    const Outcome refused =
        folder.Run({"pack", "D", "-o", "missing/deeper/B.HED", "--data", "B.HED"});
    EXPECT_EQ(2, refused.status) << BuildName(build) << refused.err;
    EXPECT_FALSE(fs::exists(folder / "missing")) << BuildName(build);

    // The same command without the clash makes both folder levels and puts the data file beside
    // the index there.
    const Outcome pack = folder.Run({"pack", "D", "-o", "missing/deeper/B.HED"});
    EXPECT_EQ(0, pack.status) << BuildName(build) << pack.err;
    EXPECT_EQ(ThreeEntries().index, ReadWhole(folder / "missing/deeper/B.HED")) << BuildName(build);
    EXPECT_EQ(ThreeEntries().data, ReadWhole(folder / "missing/deeper/PACK.DAT"))
        << BuildName(build);
  }
}

// In the folder of the original archive, the manifest's data-file name is the
// original's data file: pack must not write over it.
TEST(Pack, ReplacesNoOtherArchivesDataFile) {
  for (Build build : Builds()) {
    ArchiveFolder folder("other-data", build, ThreeEntries());
    ASSERT_EQ(0, folder.Run({"extract", "A.HED", "-o", "out"}).status);
    // MOD.HED does not exist yet, so nothing shows that the PACK.DAT in this folder belongs to it.
    // Pack must refuse and point to --data.
    const Outcome refused = folder.Run({"pack", "out", "-o", "MOD.HED"});
    EXPECT_EQ(2, refused.status) << BuildName(build) << refused.err;
    EXPECT_NE(std::string::npos, refused.err.find("--data NAME")) << refused.err;
    EXPECT_EQ(ThreeEntries().data, ReadWhole(folder / "PACK.DAT")) << BuildName(build);
    EXPECT_FALSE(fs::exists(folder / "MOD.HED")) << BuildName(build);

    const Outcome named = folder.Run({"pack", "out", "-o", "MOD.HED", "--data", "MOD.DAT"});
    EXPECT_EQ(0, named.status) << BuildName(build) << named.err;
    EXPECT_EQ(ThreeEntries().data, ReadWhole(folder / "PACK.DAT")) << BuildName(build);
    EXPECT_EQ(ThreeEntries().data, ReadWhole(folder / "MOD.DAT")) << BuildName(build);
    // The index names its own data file: packing again replaces both.
    EXPECT_EQ(0, folder.Run({"pack", "out", "-o", "MOD.HED", "--data", "MOD.DAT"}).status);
  }
}

// pack's targets are never read as entries, nor are the temporaries of a run
// that ended before it could remove them.
TEST(Pack, NeverPacksItsOwnTargetsOrTemporaries) {
  for (Build build : Builds()) {
    TestFolder folder(std::string("own-targets-") + BuildName(build));
    fs::create_directories(folder / "D");
    folder.Write("D/A.TXT", "a");
    folder.Write("D/B.TXT", "bb");
    folder.Write("D/.zarv-7.tmp", "left by a run that was killed");
    // The leftover temporary is missing here on purpose: the entries are A.TXT at 0 and B.TXT at
    // 1, ending at 3. Status 0 below means it is not even warned about.
    const std::string index = IndexBytes("P.DAT", {{"A.TXT", 0}, {"B.TXT", 1}, {"", 3}});
    // The first run puts P.HED and P.DAT into the very folder being packed. The second finds them
    // there and must give the same bytes, not an archive that contains its predecessor.
    for (int run = 0; run < 2; ++run) {
      const Outcome pack = RunZarv(build, folder.Path(), {"pack", "D", "-o", "D/P.HED"});
      EXPECT_EQ(0, pack.status) << BuildName(build) << run << pack.err;
      EXPECT_EQ(index, ReadWhole(folder / "D/P.HED")) << BuildName(build) << run;
      EXPECT_EQ("abb", ReadWhole(folder / "D/P.DAT")) << BuildName(build) << run;
    }
  }
}

// A new index or data file in the place of a file that pack reads would
// leave a folder that can no longer be packed.
TEST(Pack, RefusesATargetThatIsOneOfItsSources) {
  // In order, the targets are an entry's file as the index, an entry's file as the data file, the
  // manifest as the data file and the manifest as the index.
  const std::vector<std::vector<std::string>> cases = {
      {"pack", "D", "-o", "D/TITLE.BMP"},
      {"pack", "D", "-o", "D/N.HED", "--data", "OPEN.WAV"},
      {"pack", "D", "-o", "D/N.HED", "--data", "A.HED.zarv.json"},
      {"pack", "D", "-o", "D/A.HED.zarv.json"},
  };
  for (Build build : Builds()) {
    for (const auto& args : cases) {
      ArchiveFolder folder("target-source", build, ThreeEntries());
      Extract(folder);
      const Tree before = TreeOf(folder / "D");
      const Outcome pack = folder.Run(args);
      EXPECT_EQ(2, pack.status) << BuildName(build) << args[3] << pack.err;
      EXPECT_NE(std::string::npos, pack.err.find("which pack reads")) << pack.err;
      EXPECT_TRUE(before == TreeOf(folder / "D")) << BuildName(build) << args[3];
    }
  }
}

// Under Wine a link on the Linux side is the file it names, so only the
// native build can show these.
TEST(Pack, FollowsNoLinkUnlessAskedAndReportsWhatIsNoFile) {
  ArchiveFolder folder("links", Build::Native, ThreeEntries());
  Extract(folder);
  folder.Folder().Write("secret", "private");
  fs::remove(folder / "D/TITLE.BMP");
  // A relative link is resolved from the folder that holds it, so "../secret" in D is the file
  // beside D.
  fs::create_symlink("../secret", folder / "D/TITLE.BMP");
  const Outcome refused = Pack(folder);
  EXPECT_EQ(2, refused.status) << refused.err;
  EXPECT_NE(std::string::npos,
            refused.err.find("TITLE.BMP\" is a link, which pack follows only with --follow-links"))
      << refused.err;
  EXPECT_EQ((std::vector<std::string>{}), NamesIn(folder / "new"));

  const Outcome followed = Pack(folder, {"--follow-links"});
  EXPECT_EQ(0, followed.status) << followed.err;
  // The link's target supplies the entry's bytes: "private" stands where "bmp" was, and the two
  // other entries follow it.
  EXPECT_EQ("privatewavetext", ReadWhole(folder / "new/PACK.DAT"));

  fs::rename(folder / "D/A.HED.zarv.json", folder / "manifest");
  fs::create_symlink("../manifest", folder / "D/A.HED.zarv.json");
  const Outcome manifest = Pack(folder, {"--follow-links"});
  EXPECT_EQ(0, manifest.status) << manifest.err;
  // TITLE.BMP is still a link as well, but the manifest is needed first to know the entries, so it
  // is the one the message must name.
  const Outcome linked = Pack(folder);
  EXPECT_EQ(2, linked.status) << linked.err;
  EXPECT_NE(std::string::npos, linked.err.find("A.HED.zarv.json\" is a link")) << linked.err;
  fs::remove(folder / "D/A.HED.zarv.json");
  fs::rename(folder / "manifest", folder / "D/A.HED.zarv.json");

  // With a regular file back in place, no entry of the manifest is a link any more. What is added
  // next is unknown to the manifest, which calls for a warning instead of a refusal.
  fs::remove(folder / "D/TITLE.BMP");
  folder.Folder().Write("D/TITLE.BMP", "bmp");
  fs::create_symlink("../secret", folder / "D/extra");
  fs::create_directory(folder / "D/sub");
  // Opening a pipe for reading normally waits until someone writes to it. Pack has to recognise it
  // by its type, or this test would hang.
  ASSERT_EQ(0, mkfifo((folder / "D/pipe").c_str(), 0600));
  for (const char* add : {"", "--add"}) {
    // The empty string stands for a run without the option. It must become an empty list, as it
    // would otherwise reach pack as an empty argument.
    const Outcome left =
        Pack(folder, add[0] ? std::vector<std::string>{add} : std::vector<std::string>{});
    EXPECT_EQ(1, left.status) << add << left.err;
    for (const char* warning :
         {"D/extra\" is a link", "D/sub\" is a folder", "D/pipe\" is no regular file"}) {
      EXPECT_NE(std::string::npos, left.err.find(warning)) << add << left.err;
    }
    // With --add the index is the same as without it, because none of the three is a regular file
    // that could become an entry.
    EXPECT_EQ(ThreeEntries().index, ReadWhole(folder / "new/B.HED")) << add;
  }
}

// Two packs putting their pairs in place at once could leave the index of one
// beside the data file of the other. Windows needs no lock: a file being
// written there is open to no one else.
TEST(Pack, RefusesAFolderThatAnotherZarvIsWritingInto) {
  ArchiveFolder folder("locked", Build::Native, ThreeEntries());
  Extract(folder);
  // The lock is taken on the folder itself, so no lock file appears in new/ and the listing below
  // can be empty.
  const int held = open((folder / "new").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(0, flock(held, LOCK_EX | LOCK_NB));
  // The lock is held until this call returns, so pack has to give up at once: if it waited for the
  // lock, the test would never end.
  const Outcome pack = Pack(folder);
  // Closing the descriptor releases the lock. The last pack then succeeds with nothing else
  // changed, which shows that the lock was the only obstacle.
  close(held);
  EXPECT_EQ(2, pack.status) << pack.err;
  EXPECT_NE(std::string::npos, pack.err.find("another zarv is writing into \"new\"")) << pack.err;
  EXPECT_EQ(std::vector<std::string>{}, NamesIn(folder / "new"));
  EXPECT_EQ(0, Pack(folder).status);
}

}  // namespace
