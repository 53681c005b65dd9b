// Names come out the same on both builds, whatever the code page: the Windows
// build runs without a Japanese locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ArchiveCase.h"

namespace {

using Json = nlohmann::json;

struct NameCase {
  std::string bytes;
  std::string file;  // UTF-8
};

const NameCase NAME_CASES[] = {
    {"\x95\x5C.TXT", "\xE8\xA1\xA8.TXT"},              // 表: trail byte 0x5C
    {"\x83\x7C\x83\x5C", "\xE3\x83\x9D\xE3\x82\xBD"},  // ポソ: trail bytes 0x7C, 0x5C
    {"\x89\x5C", "\xE5\x99\x82"},                      // 噂
    {"\x80", "\xC2\x80"},
    {"\x81\x5F", "\xEF\xBC\xBC"},
    {"\x81\x60", "\xEF\xBD\x9E"},
    {"\x81\x61", "\xE2\x88\xA5"},
    {"\x81\x7C", "\xEF\xBC\x8D"},
    {"\x81\x91", "\xEF\xBF\xA0"},
    {"\x81\x92", "\xEF\xBF\xA1"},
    {"\x81\xCA", "\xEF\xBF\xA2"},
    {"\x87\x40", "\xE2\x91\xA0"},  // NEC row 13
    {"\x87\x90", "\xE2\x89\x92"},
    {"\xED\x40", "\xE7\xBA\x8A"},      // NEC-selected IBM extensions
    {"\xEE\xF9", "\xEF\xBF\xA2 (2)"},  // the same ￢ as 0x81CA
    {"\xFA\x40", "\xE2\x85\xB0"},      // IBM extensions
    {"\xFA\x55", "\xEF\xBF\xA4"},
    {"\xFC\x4B", "\xE9\xBB\x91"},
    {"\x81\x5C\\", "\xE2\x80\x95_"},  // a trail 0x5C, then a real backslash
    {"A\xA0\xFD", "A__"},
};

ArchiveBytes NamesArchive() {
  std::vector<EntryBytes> entries;
  for (const NameCase& c : NAME_CASES) entries.push_back({c.bytes, c.file});
  return PackArchive(entries);
}

TEST(Names, ComeOutAsCodePage932GivesThemAndAlikeOnBothBuilds) {
  std::string firstListing;
  std::map<std::string, std::string> firstTree;
  for (Build build : Builds()) {
    ArchiveFolder folder("names", build, NamesArchive());
    const Outcome listing = folder.Run({"list", "A.HED", "--json"});
    EXPECT_EQ(0, listing.status) << BuildName(build) << listing.err;  // renamed ones warn
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out", "-q"});
    EXPECT_EQ(1, extract.status) << BuildName(build) << extract.err;

    const std::map<std::string, std::string> tree = TreeOf(folder / "out");
    for (const NameCase& c : NAME_CASES) {
      ASSERT_EQ(1u, tree.count(c.file)) << BuildName(build) << " " << c.file;
      EXPECT_EQ(c.file, tree.at(c.file));  // each entry's bytes are its own name
    }
    if (firstListing.empty()) {
      firstListing = listing.out;
      firstTree = tree;
    } else {
      EXPECT_EQ(firstListing, listing.out) << "the builds list differently";
      EXPECT_EQ(firstTree, tree) << "the builds extract differently";
    }
  }
}

// Every single byte and every lead byte with every trail byte, one entry
// each: both builds decode all of them alike.
TEST(Names, EveryCp932CodeDecodesAlikeOnBothBuilds) {
  std::vector<IndexRecord> records;
  for (int first = 1; first < 0x100; ++first) {
    const bool lead = (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC);
    for (int second = lead ? 1 : 0; second < (lead ? 0x100 : 1); ++second) {
      std::string name(1, static_cast<char>(first));
      if (lead) name += static_cast<char>(second);
      records.push_back({name, 0});
    }
  }
  records.push_back({"", 0});
  ArchiveBytes archive = {IndexBytes("PACK.DAT", records), ""};
  std::vector<Json> names;
  for (Build build : Builds()) {
    ArchiveFolder folder("every-code", build, archive);
    const Outcome listing = folder.Run({"list", "A.HED", "--json"});
    const Json document = Json::parse(listing.out);
    Json decoded = Json::array();
    for (const Json& entry : document["entries"]) decoded.push_back(entry["name"]);
    ASSERT_EQ(records.size() - 1, decoded.size()) << BuildName(build);
    names.push_back(decoded);
  }
  for (std::size_t k = 0; k < names[0].size() && names.size() == 2; ++k) {
    EXPECT_EQ(names[0][k], names[1][k]) << "entry " << k;
  }
}

// A path beyond 260 characters needs the extended-length form on Windows.
TEST(Names, ExtractIntoAFolderPathBeyond260Characters) {
  for (Build build : Builds()) {
    ArchiveFolder folder("long-path", build,
                         PackArchive({{"TITLE.BMP", "bmp"}, {"\x95\x5C", "hyo"}}));
    std::string deep = "out";
    for (int level = 0; level < 4; ++level) deep += "/" + std::string(80, 'k' + level);
    ASSERT_GT(std::filesystem::absolute(folder / deep).string().size(), 260u);
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", deep});
    EXPECT_EQ(0, extract.status) << BuildName(build) << extract.err;
    EXPECT_EQ(ReadWhole(folder / (deep + "/TITLE.BMP")), "bmp") << BuildName(build);
    EXPECT_EQ(ReadWhole(folder / (deep + "/\xE8\xA1\xA8")), "hyo") << BuildName(build);
    EXPECT_EQ(3u, NamesIn(folder / deep).size()) << BuildName(build);  // and the manifest
  }
}

// No name drives the terminal or forges a line: a control character shows as
// its escape wherever a person reads the name.
TEST(Names, ShowEscapedInEveryHumanOutputSoOneEntryIsOneLine) {
  const std::vector<EntryBytes> entries = {{"\x1b]2;T\x07\x1b[2J", "1"},
                                           {"ok\rEVIL", "2"},
                                           {"x\n    9 FORGED", "3"},
                                           {"back\\slash", "4"}};
  const auto plain = [](const std::string& text) {
    for (char c : text) {
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7f') return false;
    }
    return true;
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("escaped", build, PackArchive(entries));
    const Outcome listing = folder.Run({"list", "A.HED"});
    EXPECT_EQ(0, listing.status) << BuildName(build) << listing.err;
    EXPECT_EQ(1 + entries.size(), std::count(listing.out.begin(), listing.out.end(), '\n'))
        << listing.out;
    for (const char* shown : {"\\x1b]2;T\\x07\\x1b[2J -> ", "ok\\rEVIL -> ", "x\\n    9 FORGED -> ",
                              "back\\\\slash -> "}) {
      EXPECT_NE(std::string::npos, listing.out.find(shown)) << BuildName(build) << listing.out;
    }
    const std::vector<std::vector<std::string>> runs = {
        {"list", "A.HED"}, {"test", "A.HED"}, {"extract", "A.HED", "-o", "out"}};
    for (const auto& args : runs) {
      const Outcome run = folder.Run(args);
      EXPECT_TRUE(plain(run.out)) << BuildName(build) << " " << args[0] << "\n" << run.out;
      EXPECT_TRUE(plain(run.err)) << BuildName(build) << " " << args[0] << "\n" << run.err;
      EXPECT_NE(std::string::npos, (run.out + run.err).find("ok\\rEVIL")) << args[0];
    }
  }
}

}  // namespace
