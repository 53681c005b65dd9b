// Faults a disk and other programs cause, injected into the real native zarv
// below its platform layer (see FaultShim.cpp): each ends with a clear report,
// no incomplete file and nothing lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "ArchiveCase.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

const std::string FIRST = "first";
const std::string BIG = [] {
  std::string bytes;
  for (std::uint32_t k = 0; bytes.size() < (3u << 20) + 17; ++k)
    bytes += static_cast<char>(k * 131 + (k >> 9));
  return bytes;
}();
const std::string LAST = "last";
// Half-way through BIG, past the first MiB piece of a copy through the buffer.
const std::uint64_t HALF_WAY = FIRST.size() + (3u << 19);

ArchiveBytes ThreeEntries() {
  return PackArchive({{"FIRST", FIRST}, {"BIG", BIG}, {"LAST", LAST}});
}

// The environment of the zarv runs while it lives: the shim preloaded, and its
// settings and zarv's own memory limit.
class Faults {
 public:
  explicit Faults(const std::map<std::string, std::string>& settings) : settings_(settings) {
    settings_["LD_PRELOAD"] = ZARV_FAULT_SHIM;
    settings_["ZARV_FAULT_FILE"] = "PACK.DAT";
    for (const auto& setting : settings_) setenv(setting.first.c_str(), setting.second.c_str(), 1);
  }
  ~Faults() {
    for (const auto& setting : settings_) unsetenv(setting.first.c_str());
  }

 private:
  std::map<std::string, std::string> settings_;
};

// Every file in the output folder, by its path from the test's folder.
Tree OutputOf(const ArchiveFolder& folder) {
  Tree tree;
  for (const auto& file : TreeOf(folder / "out")) tree["out/" + file.first] = file.second;
  return tree;
}

// What a tree holds, short enough to read in a failure: each file's size and
// first bytes.
std::string Summary(const Tree& tree) {
  std::string text;
  for (const auto& file : tree) {
    text += "\n  " + file.first + ": " + std::to_string(file.second.size()) + " bytes \"" +
            file.second.substr(0, 8) + "\"";
  }
  return text.empty() ? " nothing" : text;
}

Tree Whole() { return {{"out/FIRST", FIRST}, {"out/BIG", BIG}, {"out/LAST", LAST}}; }

TEST(Faults, EachEndsWithAClearReportNoIncompleteFileAndNothingLost) {
  const struct {
    const char* what;
    std::map<std::string, std::string> faults;
    int status;
    std::vector<std::string> said;  // on standard error
    bool whole;                     // every entry and the manifest written
  } cases[] = {
      {"a read that fails half-way through an entry",
       {{"ZARV_FAULT_READ", "fail@" + std::to_string(HALF_WAY)}},
       2,
       {"cannot read \"PACK.DAT\"", "Input/output error"},
       false},
      {"a read that comes back short: the data file ends early",
       {{"ZARV_FAULT_READ", "end@" + std::to_string(HALF_WAY)}},
       2,
       {"\"PACK.DAT\" ends before byte"},
       false},
      {"reads that each come back with half", {{"ZARV_FAULT_READ", "short"}}, 0, {}, true},
      {"a write that fails: the volume is full",
       {{"ZARV_FAULT_WRITE", "fail@" + std::to_string(HALF_WAY)}},
       2,
       {"cannot write \"out/BIG\"", "No space left on device"},
       false},
      {"writes that each stop short", {{"ZARV_FAULT_WRITE", "short"}}, 0, {}, true},
      {"no memory for the copy buffer",
       {{"ZARV_ALLOC_LIMIT", "1048576"}, {"ZARV_FAULT_KERNEL_COPY", "off"}},
       8,
       {"not enough memory"},
       false},
  };
  for (const auto& c : cases) {
    for (const bool kernelCopy : {true, false}) {
      for (const bool replacing : {false, true}) {
        ArchiveFolder folder("faults", Build::Native, ThreeEntries());
        if (replacing) {
          fs::create_directory(folder / "out");
          folder.Folder().Write("out/BIG", "old");
        }
        std::map<std::string, std::string> faults = c.faults;
        if (!kernelCopy) faults["ZARV_FAULT_KERNEL_COPY"] = "off";
        Outcome extract;
        {
          const Faults injected(faults);
          extract = folder.Run({"extract", "A.HED", "-o", "out", "-q"});
        }
        const std::string label = std::string(c.what) + (kernelCopy ? "" : ", no kernel copy") +
                                  (replacing ? ", replacing" : "");
        EXPECT_EQ(c.status, extract.status) << label << "\n" << extract.err;
        for (const std::string& words : c.said) {
          EXPECT_NE(std::string::npos, extract.err.find(words)) << label << "\n" << extract.err;
        }
        Tree expected;
        if (c.whole) {
          expected = Whole();
          expected["out/A.HED.zarv.json"] = ReadWhole(folder / "out/A.HED.zarv.json");
        } else if (c.status == 2) {
          expected["out/FIRST"] = FIRST;  // what was written before stays
        }
        const Tree output = OutputOf(folder);
        // A file that existed is rewritten where it is, so a failure may take
        // it away too; but it is never left incomplete.
        if (!c.whole && replacing && output.count("out/BIG") != 0 &&
            output.at("out/BIG") == "old") {
          expected["out/BIG"] = "old";
        }
        EXPECT_TRUE(expected == output)
            << label << "\nexpected:" << Summary(expected) << "\nfound:" << Summary(output);
        EXPECT_EQ(ThreeEntries().data, ReadWhole(folder / "PACK.DAT")) << label;
      }
    }
  }
}

TEST(Faults, AFileTheSystemCannotDescribeIsReportedWithTheSystemsReason) {
  ArchiveFolder folder("stat", Build::Native, ThreeEntries());
  Outcome list;
  {
    const Faults injected({{"ZARV_FAULT_STAT", std::to_string(EIO)}});
    list = folder.Run({"list", "A.HED"});
  }
  EXPECT_EQ(2, list.status) << list.err;
  EXPECT_NE(std::string::npos, list.err.find("cannot open the data file \"PACK.DAT\": "
                                             "Input/output error"))
      << list.err;
}

TEST(Faults, NoMemoryForTheTableExits8AndWritesNothing) {
  std::vector<IndexRecord> records(0xFFFF, {"SAME", 0});
  records.push_back({"", 0});
  ArchiveFolder folder("no-memory-table", Build::Native, {IndexBytes("PACK.DAT", records), ""});
  const Faults injected(std::map<std::string, std::string>{
      {"ZARV_ALLOC_LIMIT", "1000000"}});  // below the index's 1.3 MB
  for (const char* command : {"list", "test", "extract"}) {
    std::vector<std::string> args = {command, "A.HED"};
    if (std::string(command) == "extract") args.insert(args.end(), {"-o", "out"});
    const Outcome run = folder.Run(args);
    EXPECT_EQ(8, run.status) << command << "\n" << run.err;
    EXPECT_NE(std::string::npos, run.err.find("not enough memory")) << command << "\n" << run.err;
  }
  EXPECT_FALSE(fs::exists(folder / "out"));
}

// A run held half-way through BIG while the test does something to it; runs
// started meanwhile are not held.
class HeldRun {
 public:
  HeldRun(const ArchiveFolder& folder, std::vector<std::string> args)
      : marker_(fs::absolute(folder / "held").string()) {
    {
      const Faults held(std::map<std::string, std::string>{
          {"ZARV_FAULT_READ", "pause@" + std::to_string(HALF_WAY)}, {"ZARV_FAULT_PAUSE", marker_}});
      run_ = std::thread([this, &folder, args] { outcome_ = folder.Run(args); });
      while (!fs::exists(marker_)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Lets it go on, and waits for its end.
  const Outcome& Finish() {
    fs::remove(marker_);
    run_.join();
    return outcome_;
  }

 private:
  std::string marker_;
  Outcome outcome_;
  std::thread run_;
};

TEST(Faults, AnOutputFolderRemovedDuringTheRunEndsWithAReport) {
  // Removed during the last entry: the manifest has no folder to go to; without
  // one, the look at the folder at the end finds it gone.
  for (const bool manifest : {true, false}) {
    ArchiveFolder folder("folder-removed", Build::Native,
                         PackArchive({{"FIRST", FIRST}, {"BIG", BIG}}));
    std::vector<std::string> args = {"extract", "A.HED", "-o", "out", "-q"};
    if (!manifest) args.push_back("--no-manifest");
    HeldRun run(folder, args);
    fs::remove_all(folder / "out");
    const Outcome& extract = run.Finish();
    EXPECT_EQ(2, extract.status) << manifest << extract.err;
    EXPECT_NE(std::string::npos,
              extract.err.find(manifest ? "cannot create \"out/A.HED.zarv.json\""
                                        : "the folder \"out\" was removed by another program"))
        << extract.err;
    EXPECT_FALSE(fs::exists(folder / "out"));
    EXPECT_EQ((std::vector<std::string>{"A.HED", "PACK.DAT"}), NamesIn(folder.Folder().Path()));
  }
}

// Two archives of the same names, extracted into one folder at once: the one
// that comes second writes nothing, so no file ends as a mix of both.
TEST(Faults, TwoRunsIntoOneFolderAtOnceLeaveEveryFileWhole) {
  std::string other = BIG;
  for (char& byte : other) byte = static_cast<char>(~byte);
  const ArchiveBytes second = PackArchive({{"FIRST", "FIRST"}, {"BIG", other}, {"LAST", "LAST"}});
  for (const char* existing : {"replace", "skip"}) {
    ArchiveFolder folder("two-runs", Build::Native, ThreeEntries());
    fs::create_directory(folder / "second");
    folder.Folder().Write("second/A.HED", second.index);
    folder.Folder().Write("second/PACK.DAT", second.data);
    HeldRun first(folder, {"extract", "A.HED", "-o", "out", "-q", "--existing", existing});
    const Outcome run =
        folder.Run({"extract", "second/A.HED", "-o", "out", "-q", "--existing", existing});
    const Outcome& held = first.Finish();
    EXPECT_EQ(2, run.status) << existing << run.err;
    EXPECT_NE(std::string::npos, run.err.find("another zarv is writing into \"out\"")) << run.err;
    EXPECT_EQ(0, held.status) << existing << held.err;
    Tree expected = Whole();
    expected["out/A.HED.zarv.json"] = ReadWhole(folder / "out/A.HED.zarv.json");
    const Tree output = OutputOf(folder);
    EXPECT_TRUE(expected == output)
        << existing << "\nexpected:" << Summary(expected) << "\nfound:" << Summary(output);
  }
}

// Starts another program in folder, its output to /dev/null, without waiting.
pid_t Start(const std::string& folder, const std::vector<std::string>& command) {
  const pid_t child = fork();
  if (child == 0) {
    const int sink = open("/dev/null", O_RDWR | O_CLOEXEC);
    dup2(sink, STDIN_FILENO);
    dup2(sink, STDOUT_FILENO);
    dup2(sink, STDERR_FILENO);
    setenv("ZARVETTO_LOCALE", "C.UTF-8", 1);
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// On Windows a file that another program holds open, shared with no one,
// can be neither rewritten nor replaced: extract says so and keeps it.
TEST(Faults, AnOutputFileHeldOpenByAnotherProgramIsKeptUnderWine) {
  if (std::string(ZARV_HOLD_FILE).empty()) GTEST_SKIP() << "no Windows build beside this one";
  ArchiveFolder folder("held-open", Build::Windows, ThreeEntries());
  fs::create_directory(folder / "out");
  folder.Folder().Write("out/BIG", "old");
  const pid_t holder =
      Start(folder.Folder().Path(), {ZARV_WINE_RUN, ZARV_HOLD_FILE, "out/BIG", "held"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(folder / "held")) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the file was never held";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out", "-q"});
  fs::remove(folder / "held");
  WaitFor(holder);
  EXPECT_EQ(2, extract.status) << extract.err;
  EXPECT_NE(std::string::npos, extract.err.find("cannot replace \"out")) << extract.err;
  const Tree expected = {{"out/FIRST", FIRST}, {"out/BIG", "old"}};
  const Tree output = OutputOf(folder);
  EXPECT_TRUE(expected == output) << "expected:" << Summary(expected)
                                  << "\nfound:" << Summary(output);
}

}  // namespace

namespace {

// D extracted from an archive, and new/ holding an archive of its own that
// packing D would replace.
struct OldArchive {
  explicit OldArchive(const std::string& test, Build build)
      : folder(test, build, ThreeEntries()),
        index(IndexBytes("PACK.DAT", {{"OLD", 0}, {"", 8}})),
        data("old data") {
    EXPECT_EQ(0, folder.Run({"extract", "A.HED", "-o", "D", "-q"}).status);
    fs::create_directory(folder / "new");
    folder.Folder().Write("new/B.HED", index);
    folder.Folder().Write("new/PACK.DAT", data);
  }
  ArchiveFolder folder;
  std::string index;
  std::string data;
};

// The data file is in place before the index can follow; when it cannot,
// the old data file comes back and the old pair is as it was.
TEST(Faults, AnIndexThatCannotBeReplacedLeavesTheOldArchiveAsItWas) {
  OldArchive old("index-refused", Build::Native);
  Outcome pack;
  {
    const Faults faults(
        {{"ZARV_FAULT_RENAME", std::to_string(EACCES)}, {"ZARV_FAULT_RENAME_TO", "/B.HED"}});
    pack = old.folder.Run({"pack", "D", "-o", "new/B.HED", "-q"});
  }
  EXPECT_EQ(2, pack.status) << pack.err;
  EXPECT_NE(std::string::npos, pack.err.find("new index in place of")) << pack.err;
  EXPECT_NE(std::string::npos, pack.err.find("nothing written")) << pack.err;
  EXPECT_TRUE((Tree{{"B.HED", old.index}, {"PACK.DAT", old.data}}) == TreeOf(old.folder / "new"))
      << Summary(TreeOf(old.folder / "new"));
}

// On Windows another program reading the index keeps it from being replaced.
TEST(Faults, AnIndexHeldOpenByAnotherProgramLeavesTheOldArchiveAsItWasUnderWine) {
  if (std::string(ZARV_HOLD_FILE).empty()) GTEST_SKIP() << "no Windows build beside this one";
  OldArchive old("index-held", Build::Windows);
  const pid_t holder = Start(old.folder.Folder().Path(),
                             {ZARV_WINE_RUN, ZARV_HOLD_FILE, "new/B.HED", "held", "read"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(old.folder / "held")) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the file was never held";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const Outcome pack = old.folder.Run({"pack", "D", "-o", "new/B.HED", "-q"});
  fs::remove(old.folder / "held");
  WaitFor(holder);
  EXPECT_EQ(2, pack.status) << pack.err;
  EXPECT_NE(std::string::npos, pack.err.find("new index in place of")) << pack.err;
  EXPECT_NE(std::string::npos, pack.err.find("nothing written")) << pack.err;
  EXPECT_TRUE((Tree{{"B.HED", old.index}, {"PACK.DAT", old.data}}) == TreeOf(old.folder / "new"))
      << Summary(TreeOf(old.folder / "new"));
}

}  // namespace
