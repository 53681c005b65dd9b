// extract on both builds: what it writes, what it leaves, and its status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "ArchiveCase.h"

namespace {

using namespace std::string_literals;
using Json = nlohmann::json;
using Tree = std::map<std::string, std::string>;

// Runs zarv's extract command on each build that Builds() gives and checks its exit status, its
// messages and the files it leaves. A test packs an archive in memory, lays it down as A.HED and
// PACK.DAT in a test folder, runs the command there and reads the result back with NamesIn, TreeOf
// or ReadWhole. Across these cases status 0 means all was done as asked, 1 that the run finished
// with something to report, and 2 that it refused or stopped. ThreeEntries is the archive most
// tests share; its third name is 表 in CP932, whose second byte equals an ASCII backslash.
ArchiveBytes ThreeEntries() {
  return PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wave"}, {"\x95\x5C.TXT", "text"}});
}

TEST(Extract, WritesEveryEntryAndTheManifestLastAndNothingOnStandardOutput) {
  for (Build build : Builds()) {
    ArchiveFolder folder("all", build, ThreeEntries());
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out"});
    EXPECT_EQ(0, extract.status) << BuildName(build) << extract.err;
    EXPECT_EQ("", extract.out);
    EXPECT_EQ("", extract.err);
    const Tree tree = TreeOf(folder / "out");
    // The whole list is compared, so a stray file fails the test too. It is in byte order: the
    // UTF-8 name begins with E8 and so comes after the ASCII names.
    EXPECT_EQ(
        (std::vector<std::string>{"A.HED.zarv.json", "OPEN.WAV", "TITLE.BMP", "\xE8\xA1\xA8.TXT"}),
        NamesIn(folder / "out"));
    EXPECT_EQ("wave", tree.at("OPEN.WAV"));
  }
}

TEST(Extract, SelectsEntriesByPatternOfTheDecodedNameIgnoringCase) {
  const struct {
    std::vector<std::string> patterns;
    int status;
    std::vector<std::string> files;  // entries written, in name order
  } cases[] = {
      {{"*.bmp"}, 0, {"TITLE.BMP"}},
      {{"?????.*", "\xE8\xA1\xA8*"}, 0, {"TITLE.BMP", "\xE8\xA1\xA8.TXT"}},
      {{"*.TXT"}, 0, {"\xE8\xA1\xA8.TXT"}},  // ZZ.TXT beside it is no argument
      {{"open.wav", "NONE"}, 1, {"OPEN.WAV"}},
      {{"NONE"}, 1, {}},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("patterns", build, ThreeEntries());
      // Were *.TXT expanded to file names before zarv matched it, it would become ZZ.TXT, match no
      // entry and end with 1 instead of 0.
      folder.Folder().Write("ZZ.TXT", "");
      // The options stand before the archive here and after it in other tests; both orders have to
      // work.
      std::vector<std::string> args = {"extract", "-o", "out", "A.HED"};
      args.insert(args.end(), c.patterns.begin(), c.patterns.end());
      const Outcome extract = folder.Run(args);
      EXPECT_EQ(c.status, extract.status) << BuildName(build) << " " << c.patterns[0];
      std::vector<std::string> written = NamesIn(folder / "out");
      // The manifest is dropped from the list so that the table needs to name entries only.
      written.erase(std::remove(written.begin(), written.end(), "A.HED.zarv.json"), written.end());
      EXPECT_EQ(c.files, written) << BuildName(build) << " " << c.patterns[0];
      // When no pattern matches, there is nothing to write, so not even the output folder may
      // appear.
      if (c.files.empty()) {
        EXPECT_FALSE(std::filesystem::exists(folder / "out"));
      }
      // A pattern without a match is quoted in the message, yet it doesn't hold back the others:
      // "open.wav" beside "NONE" still gives OPEN.WAV, with status 1.
      if (c.status == 1) {
        EXPECT_NE(std::string::npos, extract.err.find("\"NONE\""));
      }
    }
  }
}

// What list shows of a byte that is no text, U+FFFD, selects that entry.
TEST(Extract, SelectsAnEntryByTheNameListShows) {
  for (Build build : Builds()) {
    // FF is no CP932 character, so it decodes to U+FFFD, EF BF BD in UTF-8. The entry xy.TXT is
    // there to show that U+FFFD in a pattern matches itself and isn't a wildcard for one
    // character.
    ArchiveFolder folder("pattern-fffd", build, PackArchive({{"x\xFF.TXT", "1"}, {"xy.TXT", "2"}}));
    const Outcome listing = folder.Run({"list", "A.HED"});
    // Asserted, because the extract below proves nothing unless list really shows the name it uses
    // as a pattern.
    ASSERT_NE(std::string::npos, listing.out.find("x\xEF\xBF\xBD.TXT")) << listing.out;
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out", "x\xEF\xBF\xBD.*"});
    EXPECT_EQ(1, extract.status) << BuildName(build) << extract.err;  // renamed, with a warning
    // The pattern is held against the decoded name, while the file gets the name made from it,
    // where the undecodable byte has become an underscore.
    EXPECT_EQ((std::vector<std::string>{"A.HED.zarv.json", "x_.TXT"}), NamesIn(folder / "out"))
        << BuildName(build);
  }
}

TEST(Extract, MarksInTheManifestWhatASelectiveExtractDidNotWrite) {
  for (Build build : Builds()) {
    ArchiveFolder folder("manifest-selected", build, ThreeEntries());
    // Entries left out by a pattern are no cause for a warning, so the status stays 0.
    ASSERT_EQ(0, folder.Run({"extract", "A.HED", "OPEN.*", "-o", "out"}).status);
    const Json manifest = Json::parse(ReadWhole(folder / "out/A.HED.zarv.json"));
    // In archive order, TITLE.BMP, OPEN.WAV, 表.TXT: the manifest lists the entries that were not
    // selected as well.
    const bool written[] = {false, true, false};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(written[k], manifest["entries"][k]["written"]) << BuildName(build) << k;
    }
    EXPECT_EQ("not selected", manifest["entries"][0]["reason"]);
  }
}

// Keeps what rebuilds the archive: every name field whole, the side files.
TEST(Extract, ManifestHoldsEveryRawFieldAndTheBytesOutsideTheEntries) {
  // The s suffix keeps the bytes after the NUL, which a plain literal would lose on its way into a
  // std::string. Offsets 2, 5 and 9 cut the data below into "bmp" at 2 to 4 and "wave" at 5 to 8,
  // leaving "<<" before the first entry and ">>" from the closing offset on.
  std::string index =
      IndexBytes("PACK.DAT\0XY"s, {{"TITLE.BMP\0junk"s, 2}, {"ONE\xFF", 5}, {"CLOSING!", 9}}) +
      "tail";
  const ArchiveBytes archive = {index, "<<bmpwave>>"};
  // The manifest of the first build, kept so that the next one can be compared with it.
  std::string first;
  for (Build build : Builds()) {
    ArchiveFolder folder("manifest-raw", build, archive);
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out"});
    // The name ONE\xFF cannot be kept as it is and becomes ONE_, which is enough for status 1.
    EXPECT_EQ(1, extract.status) << BuildName(build) << extract.err;
    const Tree tree = TreeOf(folder / "out");
    EXPECT_EQ("<<", tree.at("A.HED.zarv.before"));
    EXPECT_EQ(">>", tree.at("A.HED.zarv.after"));
    EXPECT_EQ("tail", tree.at("A.HED.zarv.trailer"));
    // The file name ends at the first NUL, so "junk" has no part in it, though the manifest keeps
    // those bytes.
    EXPECT_EQ("bmp", tree.at("TITLE.BMP"));
    const Json manifest = Json::parse(tree.at("A.HED.zarv.json"));
    // The field is 15 bytes long: PACK.DAT, the NUL, then 58 59 for the XY behind it, then
    // padding. Keeping only the text up to the NUL would lose the XY when the archive is rebuilt.
    EXPECT_EQ("5041434b2e44415400585900000000", manifest["data_file_hex"]);
    EXPECT_EQ("5449544c452e424d50006a756e6b0000", manifest["entries"][0]["name_hex"]);
    EXPECT_EQ("4f4e45ff000000000000000000000000", manifest["entries"][1]["name_hex"]);
    EXPECT_EQ("ONE_", manifest["entries"][1]["file"]);
    // The closing record gives no file, but its name field can hold bytes too, so it is kept in
    // the same way as an entry's.
    EXPECT_EQ("434c4f53494e47210000000000000000", manifest["closing"]["name_hex"]);
    EXPECT_EQ(9, manifest["closing"]["offset"]);
    EXPECT_EQ(4, manifest["index_trailer"]["size"]);
    // On the first round the manifest is compared with itself; from the second on, anything that
    // depends on the build, such as a path separator, would show as a difference.
    if (first.empty()) first = tree.at("A.HED.zarv.json");
    EXPECT_EQ(first, tree.at("A.HED.zarv.json")) << "the builds' manifests differ";
  }
}

TEST(Extract, TreatsAFileThatExistsByTheExistingMode) {
  const struct {
    const char* mode;
    int status;
    const char* title;  // TITLE.BMP afterwards
    // Tells skip from stop: skip keeps the one file and writes the rest, stop leaves the other
    // entries and the manifest unwritten.
    bool othersWritten;
  } cases[] = {
      {"replace", 0, "bmp", true},
      {"skip", 1, "mine", true},
      {"stop", 2, "mine", false},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder(std::string("existing-") + c.mode, build, ThreeEntries());
      std::filesystem::create_directory(folder / "out");
      folder.Folder().Write("out/TITLE.BMP", "mine");
      const Outcome extract = folder.Run({"extract", "A.HED", "--existing", c.mode, "-o", "out"});
      EXPECT_EQ(c.status, extract.status) << BuildName(build) << c.mode << extract.err;
      EXPECT_EQ(c.title, ReadWhole(folder / "out/TITLE.BMP")) << BuildName(build) << c.mode;
      EXPECT_EQ(c.othersWritten, std::filesystem::exists(folder / "out/OPEN.WAV"));
      EXPECT_EQ(c.othersWritten, std::filesystem::exists(folder / "out/A.HED.zarv.json"));
      // The kept file holds "mine" and not the entry's bytes, so the manifest must not count it as
      // written, while OPEN.WAV beside it does count.
      if (std::string(c.mode) == "skip") {
        const Json manifest = Json::parse(ReadWhole(folder / "out/A.HED.zarv.json"));
        EXPECT_EQ(false, manifest["entries"][0]["written"]) << BuildName(build);
        EXPECT_EQ("existing file kept", manifest["entries"][0]["reason"]) << BuildName(build);
        EXPECT_EQ(true, manifest["entries"][1]["written"]) << BuildName(build);
      }
    }
  }
}

TEST(Extract, ReplacesALinkAtTheTargetAndNeverWritesThroughIt) {
  for (Build build : Builds()) {
    ArchiveFolder folder("link", build, ThreeEntries());
    folder.Folder().Write("outside", "untouched");
    std::filesystem::create_directory(folder / "out");
    // A link's target is read from the folder the link is in, so "../outside" from out/ is the
    // file written above.
    std::filesystem::create_symlink("../outside", folder / "out/TITLE.BMP");
    // exists() follows links and reports false for this one, so a check by it alone would see a
    // free name, and opening that name to write would create ../gone.
    std::filesystem::create_symlink("../gone", folder / "out/OPEN.WAV");  // dangling
    folder.Folder().Write("other name", "untouched");
    // A hard link doesn't show as a link; writing into the file in place would change "other name"
    // as well.
    std::filesystem::create_hard_link(folder / "other name", folder / "out/\xE8\xA1\xA8.TXT");
    // No --existing is given, and names that are taken are still replaced with status 0: that is
    // the default mode.
    EXPECT_EQ(0, folder.Run({"extract", "A.HED", "-o", "out"}).status) << BuildName(build);
    EXPECT_EQ("untouched", ReadWhole(folder / "outside"));
    EXPECT_EQ("untouched", ReadWhole(folder / "other name"));
    EXPECT_EQ("text", ReadWhole(folder / "out/\xE8\xA1\xA8.TXT"));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "out/TITLE.BMP"));
    EXPECT_EQ("bmp", ReadWhole(folder / "out/TITLE.BMP"));
    EXPECT_EQ("wave", ReadWhole(folder / "out/OPEN.WAV"));
  }
}

TEST(Extract, StrictRefusesASelectedEntryWhoseFileNameDiffers) {
  // CON.TXT would be written as _CON.TXT. With no pattern it is selected and the run refused; with
  // "TITLE.*" it is not selected and does no harm; with "CON*" it is the only one selected.
  const struct {
    std::vector<std::string> patterns;
    int status;
  } cases[] = {{{}, 2}, {{"TITLE.*"}, 0}, {{"CON*"}, 2}};
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("strict", build,
                           PackArchive({{"TITLE.BMP", "bmp"}, {"CON.TXT", "con"}}));
      std::vector<std::string> args = {"extract", "A.HED", "--strict", "-o", "out"};
      args.insert(args.end(), c.patterns.begin(), c.patterns.end());
      const Outcome extract = folder.Run(args);
      EXPECT_EQ(c.status, extract.status) << BuildName(build) << extract.err;
      // The refusal comes before anything is created, so the output folder exists only after a run
      // that succeeded.
      EXPECT_EQ(c.status == 0, std::filesystem::exists(folder / "out")) << BuildName(build);
      if (c.status == 2) {
        EXPECT_NE(std::string::npos, extract.err.find("\"_CON.TXT\""));
      }
    }
  }
}

TEST(Extract, GivesEachSafeNameRuleItsFileNameAndWarns) {
  // The rows form one archive, so their order matters: a repeated name gets its number from the
  // rows before it, ignoring case. The empty name takes "_", so the later "_" becomes "_ (2)" and
  // "<", first changed to "_", becomes "_ (3)". A.HED.zarv.json is numbered although no earlier
  // row has it, because the manifest needs that name.
  const struct {
    // Raw name bytes. In 81 20 FF the 81 would begin a two-byte character, but 20 cannot be its
    // second byte: only the 81 is replaced and the space stays, giving "_ _".
    std::string bytes;
    std::string file;
    std::vector<std::string> problems;
  } cases[] = {
      {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h", {"name-renamed"}},
      {"x/y\\z\x01", "x_y_z_", {"name-renamed"}},
      {"END. ", "END__", {"name-renamed"}},
      {"", "_", {"name-renamed"}},
      {"nul.txt", "_nul.txt", {"name-renamed"}},
      {"COM1", "_COM1", {"name-renamed"}},
      {"CON .x", "_CON .x", {"name-renamed"}},
      {"\x81\x20\xFF", "_ _", {"name-not-cp932"}},
      {"NUL\xFF", "NUL_", {"name-not-cp932"}},
      {"open.wav", "open.wav", {}},
      {"OPEN.WAV", "OPEN (2).WAV", {"name-repeated"}},
      {"Open.Wav", "Open (3).Wav", {"name-repeated"}},
      {"a.zarv.json", "a.zarv.json", {}},
      {"A.HED.zarv.json", "A.HED.zarv (2).json", {"name-repeated"}},
      {"_", "_ (2)", {"name-repeated"}},
      {"<", "_ (3)", {"name-renamed", "name-repeated"}},
  };
  std::vector<EntryBytes> entries;
  // Each entry holds its own expected file name as data, so the contents show which entry landed
  // in which file.
  for (const auto& c : cases) entries.push_back({c.bytes, c.file});
  for (Build build : Builds()) {
    ArchiveFolder folder("rules", build, PackArchive(entries));
    // list has to announce the same names that extract then uses, so one table serves for both.
    const Json listing = Json::parse(folder.Run({"list", "A.HED", "--json"}).out);
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out"});
    EXPECT_EQ(1, extract.status) << BuildName(build) << extract.err;
    const Tree tree = TreeOf(folder / "out");
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      EXPECT_EQ(cases[k].file, listing["entries"][k]["file"]) << BuildName(build) << k;
      // A row without problems becomes an empty JSON array, so the listing must hold [] there and
      // not null or a missing key.
      EXPECT_EQ(Json(cases[k].problems), listing["entries"][k]["problems"])
          << BuildName(build) << k;
      // Asserted, because at() in the next check throws when the file is missing.
      ASSERT_EQ(1u, tree.count(cases[k].file)) << BuildName(build) << cases[k].file;
      EXPECT_EQ(cases[k].file, tree.at(cases[k].file));
    }
  }
}

// An archive whose entries are not all known or not all there: nothing is
// written, not even the folder.
TEST(Extract, WritesNothingForAStructuralProblem) {
  // Valid with four bytes of data: A is 0 to 1, B is 2 to 3, and the closing offset 4 is exactly
  // the end. The cases cut this index short or pair it with three bytes, which puts the closing
  // offset beyond the data.
  const std::string good = IndexBytes("PACK.DAT", {{"A", 0}, {"B", 2}, {"", 4}});
  const struct {
    const char* code;
    std::string index;
    std::string data;
  } cases[] = {
      {"short-index", good.substr(0, 16), "data"},
      {"short-index", good.substr(0, good.size() - 1), "data"},
      {"decreasing-offset", IndexBytes("PACK.DAT", {{"A", 0}, {"B", 3}, {"", 2}}), "data"},
      {"decreasing-offset", IndexBytes("PACK.DAT", {{"A", 2}, {"B", 0}, {"", 4}}), "data"},
      {"beyond-data", good, "dat"},
      {"data-missing", IndexBytes("OTHER.DAT", {{"A", 0}, {"", 1}}), "data"},
      {"data-missing", IndexBytes("SUB/PACK.DAT", {{"A", 0}, {"", 1}}), "data"},
      {"data-missing", IndexBytes("NUL", {{"A", 0}, {"", 1}}), "data"},
      {"data-missing", IndexBytes("PACK\x81.DAT", {{"A", 0}, {"", 1}}), "data"},
      {"data-missing", IndexBytes("", {{"A", 0}, {"", 1}}), "data"},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("structural", build, {c.index, c.data});
      // What a missing check would find: a data file in a subfolder, a file named NUL.
      std::filesystem::create_directory(folder / "SUB");
      folder.Folder().Write("SUB/PACK.DAT", c.data);
      folder.Folder().Write("NUL", c.data);
      const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out"});
      EXPECT_EQ(2, extract.status) << BuildName(build) << c.code;
      EXPECT_NE(std::string::npos, extract.err.find(c.code)) << BuildName(build) << extract.err;
      EXPECT_FALSE(std::filesystem::exists(folder / "out")) << BuildName(build) << c.code;
      // test has to find the same problem as extract and to put it first in its JSON.
      const Outcome test = folder.Run({"test", "A.HED", "--json"});
      EXPECT_EQ(2, test.status);
      EXPECT_EQ(c.code, Json::parse(test.out)["problems"][0]["code"]) << BuildName(build);
    }
  }
}

TEST(Extract, RefusesToReplaceTheArchivesOwnFilesInTheArchivesFolder) {
  const struct {
    const char* name;
    int nativeStatus;
    // On Windows pack.dat would replace the data file being read; on Linux it is a new file beside
    // PACK.DAT, so that run succeeds.
    int windowsStatus;  // Windows finds pack.dat as PACK.DAT, Linux does not
  } cases[] = {{"PACK.DAT", 2, 2}, {"A.HED", 2, 2}, {"pack.dat", 0, 2}};
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder(std::string("own-files-") + c.name, build,
                           PackArchive({{"NEW", "n"}, {c.name, "xx"}}));
      const std::string index = ReadWhole(folder / "A.HED");
      const std::string data = ReadWhole(folder / "PACK.DAT");
      // Without -o the files go into the current folder, which here is the archive's own.
      const Outcome extract = folder.Run({"extract", "A.HED"});
      const int status = build == Build::Windows ? c.windowsStatus : c.nativeStatus;
      EXPECT_EQ(status, extract.status) << BuildName(build) << c.name << extract.err;
      EXPECT_EQ(index, ReadWhole(folder / "A.HED")) << BuildName(build);
      EXPECT_EQ(data, ReadWhole(folder / "PACK.DAT")) << BuildName(build);
      // NEW comes before the offending entry in the archive, so its absence shows that the refusal
      // precedes the first write.
      EXPECT_EQ(status == 0, std::filesystem::exists(folder / "NEW")) << BuildName(build);
    }
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// x/A.HED and x/PACK.DAT, one of them reached through a link or a second name
// in y/, the output folder, under the name of the archive's second entry.
TEST(Extract, NeverWritesIntoTheArchivesOwnFilesWhateverPathReachesThem) {
  const struct {
    const char* what;
    const char* name;
    std::function<void(const TestFolder&, const ArchiveBytes&)> make;
  } cases[] = {
      {"the data file a link to a file in the output folder", "foo.bin",
       [](const TestFolder& folder, const ArchiveBytes& archive) {
         folder.Write("x/A.HED", archive.index);
         folder.Write("y/foo.bin", archive.data);
         // y/foo.bin is the real data file, and the entry foo.bin would be written over it while
         // its bytes are still being read.
         fs::create_symlink("../y/foo.bin", fs::u8path(folder / "x/PACK.DAT"));
       }},
      {"the index a link to a file in the output folder", "A.HED",
       [](const TestFolder& folder, const ArchiveBytes& archive) {
         folder.Write("y/A.HED", archive.index);
         folder.Write("x/PACK.DAT", archive.data);
         fs::create_symlink("../y/A.HED", fs::u8path(folder / "x/A.HED"));
       }},
      {"a second name of the data file in the output folder", "copy",
       [](const TestFolder& folder, const ArchiveBytes& archive) {
         folder.Write("x/A.HED", archive.index);
         folder.Write("x/PACK.DAT", archive.data);
         // Neither name is a link here, so comparing paths or resolving links finds nothing; only
         // the identity of the file shows that both are one.
         fs::create_hard_link(fs::u8path(folder / "x/PACK.DAT"), fs::u8path(folder / "y/copy"));
       }},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      // With skip the archive's file is merely an existing one that is kept: the run goes on,
      // writes NEW and ends with 1. Without it the run is refused with 2 and NEW is not written.
      for (const bool skip : {false, true}) {
        TestFolder folder(std::string("own-elsewhere-") + BuildName(build));
        fs::create_directories(fs::u8path(folder / "x"));
        // Both folders must exist before make runs, since it puts files and links into them.
        fs::create_directories(fs::u8path(folder / "y"));
        const ArchiveBytes archive = PackArchive({{"NEW", "n"}, {c.name, "xx"}});
        c.make(folder, archive);
        std::vector<std::string> args = {"extract", "x/A.HED", "-o", "y"};
        if (skip) args.insert(args.end(), {"--existing", "skip"});
        const Outcome extract = RunZarv(build, folder.Path(), args);
        const std::string label =
            std::string(BuildName(build)) + " " + c.what + (skip ? " skip" : "");
        EXPECT_EQ(skip ? 1 : 2, extract.status) << label << extract.err;
        EXPECT_EQ(archive.index, ReadWhole(folder / "x/A.HED")) << label;
        EXPECT_EQ(archive.data, ReadWhole(folder / "x/PACK.DAT")) << label;
        EXPECT_EQ(skip, fs::exists(fs::u8path(folder / "y/NEW"))) << label;
        EXPECT_NE(std::string::npos,
                  extract.err.find(skip ? "kept the existing" : "the archive's own"))
            << label << extract.err;
      }
    }
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A link in the output folder, under an entry's name, to one of the archive's
// own files. Linux shows the link as a link: it is replaced by the entry's
// file. Wine shows it as the file it names: that is one of the archive's own,
// never opened to be written, so the run refuses it.
TEST(Extract, NeverWritesThroughALinkInTheOutputFolderToTheArchivesOwnFiles) {
  for (Build build : Builds()) {
    // Both files are tried, as the index needs the same protection as the data.
    for (const char* own : {"PACK.DAT", "A.HED"}) {
      TestFolder folder(std::string("link-to-own-") + BuildName(build));
      fs::create_directories(fs::u8path(folder / "x"));
      fs::create_directories(fs::u8path(folder / "y"));
      const ArchiveBytes archive = PackArchive({{"NEW", "n"}, {"data", "xx"}});
      folder.Write("x/A.HED", archive.index);
      folder.Write("x/PACK.DAT", archive.data);
      fs::create_symlink(std::string("../x/") + own, fs::u8path(folder / "y/data"));
      const Outcome extract = RunZarv(build, folder.Path(), {"extract", "x/A.HED", "-o", "y"});
      const std::string label = std::string(BuildName(build)) + " " + own;
      // This holds on both builds, whether the link was replaced or the run refused.
      EXPECT_EQ(archive.index, ReadWhole(folder / "x/A.HED")) << label;
      EXPECT_EQ(archive.data, ReadWhole(folder / "x/PACK.DAT")) << label;
      if (build == Build::Windows) {
        EXPECT_EQ(2, extract.status) << label << extract.err;
        EXPECT_NE(std::string::npos, extract.err.find("the archive's own")) << label << extract.err;
        // A refused run leaves the link as it found it.
        EXPECT_TRUE(fs::is_symlink(fs::u8path(folder / "y/data"))) << label;
      } else {
        EXPECT_EQ(0, extract.status) << label << extract.err;
        EXPECT_FALSE(fs::is_symlink(fs::u8path(folder / "y/data"))) << label;
        EXPECT_EQ("xx", ReadWhole(folder / "y/data")) << label;
      }
    }
  }
}

}  // namespace
