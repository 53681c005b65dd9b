// What extract leaves when the volume is full, a write fails or it is
// interrupted: no incomplete file and no manifest; what pack leaves: the old
// archive as it was and no temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ArchiveCase.h"

namespace {

namespace fs = std::filesystem;

// A small tmpfs of the test's own, mounted while it lives.
class SmallVolume {
 public:
  SmallVolume(const std::string& path, const char* size) : path_(path) {
    fs::create_directories(path);
    const std::string options = std::string("size=") + size;
    mounted_ = mount("zarv-test", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallVolume() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(Limits, NoRoomOnTheVolumeWritesNothing) {
  for (Build build : Builds()) {
    ArchiveFolder folder("no-room", build,
                         PackArchive({{"SMALL", "s"}, {"LARGE", std::string(300 << 10, 'L')}}));
    SmallVolume volume(folder / "small", "256k");
    if (!volume.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "small/out"});
    EXPECT_EQ(2, extract.status) << BuildName(build) << extract.err;
    EXPECT_NE(std::string::npos, extract.err.find("not enough room")) << extract.err;
    EXPECT_NE(std::string::npos, extract.err.find("needed")) << extract.err;
    EXPECT_FALSE(fs::exists(folder / "small/out")) << BuildName(build);
  }
}

TEST(Limits, AWriteThatFailsRemovesTheIncompleteFileAndStops) {
  for (Build build : Builds()) {
    ArchiveFolder folder(
        "write-fails", build,
        PackArchive({{"FIRST", "1"}, {"LARGE", std::string(1 << 20, 'L')}, {"LAST", "3"}}));
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out"}, {256 << 10});
    EXPECT_EQ(2, extract.status) << BuildName(build) << extract.err;
    EXPECT_NE(std::string::npos, extract.err.find("LARGE")) << extract.err;
    EXPECT_EQ(std::vector<std::string>{"FIRST"}, NamesIn(folder / "out")) << BuildName(build);
  }
}

// Whether the file holds more than `above` bytes within 20 seconds: the copy
// has begun.
bool Growing(const std::string& path, std::uintmax_t above = 0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::error_code missing;
  while (fs::file_size(path, missing) <= above || missing) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The entry is large and sparse, so the copy is still under way when the
// signal comes; the entry before it stays, whole. A file that existed is
// rewritten where it is, so it goes too: never left incomplete.
TEST(Limits, AnInterruptRemovesTheIncompleteFileAndExits255) {
  // A closed terminal (SIGHUP) and the quit key (SIGQUIT) stop a run as Ctrl+C does.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    for (const bool replacing : {false, true}) {
      TestFolder folder("interrupt");
      folder.Write("A.HED", IndexBytes("PACK.DAT", {{"FIRST", 0}, {"BIG", 5}, {"", 0x7FFFFFFFu}}));
      folder.Write("PACK.DAT", "first");
      fs::resize_file(fs::u8path(folder / "PACK.DAT"), 0x7FFFFFFFu);
      if (replacing) {
        fs::create_directory(fs::u8path(folder / "out"));
        folder.Write("out/BIG", "old");
      }
      const pid_t zarv = StartNativeZarv(folder.Path(), {"extract", "A.HED", "-o", "out"});
      ASSERT_TRUE(Growing(folder / "out/BIG", 3)) << "the copy never began";
      kill(zarv, signal);
      EXPECT_EQ(255, WaitFor(zarv)) << signal;
      EXPECT_EQ((std::map<std::string, std::string>{{"FIRST", "first"}}), TreeOf(folder / "out"))
          << signal << (replacing ? " replacing" : "");
    }
  }
}

// An archive of its own, which packing may replace: the index names its
// data file.
const std::string OLD_INDEX = IndexBytes("PACK.DAT", {{"OLD", 0}, {"", 12}});
const std::string OLD_DATA = "the old data";

// A folder to pack, and new/ holding the archive that packing would replace.
struct PackCase {
  PackCase(const std::string& test, Build build, const std::string& target)
      : folder(test, build, PackArchive({{"SMALL", "s"}, {"LARGE", std::string(1 << 20, 'L')}})) {
    EXPECT_EQ(0, folder.Run({"extract", "A.HED", "-o", "D"}).status);
    fs::create_directories(folder / target);
    folder.Folder().Write(target + "/B.HED", OLD_INDEX);
    folder.Folder().Write(target + "/PACK.DAT", OLD_DATA);
  }
  ArchiveFolder folder;
};

TEST(Limits, PackWithoutRoomOrPastAFileSizeLimitLeavesTheOldArchiveAndNoTemporaryFile) {
  for (Build build : Builds()) {
    PackCase limited("pack-write-fails", build, "new");
    const std::map<std::string, std::string> old = TreeOf(limited.folder / "new");
    const Outcome pack = limited.folder.Run({"pack", "D", "-o", "new/B.HED"}, {256 << 10});
    EXPECT_EQ(2, pack.status) << BuildName(build) << pack.err;
    EXPECT_NE(std::string::npos, pack.err.find("PACK.DAT")) << pack.err;
    EXPECT_EQ(old, TreeOf(limited.folder / "new")) << BuildName(build);

    PackCase small("pack-no-room", build, "small");
    SmallVolume volume(small.folder / "small", "512k");
    if (!volume.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    small.folder.Folder().Write("small/B.HED", OLD_INDEX);
    small.folder.Folder().Write("small/PACK.DAT", OLD_DATA);
    const Outcome full = small.folder.Run({"pack", "D", "-o", "small/B.HED"});
    EXPECT_EQ(2, full.status) << BuildName(build) << full.err;
    EXPECT_NE(std::string::npos, full.err.find("not enough room")) << full.err;
    EXPECT_EQ(old, TreeOf(small.folder / "small")) << BuildName(build);
  }
}

// The entry is large and sparse, so the copy is still under way when the
// signal comes.
TEST(Limits, AnInterruptedPackLeavesTheOldArchiveAndNoTemporaryFile) {
  for (int signal : {SIGINT, SIGHUP, SIGQUIT}) {
    TestFolder folder("pack-interrupt");
    fs::create_directories(folder / "D");
    folder.Write("D/BIG", "");
    fs::resize_file(fs::u8path(folder / "D/BIG"), 512u << 20);
    const std::string oldIndex = IndexBytes("B.DAT", {{"OLD", 0}, {"", 12}});
    folder.Write("B.HED", oldIndex);
    folder.Write("B.DAT", OLD_DATA);
    const pid_t zarv = StartNativeZarv(folder.Path(), {"pack", "D", "-o", "B.HED"});
    ASSERT_TRUE(Growing(folder / ".zarv-1.tmp")) << "the copy never began";
    kill(zarv, signal);
    EXPECT_EQ(255, WaitFor(zarv)) << signal;
    EXPECT_EQ((std::vector<std::string>{"B.DAT", "B.HED", "D/BIG"}), NamesIn(folder.Path()))
        << signal;
    EXPECT_EQ(oldIndex, ReadWhole(folder / "B.HED")) << signal;
    EXPECT_EQ(OLD_DATA, ReadWhole(folder / "B.DAT")) << signal;
  }
}

// Nothing reads the output any more (`zarv ... 2>&1 | head -1` once head
// has ended): the first warning ends the run as an interrupt does, before a
// file is begun or with the one under way removed. The Windows build's
// output reaches the tests through Wine's runner, which cannot close it.
TEST(Limits, AClosedOutputEndsTheRunAsAnInterruptDoes) {
  TestFolder folder("closed-output");
  // The renamed name warns before any entry is written.
  folder.Write("A.HED", IndexBytes("PACK.DAT", {{"CON", 0}, {"BIG", 5}, {"", 0x7FFFFFFFu}}));
  folder.Write("PACK.DAT", "first");
  fs::resize_file(fs::u8path(folder / "PACK.DAT"), 0x7FFFFFFFu);
  const pid_t zarv =
      StartNativeZarv(folder.Path(), {"extract", "A.HED", "-o", "out"}, Output::ClosedPipe);
  EXPECT_EQ(255, WaitFor(zarv));
  EXPECT_EQ((std::map<std::string, std::string>{}), TreeOf(folder / "out"));
}

}  // namespace
