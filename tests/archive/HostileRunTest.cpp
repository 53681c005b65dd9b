// Generated hostile archives, each run in a scratch tree of its own and held
// against the model's outcome and tree. ZARVETTO_CASES and ZARVETTO_SEED
// choose how many cases and which sequence.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ArchiveTestSupport.h"
#include "DialogRunModel.h"
#include "ExtractArchive.h"
#include "HostileCase.h"
#include "ScratchTree.h"
#include "TrackedIo.h"

using hostile::RunOutcome;
using hostile::Tree;

static std::uint64_t Setting(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : otherwise;
}

static RunOutcome Run(const std::string& indexPath, const std::string& outputFolder) {
  TrackedIo io;
  Blocks() = BlockLog();
  RunOutcome outcome = {true, 0, 0, ""};
  try {
    outcome.result = ExtractArchive(indexPath.c_str(), outputFolder.c_str());
  } catch (const FatalReport& report) {
    outcome = RunOutcome{false, 0, report.kind, report.path};
  }
  // A fatal report ends the process, which lets go of the rest.
  if (!outcome.returned) ReleaseHeldBlocks();
  return outcome;
}

static bool SameOutcome(const RunOutcome& a, const RunOutcome& b) {
  return a.returned == b.returned && a.result == b.result && a.kind == b.kind && a.path == b.path;
}

// Empty when the case ran as the model says; else what differed.
static std::string CheckCase(const hostile::Case& c, const std::string& root) {
  if (!BuildCase(c, root)) return "the case's tree could not be built\n";
  const std::string output = OutputFolderOf(c, root);
  const std::string outputPart = output.substr(root.size());
  const Tree before = TreeOf(root);

  const RunOutcome outcome = Run(ArchiveFolderOf(root) + c.indexName, output);

  const int blocksLeft = outcome.returned ? Blocks().live : 0;
  const Tree after = TreeOf(root);
  const hostile::RunPrediction predicted =
      hostile::PredictRun(c, ArchiveFolderOf(root), output, Below(before, outputPart));

  std::string failure;
  if (!SameOutcome(predicted.outcome, outcome)) {
    failure += "outcome: " + hostile::DescribeOutcome(outcome) +
               ", the model's: " + hostile::DescribeOutcome(predicted.outcome) + "\n";
  }
  failure += Differences(Replaced(before, outputPart, predicted.output), after);
  if (!DataFileKept(c, root)) failure += "the data file's bytes changed\n";
  if (blocksLeft != 0) failure += std::to_string(blocksLeft) + " memory blocks left taken\n";
  return failure;
}

TEST(HostileRun, EveryGeneratedArchiveEndsAsTheModelSays) {
  ASSERT_EQ(932u, GetACP());
  const std::uint64_t seed = Setting("ZARVETTO_SEED", 20240610);
  const std::uint64_t cases = Setting("ZARVETTO_CASES", 2000);
  Scratch scratch;
  int failures = 0;
  for (std::uint64_t number = 0; number < cases && failures < 10; ++number) {
    const hostile::Case c = hostile::Generate(seed, number);
    const std::string root = scratch.Path(std::to_string(number)) + "\\";
    const std::string failure = CheckCase(c, root);
    RemoveCase(root);
    if (!failure.empty()) {
      ++failures;
      ADD_FAILURE() << hostile::Describe(c) << failure;
    }
  }
}
