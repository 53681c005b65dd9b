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

ExtractOptions Options(const TestFolder& folder, std::vector<std::uint32_t> entries) {
  ExtractOptions options;
  options.index = folder / "A.HED";
  options.folder = folder / "out";
  options.quiet = true;
  options.entries = std::move(entries);
  return options;
}

TEST(CommandRuns, ExtractsTheChosenEntriesAndCountsThem) {
  TestFolder folder("chosen");
  WriteArchive(folder);
  Heard heard;
  ExtractSummary summary;
  ExtractOptions options = Options(folder, {2, 0});
  options.summary = &summary;
  EXPECT_EQ(1, RunExtract(options));  // the renamed entry's warning
  EXPECT_EQ("1", ReadWhole(folder / "out/ONE.TXT"));
  EXPECT_EQ("333", ReadWhole(folder / "out/_CON.TXT"));
  EXPECT_EQ("", ReadWhole(folder / "out/TWO.TXT"));
  EXPECT_EQ(2u, summary.written);
  EXPECT_EQ(0u, summary.skipped);
  EXPECT_EQ(1u, summary.renamed);
  ASSERT_EQ(1u, heard.messages.size());
  EXPECT_EQ(0u, heard.messages[0].find("warning: entry 2 \"CON.TXT\": name-renamed"));
  EXPECT_EQ(2u, heard.last.entriesDone);
  EXPECT_EQ(2u, heard.last.entries);
  EXPECT_EQ(4u, heard.last.bytes);
}

TEST(CommandRuns, CountsTheFilesKeptWhenToldToSkipThem) {
  TestFolder folder("skip");
  WriteArchive(folder);
  ASSERT_EQ(platform::DONE, platform::MakeFolders(folder / "out"));
  folder.Write("out/TWO.TXT", "old");
  Heard heard;
  ExtractSummary summary;
  ExtractOptions options = Options(folder, {0, 1, 3});
  options.existing = Existing::Skip;
  options.summary = &summary;
  RunExtract(options);
  EXPECT_EQ("old", ReadWhole(folder / "out/TWO.TXT"));
  EXPECT_EQ("4444", ReadWhole(folder / "out/FOUR.TXT"));
  EXPECT_EQ(2u, summary.written);
  EXPECT_EQ(1u, summary.skipped);
  EXPECT_EQ(0u, summary.renamed);
}

TEST(CommandRuns, AStopAskedWithinTheProgramWritesNoEntry) {
  TestFolder folder("stopped");
  WriteArchive(folder);
  Heard heard;
  ExtractSummary summary;
  ExtractOptions options = Options(folder, {0, 1});
  options.summary = &summary;
  platform::Interrupt();
  EXPECT_EQ(255, RunExtract(options));
  EXPECT_EQ(0u, summary.written);
  EXPECT_EQ("", ReadWhole(folder / "out/ONE.TXT"));
  platform::ClearInterrupt();
  EXPECT_EQ(0, RunExtract(options));
  EXPECT_EQ("1", ReadWhole(folder / "out/ONE.TXT"));
  EXPECT_EQ(2u, summary.written);
}

}  // namespace

}  // namespace zarv
