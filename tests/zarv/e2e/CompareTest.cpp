// compare on both builds: identical archives, one change of each field, and
// an archive it cannot compare.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "CompareCase.h"

namespace {

using namespace std::string_literals;
using Json = nlohmann::json;

// B beside A, in b/.
Outcome CompareWith(const ArchiveFolder& folder, const ArchiveBytes& b, bool json) {
  // Used several times on one folder, each call writing its B over the last one, while A stays.
  std::filesystem::create_directories(folder / "b");
  folder.Folder().Write("b/B.HED", b.index);
  folder.Folder().Write("b/" + b.dataFile, b.data);
  std::vector<std::string> args = {"compare", "A.HED", "b/B.HED"};
  if (json) args.push_back("--json");
  return folder.Run(args);
}

TEST(Compare, FindsNothingBetweenCopiesOfOneArchive) {
  for (Build build : Builds()) {
    ArchiveFolder folder("same", build, Made(Parts()));
    const Outcome json = CompareWith(folder, Made(Parts()), true);
    EXPECT_EQ(0, json.status) << BuildName(build) << json.err;
    // Compared as a whole, so a further member in the document would fail the test as well.
    EXPECT_EQ(Json::parse("{\"identical\": true, \"differences\": [], \"problems\": []}"),
              Json::parse(json.out));
    const Outcome text = CompareWith(folder, Made(Parts()), false);
    EXPECT_EQ(0, text.status);
    EXPECT_EQ("identical\n", text.out) << BuildName(build);
  }
}

TEST(Compare, NamesEachFieldThatDiffersAndTheEntryItBelongsTo) {
  // The change is made to the parts, before the offsets are worked out, so the archive stays
  // consistent. "waves" for "wave" moves LAST from 9 to 10, and still only the size and bytes of
  // entry 1 are to be reported.
  const auto changed = [](const std::function<void(Parts*)>& change) {
    Parts parts;
    change(&parts);
    return Made(parts);
  };
  const struct {
    const char* what;
    ArchiveBytes b;
    Json differences;  // field, entry, a, b
  } cases[] = {
      {"data-file name field",
       changed([](Parts* p) { p->dataName = "PACK.DAT\0X"s; }),
       {{"data_file_field", nullptr, Hex(Field("PACK.DAT", 15)), Hex(Field("PACK.DAT\0X"s, 15))}}},
      {"an entry more",
       changed([](Parts* p) {
         // Added at the end, so entries 0 to 2 keep their places. The new one is named by its
         // place in B, 3, and A's side of its rows is null.
         p->entries.push_back({"MORE", "m"});
       }),
       {{"count", nullptr, 3, 4},
        {"added", 3, nullptr, NameHex("MORE")},
        {"size", 3, nullptr, 1},
        {"bytes", 3, nullptr, Sha256Hex("m")}}},
      {"an entry less",
       changed([](Parts* p) { p->entries.pop_back(); }),
       {{"count", nullptr, 3, 2},
        {"removed", 2, NameHex("LAST"), nullptr},
        {"size", 2, 3, nullptr},
        {"bytes", 2, Sha256Hex("lst"), nullptr}}},
      {"name field",
       changed([](Parts* p) { p->entries[1].name = "OPEN.WAV\0x"s; }),
       {{"name_field", 1, NameHex("OPEN.WAV"), NameHex("OPEN.WAV\0x"s)}}},
      {"size, the later offsets following",
       changed([](Parts* p) { p->entries[1].content = "waves"; }),
       {{"size", 1, 4, 5}, {"bytes", 1, Sha256Hex("wave"), Sha256Hex("waves")}}},
      {"bytes",
       changed([](Parts* p) { p->entries[1].content = "wavy"; }),
       {{"bytes", 1, Sha256Hex("wave"), Sha256Hex("wavy")}}},
      {"first offset",
       changed([](Parts* p) { p->before = "<<<"; }),
       {{"offset", 0, 2, 3}, {"bytes_before_first", nullptr, Sha256Hex("<<"), Sha256Hex("<<<")}}},
      {"moved",
       changed([](Parts* p) { std::swap(p->entries[0], p->entries[2]); }),
       {{"moved", 0, 0, 2}, {"moved", 2, 2, 0}}},
      {"closing name field",
       changed([](Parts* p) { p->closing = "FIN"; }),
       {{"closing_name_field", nullptr, NameHex("END"), NameHex("FIN")}}},
      {"bytes after the closing offset",
       changed([](Parts* p) { p->after = ">]"; }),
       {{"bytes_after_closing", nullptr, Sha256Hex(">>"), Sha256Hex(">]")}}},
      {"index trailer",
       changed([](Parts* p) { p->trailer = "tale"; }),
       {{"index_trailer", nullptr, Sha256Hex("tail"), Sha256Hex("tale")}}},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("fields", build, Made(Parts()));
    for (const auto& c : cases) {
      const Outcome compare = CompareWith(folder, c.b, true);
      // Status 1 says that the archives were compared and differ; 2 is for those that cannot be
      // compared.
      EXPECT_EQ(1, compare.status) << BuildName(build) << " " << c.what << compare.err;
      Json expected = Json::array();
      for (const Json& d : c.differences) {
        expected.push_back({{"field", d[0]}, {"entry", d[1]}, {"a", d[2]}, {"b", d[3]}});
      }
      const Json document = Json::parse(compare.out);
      EXPECT_EQ(false, document["identical"]) << BuildName(build) << " " << c.what;
      // Arrays compare by order as well, so the rows of a case must stand in the order of the
      // report.
      EXPECT_EQ(expected, document["differences"]) << BuildName(build) << " " << c.what;
    }
    // Taken by position: index 4 is the case of the changed size. A row put in before it would
    // make this check look at another case.
    const Outcome text = CompareWith(folder, cases[4].b, false);
    EXPECT_EQ("entry 1 size: 4 -> 5\nentry 1 bytes: " + Sha256Hex("wave") + " -> " +
                  Sha256Hex("waves") + "\n",
              text.out)
        << BuildName(build);
  }
}

// An entry is moved only to an entry of the same name field and bytes that
// no other match took; every other entry shows with what differs.
TEST(Compare, NeverHidesAnEntryBehindAMatchThatIsTaken) {
  // The contents have lengths 1, 2, 1 and 3, and no two are the same.
  const EntryBytes x = {"X", "x"}, y = {"Y", "yy"}, z = {"Z", "z"}, evil = {"EVIL.exe", "MZ!"};
  // The rows for entry k when it is matched with the one in the same place: the name and size if
  // they differ, the bytes in any case, so it is for pairs whose contents differ. For x and evil
  // it gives the name, the size 1 to 3 and the bytes.
  const auto fields = [](std::uint32_t k, const EntryBytes& a, const EntryBytes& b) {
    std::vector<Json> rows;
    if (a.name != b.name) rows.push_back({"name_field", k, NameHex(a.name), NameHex(b.name)});
    if (a.content.size() != b.content.size())
      rows.push_back({"size", k, a.content.size(), b.content.size()});
    rows.push_back({"bytes", k, Sha256Hex(a.content), Sha256Hex(b.content)});
    return rows;
  };
  // Joins the groups of rows into the one flat array that the report has.
  const auto concat = [](std::vector<std::vector<Json>> parts) {
    Json all = Json::array();
    for (const auto& part : parts)
      for (const Json& d : part) all.push_back(d);
    return all;
  };
  const struct {
    const char* what;
    // With x, x against x, evil, the second x has an equal in B, but that one is already matched
    // with the first x. Entry 1 must therefore show as changed into evil, not as moved to 0.
    // Likewise with x, y against y, y: A's y stays matched in place, and entry 0 shows X turned
    // into Y.
    std::vector<EntryBytes> a, b;
    Json differences;
  } cases[] = {
      {"a repeated entry", {x, x}, {x, evil}, concat({fields(1, x, evil)})},
      {"moved past one that is new",
       {x, y, z},
       {y, z, evil},
       concat({{{"removed", 0, NameHex("X"), nullptr},
                {"size", 0, 1, nullptr},
                {"bytes", 0, Sha256Hex("x"), nullptr},
                {"moved", 1, 1, 0},
                {"moved", 2, 2, 1},
                {"added", 2, nullptr, NameHex("EVIL.exe")},
                {"size", 2, nullptr, 3},
                {"bytes", 2, nullptr, Sha256Hex("MZ!")}}})},
      {"swapped", {x, y}, {y, x}, concat({{{"moved", 0, 0, 1}, {"moved", 1, 1, 0}}})},
      {"one taken in place", {x, y}, {y, y}, concat({fields(0, x, y)})},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      // A differs from case to case here, so each one gets an archive folder of its own.
      ArchiveFolder folder("matching", build, PackArchive(c.a));
      const Outcome compare = CompareWith(folder, PackArchive(c.b), true);
      EXPECT_EQ(1, compare.status) << BuildName(build) << " " << c.what << compare.err;
      Json expected = Json::array();
      for (const Json& d : c.differences) {
        expected.push_back({{"field", d[0]}, {"entry", d[1]}, {"a", d[2]}, {"b", d[3]}});
      }
      EXPECT_EQ(expected, Json::parse(compare.out)["differences"])
          << BuildName(build) << " " << c.what;
    }
  }
}

TEST(Compare, RefusesAnArchiveWithAStructuralProblemAndSaysWhyInItsJson) {
  for (Build build : Builds()) {
    ArchiveFolder folder("broken", build, Made(Parts()));
    ArchiveBytes cut = Made(Parts());
    // The entries lie at 2 to 5, 5 to 9 and 9 to 12. Cut to 8 bytes, the data still holds entry 0
    // whole, but entry 1 loses its last byte and entry 2 all of its bytes.
    cut.data.resize(8);
    const Outcome compare = CompareWith(folder, cut, true);
    EXPECT_EQ(2, compare.status) << BuildName(build);
    EXPECT_NE(std::string::npos, compare.err.find("beyond-data")) << compare.err;
    EXPECT_NE(std::string::npos, compare.err.find("B.HED")) << compare.err;
    const Json document = Json::parse(compare.out);
    // Null, not false: nothing was compared, so the document must not claim a difference, and the
    // list of differences stays empty.
    EXPECT_TRUE(document["identical"].is_null()) << compare.out;
    EXPECT_EQ(Json::array(), document["differences"]);
    ASSERT_EQ(2u, document["problems"].size()) << compare.out;  // entries 1 and 2 are cut
    EXPECT_EQ("beyond-data", document["problems"][0]["code"]);
    EXPECT_EQ("error", document["problems"][0]["severity"]);
    EXPECT_EQ(1, document["problems"][0]["entry"]);
    // Two archives are involved, so the problem also has to say which index it belongs to.
    EXPECT_NE(std::string::npos, document["problems"][0]["index"].get<std::string>().find("B.HED"));
    // Without --json, standard output stays empty, so the reason cannot be taken for a report of
    // differences.
    EXPECT_EQ("", CompareWith(folder, cut, false).out);
  }
}

}  // namespace
