// What extract leaves when the volume is full, a write fails or it is
// interrupted: no incomplete file and no manifest.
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
    ArchiveFolder folder("write-fails", build,
                         PackArchive({{"FIRST", "1"}, {"LARGE", std::string(1 << 20, 'L')},
                                      {"LAST", "3"}}));
    const Outcome extract = folder.Run({"extract", "A.HED", "-o", "out"}, {256 << 10});
    EXPECT_EQ(2, extract.status) << BuildName(build) << extract.err;
    EXPECT_NE(std::string::npos, extract.err.find("LARGE")) << extract.err;
    EXPECT_EQ(std::vector<std::string>{"FIRST"}, NamesIn(folder / "out")) << BuildName(build);
  }
}

// The entry is large and sparse, so the copy is still under way when the
// signal comes.
TEST(Limits, AnInterruptRemovesTheIncompleteFileAndExits255) {
  for (int signal : {SIGINT, SIGTERM}) {
    TestFolder folder("interrupt");
    folder.Write("A.HED", IndexBytes("PACK.DAT", {{"BIG", 0}, {"", 0x7FFFFFFFu}}));
    folder.Write("PACK.DAT", "");
    fs::resize_file(fs::u8path(folder / "PACK.DAT"), 0x7FFFFFFFu);
    const pid_t zarv = StartNativeZarv(folder.Path(), {"extract", "A.HED", "-o", "out"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code missing;
    while (fs::file_size(folder / "out/BIG", missing) == 0 || missing) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the copy never began";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(zarv, signal);
    EXPECT_EQ(255, WaitFor(zarv)) << signal;
    EXPECT_EQ(std::vector<std::string>{}, NamesIn(folder / "out")) << signal;
  }
}

}  // namespace
