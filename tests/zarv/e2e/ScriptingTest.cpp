// What scripts rely on, on both builds: the version, help, a mistyped
// command, option values by name, cat, patterns and --exclude, -q, -v and the
// closing --json documents of extract and pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ArchiveCase.h"

namespace {

using namespace std::string_literals;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Bytes a text-mode stream would change: a NUL, CR LF, a lone LF, Ctrl+Z.
const std::string BINARY = "a\0b\r\nc\nd\x1A"s;

// The names run T, O, E, so index order and alphabetical order differ and a test can tell which
// one a command used. BINARY sits in the middle, so joined output is the 15 bytes 3 + 9 + 3 and a
// changed byte shows.
ArchiveBytes ThreeEntries() {
  return PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", BINARY}, {"END.WAV", "end"}});
}

// Names the failing run in a message, since one expectation serves many rows and both builds:
// "native cat A.HED *".
std::string Label(Build build, const std::vector<std::string>& args) {
  std::string label = BuildName(build);
  for (const std::string& arg : args) label += " " + arg;
  return label;
}

// Evens out what differs between the two builds, so one expected list serves both: "out\A.WAV"
// ending in CR LF becomes "out/A.WAV". A final newline adds no empty line and empty text gives no
// lines. Checks on exact bytes compare run.out itself instead.
Lines LinesOf(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::replace(line.begin(), line.end(), '\\', '/');
    lines.push_back(line);
  }
  return lines;
}

// The listing's names, without its heading.
Lines ListedNames(const std::string& listing) {
  Lines names;
  for (const std::string& line : LinesOf(listing)) {
    // The name is whatever follows the last pair of spaces, so the columns before it may change
    // width. Single spaces inside a name survive.
    const std::size_t name = line.rfind("  ");
    // rfind with position 0 can match only at the start, which makes it a prefix test for the
    // heading.
    if (line.rfind("index", 0) != 0 && name != std::string::npos) {
      names.push_back(line.substr(name + 2));
    }
  }
  return names;
}

// Does for a JSON list of paths what LinesOf does for separators, keeping the order of the list.
// An element that is not a string throws, which fails the test.
Lines Paths(const Json& list) {
  Lines paths;
  for (const Json& path : list) {
    std::string text = path;
    std::replace(text.begin(), text.end(), '\\', '/');
    paths.push_back(text);
  }
  return paths;
}

TEST(Scripting, VersionAndHelpOfEveryCommand) {
  for (Build build : Builds()) {
    ArchiveFolder folder("version", build, ThreeEntries());
    for (const char* flag : {"--version", "-V"}) {
      const Outcome run = folder.Run({flag});
      EXPECT_EQ(0, run.status) << BuildName(build);
      // Comparing the whole list of lines also proves that nothing but the version line is
      // printed.
      EXPECT_EQ(Lines{"zarv " ZARV_VERSION}, LinesOf(run.out)) << BuildName(build);
      EXPECT_EQ("", run.err);
    }
    EXPECT_EQ(folder.Run({"--help"}).out, folder.Run({"help"}).out);
    for (const char* command : {"list", "test", "extract", "cat", "pack", "compare"}) {
      const Outcome help = folder.Run({"help", command});
      EXPECT_EQ(0, help.status) << BuildName(build) << command;
      // The usage line must name the command itself, so the comparison below cannot pass on two
      // equally empty or general texts.
      EXPECT_NE(std::string::npos, help.out.find("Usage: zarv "s + command)) << help.out;
      EXPECT_EQ(folder.Run({command, "--help"}).out, help.out) << BuildName(build) << command;
    }
  }
}

TEST(Scripting, AMistypedCommandIsNamedWithTheNearestOne) {
  // The mistyped word is the first argument, follows an option, or is the topic of help. The last
  // two rows mark the border: "xyz" is near no command, while "unpack" is still near enough to
  // "pack".
  const struct {
    std::vector<std::string> args;
    const char* nearest;  // "" for none
  } cases[] = {
      {{"lst", "A.HED"}, "list"},        {{"extarct", "A.HED"}, "extract"},
      {{"-q", "tset", "A.HED"}, "test"}, {{"help", "pakc"}, "pack"},
      {{"compair"}, "compare"},          {{"xyz", "A.HED"}, ""},
      {{"unpack", "A.HED"}, "pack"},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("nearest", build, ThreeEntries());
    for (const auto& c : cases) {
      const Outcome run = folder.Run(c.args);
      const std::string what = Label(build, c.args);
      EXPECT_EQ(7, run.status) << what;
      EXPECT_EQ("", run.out) << what;
      // Looked for in every row, so a suggestion for "xyz" fails the test just as a missing one
      // for "lst" does.
      const bool named = run.err.find("did you mean") != std::string::npos;
      EXPECT_EQ(*c.nearest != '\0', named) << what << "\n" << run.err;
      if (*c.nearest) {
        EXPECT_NE(std::string::npos, run.err.find("did you mean `"s + c.nearest + "`?")) << run.err;
      }
    }
    // A typed control character reaches the terminal as text only.
    const Outcome escape = folder.Run({"\x1B[2J"});
    EXPECT_EQ(std::string::npos, escape.err.find('\x1B')) << BuildName(build);
  }
}

// The runs build on one another: refused values first, while out does not exist, then skip,
// replace and stop on the same folder. Changing their order changes what each of them finds there.
TEST(Scripting, OptionValuesAreShownAndTakenByNameOnly) {
  for (Build build : Builds()) {
    ArchiveFolder folder("values", build, ThreeEntries());
    const Outcome help = folder.Run({"extract", "--help"});
    EXPECT_NE(std::string::npos, help.out.find("--existing replace|skip|stop")) << help.out;
    EXPECT_EQ(std::string::npos, help.out.find("->")) << help.out;
    // Numbers are refused although the three choices could be counted, and "rep" shows that the
    // beginning of a name is not enough. Case does not matter, as "SKIP" shows further down.
    for (const char* value : {"0", "1", "2", "maybe", "rep"}) {
      const Outcome run = folder.Run({"extract", "A.HED", "-o", "out", "--existing", value});
      EXPECT_EQ(7, run.status) << BuildName(build) << " " << value;
      EXPECT_NE(std::string::npos, run.err.find("replace|skip|stop")) << run.err;
      EXPECT_EQ(std::string::npos, run.err.find("->")) << run.err;
    }
    // A refused value must end the run before it extracts anything.
    EXPECT_TRUE(NamesIn(folder / "out").empty()) << BuildName(build);
    std::filesystem::create_directory(folder / "out");
    // Only END.WAV is there beforehand, with bytes unlike the entry's "end", so its content tells
    // whether it was kept or replaced.
    folder.Folder().Write("out/END.WAV", "mine");
    const Outcome skip = folder.Run({"extract", "A.HED", "-o", "out", "--existing", "SKIP"});
    // Leaving a file out because it exists is reported as status 1, not as success.
    EXPECT_EQ(1, skip.status) << skip.err;
    EXPECT_EQ("mine", ReadWhole(folder / "out/END.WAV")) << BuildName(build);
    EXPECT_EQ(0, folder.Run({"extract", "A.HED", "-o", "out", "--existing", "replace"}).status);
    EXPECT_EQ("end", ReadWhole(folder / "out/END.WAV")) << BuildName(build);
    // The runs before have left files in out, so stop has something to stop at and ends with 2.
    EXPECT_EQ(2, folder.Run({"extract", "A.HED", "-o", "out", "--existing", "stop"}).status);
  }
}

TEST(Scripting, CatPrintsTheMatchingEntriesBytesInIndexOrderAndNothingElse) {
  // The second row gives its patterns against index order and one in lower case, yet OPEN.WAV
  // still comes first. Excluding everything is a success with no output, whereas a pattern that
  // matches nothing gives 1 even when another pattern matched. No pattern at all is a usage error,
  // 7.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    bool err;  // anything on standard error
  } cases[] = {
      {{"*.WAV"}, 0, BINARY + "end", false},
      {{"END.WAV", "open.wav"}, 0, BINARY + "end", false},
      {{"*", "--exclude", "*.BMP", "--exclude", "E*"}, 0, BINARY, false},
      {{"--exclude", "*", "*"}, 0, "", false},
      {{"TITLE.BMP", "NONE.TXT"}, 1, "bmp", true},
      {{"-q", "NONE.TXT"}, 1, "", true},
      {{}, 7, "", true},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("cat", build, ThreeEntries());
    // The offsets fall from 5 to 2, so entry A would end before it begins.
    folder.Folder().Write("BROKEN.HED", IndexBytes("PACK.DAT", {{"A", 5}, {"B", 2}, {"", 9}}));
    for (const auto& c : cases) {
      std::vector<std::string> args = {"cat", "A.HED"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const Outcome run = folder.Run(args);
      const std::string what = Label(build, args);
      EXPECT_EQ(c.status, run.status) << what << "\n" << run.err;
      // Compared as raw bytes, not through LinesOf: a text-mode output would turn the lone LF into
      // CR LF and fail here.
      EXPECT_EQ(c.out, run.out) << what;
      EXPECT_EQ(c.err, !run.err.empty()) << what << "\n" << run.err;
    }
    const Outcome broken = folder.Run({"cat", "BROKEN.HED", "*"});
    EXPECT_EQ(2, broken.status) << BuildName(build);
    // Nothing may be printed from a broken index, not even an entry whose own offsets are in
    // order, such as B from 2 to 9.
    EXPECT_EQ("", broken.out) << BuildName(build);
    EXPECT_FALSE(broken.err.empty());
    EXPECT_EQ(Lines({"A.HED", "BROKEN.HED", "PACK.DAT"}), NamesIn(folder.Folder().Path()))
        << "cat writes no file";
  }
}

// The second byte of 表 in code page 932 is 0x5C, the ASCII backslash, so code that went through
// the name byte by byte would see a separator or an escape in it. The patterns are typed as
// Unicode text, so they match only if the names are converted first.
TEST(Scripting, PatternsMatchJapaneseNamesAsTyped) {
  // 表示.TXT and タイトル.BMP in code page 932.
  const ArchiveBytes archive = PackArchive(
      {{"\x95\x5C\x8E\xA6.TXT", "hyouji"}, {"\x83\x5E\x83\x43\x83\x67\x83\x8B.BMP", "title"}});
  for (Build build : Builds()) {
    ArchiveFolder folder("japanese", build, archive);
    const Outcome cat = folder.Run({"cat", "A.HED", "表*"});
    EXPECT_EQ(0, cat.status) << BuildName(build) << cat.err;
    EXPECT_EQ("hyouji", cat.out) << BuildName(build);
    const Outcome list = folder.Run({"list", "A.HED", "--exclude", "*示.TXT"});
    // The exclude must drop 表示.TXT and nothing else; the name that is left also shows that the
    // listing prints it as readable text.
    EXPECT_EQ(Lines{"タイトル.BMP"}, ListedNames(list.out)) << BuildName(build);
  }
}

// Each row is put to list, list --json and extract in turn, so the three cannot come to differ in
// what a selection means. The last row expects 1 from each because NONE matches nothing, though
// END.WAV is still listed and extracted.
TEST(Scripting, ListAndExtractTakePatternsAndExcludes) {
  const struct {
    std::vector<std::string> selection;
    Lines names;
    int status;
  } cases[] = {
      {{}, {"TITLE.BMP", "OPEN.WAV", "END.WAV"}, 0},
      {{"*.wav"}, {"OPEN.WAV", "END.WAV"}, 0},
      {{"--exclude", "*.WAV"}, {"TITLE.BMP"}, 0},
      {{"*.WAV", "T*", "--exclude", "END.*"}, {"TITLE.BMP", "OPEN.WAV"}, 0},
      {{"NONE", "END.WAV"}, {"END.WAV"}, 1},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("patterns", build, ThreeEntries());
    int run = 0;
    for (const auto& c : cases) {
      // Each row extracts into a folder of its own, out0 to out4, so files of an earlier row are
      // neither counted nor in the way.
      const std::string out = "out" + std::to_string(run++);
      std::vector<std::string> list = {"list", "A.HED"};
      list.insert(list.end(), c.selection.begin(), c.selection.end());
      const Outcome listing = folder.Run(list);
      EXPECT_EQ(c.status, listing.status) << Label(build, list) << "\n" << listing.err;
      EXPECT_EQ(c.names, ListedNames(listing.out)) << Label(build, list);

      // The same arguments again with --json at the end, after the patterns; labels from here on
      // include it.
      list.push_back("--json");
      Lines named;
      const Json document = Json::parse(folder.Run(list).out);
      for (const Json& entry : document["entries"]) {
        named.push_back(entry["name"]);
      }
      // Names are compared in index order here, as in the text listing.
      EXPECT_EQ(c.names, named) << Label(build, list);

      // Without --no-manifest the folder would also hold A.HED.zarv.json and the comparison of
      // names would fail.
      std::vector<std::string> extract = {"extract", "A.HED", "-o", out, "--no-manifest"};
      extract.insert(extract.end(), c.selection.begin(), c.selection.end());
      EXPECT_EQ(c.status, folder.Run(extract).status) << Label(build, extract);
      // A folder has no index order, so the expected names are sorted to match NamesIn: TITLE,
      // OPEN, END becomes END, OPEN, TITLE.
      Lines sorted = c.names;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, NamesIn(folder / out)) << Label(build, extract);
    }
  }
}

TEST(Scripting, QuietKeepsNotesOffStandardErrorButNotWarningsErrorsOrTheStatus) {
  // Most cases come in pairs that differ in -q. The status stays the same within a pair:
  // extracting NOTE.HED gives 1 either way, and only its note goes. The rows share one folder and
  // run in order: the row with "stop" ends with 2 because the row before it has already filled
  // "warned".
  const struct {
    std::vector<std::string> args;
    int status;
    bool out;  // anything on standard output
    bool err;
  } cases[] = {
      {{"list", "NOTE.HED"}, 0, true, true},
      {{"list", "NOTE.HED", "-q"}, 0, true, false},
      {{"list", "WARN.HED", "NONE", "-q"}, 1, true, true},
      {{"test", "WARN.HED"}, 1, true, false},
      {{"test", "WARN.HED", "-q"}, 1, false, false},
      {{"test", "-q", "NONE.HED"}, 2, false, true},
      {{"compare", "A.HED", "WARN.HED", "-q"}, 1, false, false},
      {{"compare", "A.HED", "A.HED", "--quiet"}, 0, false, false},
      {{"compare", "A.HED", "WARN.HED", "-q", "--json"}, 1, true, false},
      {{"extract", "NOTE.HED", "-o", "noted"}, 1, false, true},
      {{"extract", "NOTE.HED", "-o", "quiet", "-q"}, 1, false, false},
      {{"extract", "WARN.HED", "-o", "warned", "-q"}, 1, false, true},
      {{"extract", "WARN.HED", "-o", "warned", "-q", "--existing", "stop"}, 2, false, true},
      {{"cat", "WARN.HED", "*", "NONE", "-q"}, 1, true, true},
      {{"pack", "extra", "-o", "NEW.HED", "--data", "NEW.DAT", "-q"}, 1, false, true},
  };
  for (Build build : Builds()) {
    ArchiveFolder folder("quiet", build, ThreeEntries());
    // CON is a device name on Windows, which is what makes this index draw a warning.
    folder.Folder().Write("WARN.HED", IndexBytes("PACK.DAT", {{"CON", 0}, {"", 3}}));
    // The data file goes on after the closing offset: a note.
    folder.Folder().Write("NOTE.HED", IndexBytes("PACK.DAT", {{"TITLE.BMP", 0}, {"", 3}}));
    // Gives the pack row a folder with a manifest. MORE.TXT is added only afterwards, so the
    // manifest does not know it and pack has something to warn about.
    ASSERT_EQ(0, folder.Run({"extract", "A.HED", "-o", "extra", "-q"}).status);
    folder.Folder().Write("extra/MORE.TXT", "not in the manifest");
    for (const auto& c : cases) {
      const Outcome run = folder.Run(c.args);
      const std::string what = Label(build, c.args);
      EXPECT_EQ(c.status, run.status) << what << "\n" << run.err;
      // Only whether there is output matters here, not its wording, so messages can be reworded
      // without touching the table.
      EXPECT_EQ(c.out, !run.out.empty()) << what;
      EXPECT_EQ(c.err, !run.err.empty()) << what << "\n" << run.err;
    }
  }
}

TEST(Scripting, VerboseNamesEachFileWrittenOnStandardError) {
  for (Build build : Builds()) {
    ArchiveFolder folder("verbose", build, ThreeEntries());
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out", "-v", "*.WAV"});
    EXPECT_EQ(0, extract.status) << BuildName(build) << extract.err;
    EXPECT_EQ("", extract.out);
    // Entries are named in index order and the manifest comes last. TITLE.BMP is absent because
    // the pattern did not select it.
    EXPECT_EQ(Lines({"out/OPEN.WAV", "out/END.WAV", "out/A.HED.zarv.json"}), LinesOf(extract.err))
        << BuildName(build);
    // Serves twice: it shows that standard error is silent without -v, and it leaves the complete
    // folder that the pack below reads.
    const Outcome quiet = folder.Run({"extract", "A.HED", "-o", "all"});
    EXPECT_EQ("", quiet.err) << "no names without -v";

    const Outcome pack = folder.Run({"pack", "all", "-o", "NEW.HED", "--data", "NEW.DAT", "-v"});
    EXPECT_EQ(0, pack.status) << BuildName(build) << pack.err;
    EXPECT_EQ("", pack.out);
    // pack names the files it takes in, not the two it creates. Their order is that of the first
    // archive; an alphabetical walk of the folder would begin with END.WAV.
    EXPECT_EQ(Lines({"all/TITLE.BMP", "all/OPEN.WAV", "all/END.WAV"}), LinesOf(pack.err))
        << BuildName(build);
    const Outcome refused =
        folder.Run({"pack", "all", "-o", "NEW2.HED", "--data", "A-NAME-TOO-LONG.DAT", "-v"});
    EXPECT_EQ(2, refused.status);
    // A refused pack must not name files as if they had been packed.
    EXPECT_EQ(std::string::npos, refused.err.find("all/TITLE.BMP")) << "nothing was written";
  }
}

TEST(Scripting, ExtractJsonTellsWhatWasWrittenSkippedRenamedAndLeftOut) {
  // Each entry meets a different fate: TITLE.BMP is written, CON renamed, OPEN.WAV skipped because
  // it exists, and END.TXT excluded.
  const ArchiveBytes archive =
      PackArchive({{"TITLE.BMP", "bmp"}, {"CON", "con"}, {"OPEN.WAV", "wave"}, {"END.TXT", "e"}});
  for (Build build : Builds()) {
    ArchiveFolder folder("extract-json", build, archive);
    // Builds the same command for either folder, so the two runs differ only in where they write
    // and in --json.
    const auto args = [](const std::string& out) {
      return std::vector<std::string>{"extract",    "A.HED", "-o",        out,
                                      "--existing", "skip",  "--exclude", "*.TXT"};
    };
    // Both folders start with the same OPEN.WAV, otherwise the two statuses could not be compared.
    for (const char* out : {"plain", "out"}) {
      std::filesystem::create_directory(folder / out);
      folder.Folder().Write(out + "/OPEN.WAV"s, "mine");
    }
    // The plain run supplies the status to expect: --json may change what is printed but not how
    // the run ends.
    const int status = folder.Run(args("plain")).status;
    std::vector<std::string> json = args("out");
    json.push_back("--json");
    const Outcome run = folder.Run(json);
    EXPECT_EQ(status, run.status) << BuildName(build) << "\n" << run.err;
    EXPECT_EQ(1, run.status);
    const Json document = Json::parse(run.out);
    EXPECT_EQ(1, document["status"]);
    // Lists the names on disk, so the renamed entry appears as _CON, and the manifest counts as a
    // written file. The skipped OPEN.WAV must not be here.
    EXPECT_EQ(Lines({"out/TITLE.BMP", "out/_CON", "out/A.HED.zarv.json"}),
              Paths(document["written"]))
        << BuildName(build);
    EXPECT_EQ(Lines{"out/OPEN.WAV"}, Paths(document["skipped"]));
    // Whole arrays are compared, so an extra renamed or left out entry fails too.
    EXPECT_EQ(Json::parse(R"([{"name": "CON", "file": "_CON"}])"), document["renamed"]);
    EXPECT_EQ(Json::parse(R"(["END.TXT"])"), document["left_out"]);
    ASSERT_FALSE(document["problems"].empty());
    for (const Json& problem : document["problems"]) EXPECT_EQ("warning", problem["severity"]);

    // A folder cannot be made below a regular file, so the next run fails before it writes
    // anything.
    folder.Folder().Write("file", "a file where a folder should be");
    const Outcome failed = folder.Run({"extract", "A.HED", "-o", "file/out", "--json"});
    EXPECT_EQ(2, failed.status) << BuildName(build);
    // Even a failed run must print a complete document, or a script could not read the reason.
    const Json refused = Json::parse(failed.out);
    EXPECT_EQ(2, refused["status"]);
    EXPECT_TRUE(refused["written"].empty());
    ASSERT_FALSE(refused["problems"].empty());
    EXPECT_EQ("error", refused["problems"].back()["severity"]);
  }
}

TEST(Scripting, PackJsonTellsTheArchiveWrittenAndTheFilesLeftOut) {
  for (Build build : Builds()) {
    ArchiveFolder folder("pack-json", build, ThreeEntries());
    ASSERT_EQ(0, folder.Run({"extract", "A.HED", "-o", "D", "-q"}).status);
    // Added after the manifest was written, so pack leaves it out, warns once and ends with 1.
    folder.Folder().Write("D/MORE.TXT", "extra");
    const Outcome run = folder.Run({"pack", "D", "-o", "NEW.HED", "--data", "NEW.DAT", "--json"});
    EXPECT_EQ(1, run.status) << BuildName(build) << run.err;
    const Json document = Json::parse(run.out);
    EXPECT_EQ(1, document["status"]);
    // The index is listed before the data file.
    EXPECT_EQ(Lines({"NEW.HED", "NEW.DAT"}), Paths(document["written"])) << BuildName(build);
    EXPECT_EQ(Json::parse(R"(["MORE.TXT"])"), document["left_out"]);
    ASSERT_EQ(1u, document["problems"].size());
    EXPECT_EQ("warning", document["problems"][0]["severity"]);
    // The entries are joined in their first order with no bytes between them, and MORE.TXT's
    // "extra" is not among them.
    EXPECT_EQ("bmp" + BINARY + "end", ReadWhole(folder / "NEW.DAT")) << BuildName(build);

    const Outcome refused =
        folder.Run({"pack", "D", "-o", "NEW2.HED", "--data", "A-NAME-TOO-LONG.DAT", "--json"});
    EXPECT_EQ(2, refused.status);
    const Json failure = Json::parse(refused.out);
    EXPECT_TRUE(failure["written"].empty());
    // The error that ended the run is the last problem, after any warnings.
    EXPECT_EQ("error", failure["problems"].back()["severity"]);
  }
}

}  // namespace
