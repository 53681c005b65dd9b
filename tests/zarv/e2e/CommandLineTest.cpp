// The command line, exit statuses, the streams and the JSON documents, on
// both builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ArchiveCase.h"

namespace {

using namespace std::string_literals;
using Json = nlohmann::json;

ArchiveBytes CleanArchive() { return PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wave"}}); }

TEST(CommandLine, ExitsWithTheStatusOfWhatHappened) {
  // The statuses in the table: 0 for success, 1 for an archive that test has warnings about, 2 for
  // a file that is missing or an archive with an error, 7 for a command line that is not
  // understood.
  const struct {
    std::vector<std::string> args;
    int status;
    bool output;  // something on standard output
  } cases[] = {
      {{}, 7, false},
      {{"--help"}, 0, true},
      {{"extract", "--help"}, 0, true},
      {{"list", "A.HED", "--help"}, 0, true},
      {{"list"}, 7, false},
      {{"unpack", "A.HED"}, 7, false},
      {{"list", "A.HED", "--verbose"}, 7, false},
      {{"extract", "A.HED", "--existing", "maybe"}, 7, false},
      {{"list", "A.HED"}, 0, true},
      {{"--json", "list", "A.HED"}, 7, false},
      {{"test", "--json", "A.HED"}, 0, true},
      {{"list", "NONE.HED"}, 2, false},
      {{"test", "NONE.HED"}, 2, false},
      // list could list it; test reports its warnings.
      {{"list", "WARN.HED"}, 0, true},
      {{"list", "WARN.HED", "--json"}, 0, true},
      {{"test", "WARN.HED"}, 1, true},
      {{"list", "NODATA.HED"}, 2, true},
      {{"extract", "-q", "-o", "out", "A.HED", "--no-manifest", "*.WAV"}, 0, false},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("command-line", build, CleanArchive());
    // Its one entry runs from 0 to 3, inside the 7 bytes of PACK.DAT ("bmp" and "wave"), so the
    // data is there. What stands out is the name CON, which is given the file name _CON, as the
    // JSON test below shows.
    folder.Folder().Write("WARN.HED", IndexBytes("PACK.DAT", {{"CON", 0}, {"", 3}}));
    // NONE.DAT is not written, so the index can be read but its data file cannot be found. list
    // still prints what the index holds and then exits with 2.
    folder.Folder().Write("NODATA.HED", IndexBytes("NONE.DAT", {{"A", 0}, {"", 3}}));
    for (const auto& c : cases) {
      const Outcome run = folder.Run(c.args);
      // The first and last arguments are enough to tell the rows apart; the row without arguments
      // must not be indexed.
      const std::string what = std::string(BuildName(build)) + " " +
                               (c.args.empty() ? "" : c.args[0] + " " + c.args.back());
      EXPECT_EQ(c.status, run.status) << what << "\n" << run.err;
      EXPECT_EQ(c.output, !run.out.empty()) << what;
      // A failure has to explain itself on standard error. Status 1 is left out, since the
      // warnings may go to standard output.
      if (c.status == 2 || c.status == 7) {
        EXPECT_FALSE(run.err.empty()) << what;
      }
    }
    // Only the last row extracts. Its pattern leaves out TITLE.BMP, and --no-manifest keeps the
    // list to the one file.
    EXPECT_EQ(std::vector<std::string>{"OPEN.WAV"}, NamesIn(folder / "out"));
  }
}

TEST(CommandLine, NamesTheFileAndTheSystemsReasonOnStandardError) {
  for (Build build : Builds()) {
    ArchiveFolder folder("reasons", build, CleanArchive());
    // With a file named "out" in the way, the folder "out/sub" cannot be created on either build.
    folder.Folder().Write("out", "a file where the folder should be");
    const Outcome missing = folder.Run({"test", "NONE.HED"});
    EXPECT_NE(std::string::npos, missing.err.find("\"NONE.HED\"")) << missing.err;
    // The system's own words differ between the builds, so only the separator in front of them is
    // checked.
    EXPECT_NE(std::string::npos, missing.err.find(": ")) << missing.err;
    const Outcome blocked = folder.Run({"extract", "A.HED", "-o", "out/sub"});
    EXPECT_EQ(2, blocked.status) << BuildName(build);
    EXPECT_NE(std::string::npos, blocked.err.find("out")) << blocked.err;
    EXPECT_EQ("", blocked.out);
  }
}

TEST(CommandLine, JsonDocumentsHoldTheMembersAndAgreeBetweenBuilds) {
  // Bytes before, between names and after; a name with bytes after its NUL;
  // a data file cut short; bytes after the closing record.
  const std::string index =
      IndexBytes(std::string("PACK.DAT\0Z", 10),
                 {{std::string("TITLE.BMP\0xx", 12), 4}, {"\x95\x5C", 7}, {"CON", 9}, {"", 20}}) +
      "!";
  // The data has 16 bytes and the offsets are 4, 7, 9 and, for the closing record, 20. So 4 bytes
  // lie before the first entry, the sizes are 3, 2 and 11, and the last entry ends 4 bytes past
  // the data.
  const ArchiveBytes archive = {index, "0123456789ABCDEF"};
  std::string first;
  for (Build build : Builds()) {
    ArchiveFolder folder("json", build, archive);
    for (const char* command : {"list", "test"}) {
      const Outcome run = folder.Run({command, "A.HED", "--json"});
      EXPECT_EQ(2, run.status) << BuildName(build) << command;
      const Json document = Json::parse(run.out);
      EXPECT_EQ("A.HED", document["index"]);
      EXPECT_EQ("PACK.DAT", document["data_file"]);
      // The hex shows the whole field of 15 bytes: the 8 of the name, the NUL, the Z after it and
      // 5 zeros. The plain data_file stops at the NUL.
      EXPECT_EQ("5041434b2e444154005a0000000000"s, document["data_file_hex"]);
      EXPECT_EQ(3, document["count"]);
      EXPECT_EQ(16, document["data_size"]);
      const Json& entries = document["entries"];
      ASSERT_EQ(3u, entries.size());
      // An entry's hex stops at the NUL, so the "xx" behind it does not show.
      EXPECT_EQ("5449544c452e424d50", entries[0]["name_hex"]);
      EXPECT_EQ("955c", entries[1]["name_hex"]);
      // name is the text converted to UTF-8, while name_hex keeps the raw bytes.
      EXPECT_EQ("\xE8\xA1\xA8", entries[1]["name"]);
      EXPECT_EQ("_CON", entries[2]["file"]);
      EXPECT_EQ(9, entries[2]["offset"]);
      // 20 - 9, taken from the offsets alone; the data has only 7 bytes left from offset 9.
      EXPECT_EQ(11, entries[2]["size"]);
      EXPECT_EQ(Json({"beyond-data", "name-renamed"}), entries[2]["problems"]);
      std::vector<std::string> codes;
      for (const Json& problem : document["problems"]) {
        codes.push_back(problem["code"]);
        EXPECT_TRUE(problem["message"].is_string());
        EXPECT_TRUE(problem.contains("entry"));
      }
      // The order counts too: the problems of entries come first, then those of the archive as a
      // whole, whose entry is null.
      EXPECT_EQ((std::vector<std::string>{"beyond-data", "name-renamed", "bytes-before-first",
                                          "index-trailing-bytes"}),
                codes);
      EXPECT_EQ(2, document["problems"][0]["entry"]);
      EXPECT_TRUE(document["problems"][2]["entry"].is_null());
    }
    const Outcome listing = folder.Run({"list", "A.HED", "--json"});
    // The first build's text is kept and the next one's has to match it byte for byte, layout and
    // member order included.
    if (first.empty()) first = listing.out;
    EXPECT_EQ(first, listing.out) << "the builds' documents differ";
  }
}

TEST(CommandLine, JsonOfABrokenIndexStillListsWhatItHolds) {
  const struct {
    const char* code;
    std::string index;
    // Json rather than numbers, because an entry without a usable end has the size null. In the
    // index that claims 3 records and holds 2, A ends where B starts, at 2, but nothing says where
    // B ends. With offsets 0, 3 and 1, A has 3 bytes, B would have -2 and gets null, and the
    // problem names record 2, where the offset drops.
    std::vector<Json> sizes;
    Json entryOfProblem;
  } cases[] = {
      {"index-unreadable", "", {}, nullptr},
      {"short-index", std::string("PACK.DAT"), {}, nullptr},
      {"short-index", IndexBytes("PACK.DAT", 3, {{"A", 0}, {"B", 2}}), {2, nullptr}, nullptr},
      {"decreasing-offset", IndexBytes("PACK.DAT", {{"A", 0}, {"B", 3}, {"", 1}}), {3, nullptr}, 2},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("broken", build, {c.index, "data"});
      // The case without index bytes asks for a file that is not in the folder.
      const std::string index = c.index.empty() ? "NONE.HED" : "A.HED";
      const Outcome run = folder.Run({"list", index, "--json"});
      EXPECT_EQ(2, run.status) << BuildName(build) << c.code;
      const Json document = Json::parse(run.out);
      EXPECT_EQ(index, document["index"]);
      EXPECT_EQ(c.code, document["problems"][0]["code"]) << BuildName(build);
      EXPECT_EQ(c.entryOfProblem, document["problems"][0]["entry"]) << BuildName(build);
      std::vector<Json> sizes;
      for (const Json& entry : document["entries"]) sizes.push_back(entry["size"]);
      EXPECT_EQ(c.sizes, sizes) << BuildName(build) << c.code;
    }
  }
}

// The count in a data file's first bytes claims thousands of records that
// would be noise: the problem and where the index is, then no rows.
TEST(CommandLine, ADataFileGivenAsIndexGetsAHintInsteadOfRowsOfNoise) {
  // Read as an index, the first 15 bytes are the data-file name and the next two, 10 27, are the
  // count, low byte first: 0x2710, or 10000. The 300 bytes after them make 15 records of 20 bytes,
  // a name field of 16 and an offset of 4.
  const std::string data =
      "0123456789ABCDE"
      "\x10\x27" +
      std::string(300, 'z');
  for (Build build : Builds()) {
    // The closing offset 317 is the length of the data, 15 + 2 + 300, so the real index beside it
    // fits its data file.
    ArchiveFolder folder("data-as-index", build, {IndexBytes("PACK.DAT", {{"", 317}}), data});
    // The hint has to find this one too, so the extension is matched in either case.
    folder.Folder().Write("b.hed", "");
    for (const char* command : {"list", "test"}) {
      const Outcome run = folder.Run({command, "PACK.DAT"});
      const std::string what = std::string(BuildName(build)) + " " + command;
      EXPECT_EQ(2, run.status) << what;
      const std::string shown = run.out + run.err;
      EXPECT_NE(std::string::npos, shown.find("short-index")) << what << "\n" << shown;
      EXPECT_NE(std::string::npos, shown.find("may be a data file")) << what << "\n" << shown;
      EXPECT_NE(std::string::npos, shown.find("beside it: \"A.HED\", \"b.hed\"")) << shown;
      // One line for the problem and one for the hint, over both streams together; a row of noise
      // would make it more.
      EXPECT_EQ(2, std::count(shown.begin(), shown.end(), '\n')) << what << "\n" << shown;
    }
    const Outcome json = folder.Run({"list", "PACK.DAT", "--json"});
    EXPECT_EQ(2, json.status);
    const Json document = Json::parse(json.out);
    // The JSON gives the count as claimed, but only the 15 records that are really there.
    EXPECT_EQ(10000, document["count"]) << BuildName(build);
    EXPECT_EQ(15u, document["entries"].size()) << BuildName(build);
  }
}

}  // namespace
