// extract run with its options given directly, as a window runs it: entries
// chosen by index, a summary of what it wrote, its messages and progress
// heard instead of printed, and a stop asked from within the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteString.h"
#include "CommandRuns.h"
#include "Console.h"
#include "Platform.h"
#include "Progress.h"
#include "TestFolder.h"

namespace zarv {

namespace {

// Four entries of 1, 2, 3 and 4 bytes; the third is renamed, CON being a device.
void WriteArchive(const TestFolder& folder) {
  folder.Write(
      "A.HED",
      IndexBytes("A.DAT",
                 {{"ONE.TXT", 0}, {"TWO.TXT", 1}, {"CON.TXT", 3}, {"FOUR.TXT", 6}, {"", 10}}));
  folder.Write("A.DAT", "1223334444");
}

// Collects what the run says and how far it got, for one test.
class Heard {
 public:
  Heard() {
    SetMessageSink([this](std::string_view message) { messages.emplace_back(message); });
    WatchProgress([this](const ProgressCounts& counts) { last = counts; });
  }
  ~Heard() {
    SetMessageSink(nullptr);
    WatchProgress(nullptr);
    platform::ClearInterrupt();
  }
  std::vector<std::string> messages;
  ProgressCounts last = {};
};

// One archive in a folder of the test's own, extracted into its out/.
class CommandRuns : public testing::Test {
 protected:
  void SetUp() override { WriteArchive(folder_); }
  int Extract(std::vector<std::uint32_t> entries, Existing existing = Existing::Replace) {
    ExtractRequest options;
    options.index = folder_ / "A.HED";
    options.folder = folder_ / "out";
    options.existing = existing;
    options.entries = std::move(entries);
    options.summary = &summary_;
    return RunExtract(options);
  }
  std::string Out(const std::string& name) const { return ReadWhole(folder_ / ("out/" + name)); }

  TestFolder folder_{"runs"};
  Heard heard_;
  ExtractSummary summary_;
};

TEST_F(CommandRuns, ExtractsTheChosenEntriesAndCountsThem) {
  EXPECT_EQ(1, Extract({2, 0}));  // the renamed entry's warning
  EXPECT_EQ("1", Out("ONE.TXT"));
  EXPECT_EQ("333", Out("_CON.TXT"));
  EXPECT_EQ("", Out("TWO.TXT"));
  EXPECT_EQ(2u, summary_.written);
  EXPECT_EQ(0u, summary_.skipped);
  EXPECT_EQ(1u, summary_.renamed);
  ASSERT_EQ(1u, heard_.messages.size());
  EXPECT_EQ(0u, heard_.messages[0].find("warning: entry 2 \"CON.TXT\": name-renamed"));
  EXPECT_EQ(2u, heard_.last.entriesDone);
  EXPECT_EQ(2u, heard_.last.entries);
  EXPECT_EQ(4u, heard_.last.bytes);
}

TEST_F(CommandRuns, CountsTheFilesKeptWhenToldToSkipThem) {
  ASSERT_EQ(platform::DONE, platform::MakeFolders(folder_ / "out"));
  folder_.Write("out/TWO.TXT", "old");
  Extract({0, 1, 3}, Existing::Skip);
  EXPECT_EQ("old", Out("TWO.TXT"));
  EXPECT_EQ("4444", Out("FOUR.TXT"));
  EXPECT_EQ(2u, summary_.written);
  EXPECT_EQ(1u, summary_.skipped);
  EXPECT_EQ(0u, summary_.renamed);
}

TEST_F(CommandRuns, AStopAskedWithinTheProgramWritesNoEntryAndTheNextRunWrites) {
  platform::Interrupt();
  EXPECT_EQ(255, Extract({0, 1}));
  EXPECT_EQ(0u, summary_.written);
  EXPECT_EQ("", Out("ONE.TXT"));
  platform::ClearInterrupt();
  EXPECT_EQ(0, Extract({0, 1}));
  EXPECT_EQ("1", Out("ONE.TXT"));
  EXPECT_EQ(2u, summary_.written);
}

}  // namespace

}  // namespace zarv
