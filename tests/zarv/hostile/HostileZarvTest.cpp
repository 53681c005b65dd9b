// Generated hostile archives through the real zarv, each against the model:
// a few thousand natively, a sample through zarv.exe under Wine.
// ZARVETTO_CASES and ZARVETTO_SEED override the number of cases and the seed;
// ZARVETTO_SHARD=i/n runs every n-th case from the i-th.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "CaseCheck.h"
#include "SceneMaker.h"
#include "TestFolder.h"
#include "HostileCase.h"
#include "model/ModelNames.h"

namespace {

namespace fs = std::filesystem;

const std::uint64_t DEFAULT_SEED = 20261220;
const std::uint32_t NATIVE_CASES = 3000;
const std::uint32_t WINDOWS_CASES = 100;
const int FAILURES_SHOWN = 5;

// An empty variable counts as unset. Base 0 lets the text choose its notation: "0x10" is 16 and
// "010" is 8. Text that does not start with a number gives 0, not the default.
std::uint64_t Setting(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 0) : otherwise;
}

struct Shard {
  std::uint32_t index = 0;
  std::uint32_t count = 1;
};

// The index counts from 0: "1/4" runs cases 1, 5, 9 and so on, and "0/4" to "3/4" together cover
// each case once. Malformed or out of range text such as "4/4" falls back to 0/1, the whole run.
// The reset after sscanf matters because "3" alone would already have stored an index.
Shard ShardOfRun() {
  Shard shard;
  const char* value = std::getenv("ZARVETTO_SHARD");
  if (value != nullptr && std::sscanf(value, "%u/%u", &shard.index, &shard.count) != 2) shard = {};
  if (shard.count == 0 || shard.index >= shard.count) shard = {};
  return shard;
}

// The generator's own account (seed, case number, index bytes in hex), then
// the scene as laid out here and the call.
std::string Replay(const hostile::Case& generated, const model::Scene& scene) {
  std::ostringstream text;
  text << hostile::Describe(generated) << "\nas laid out here:\n";
  const std::string indexPath = scene.archiveFolder + "/" + scene.indexName;
  for (const auto& node : scene.nodes) {
    text << "  " << node.first;
    if (node.second.folder) {
      text << "/\n";
    } else {
      text << " (" << node.second.content.size << " bytes"
           << (node.second.readOnly ? ", read-only" : "") << ")\n";
    }
  }
  const model::Node* index = scene.Find(indexPath);
  if (index != nullptr)
    text << "index as run: " << Hex(index->content.Read(0, index->content.size)) << "\n";
  text << (scene.extract.fromArchiveFolder ? "in " + scene.archiveFolder + ": zarv" : "zarv");
  for (const std::string& arg : ExtractArgs(scene)) text << " '" << arg << "'";
  return text.str() + "\n";
}

void RunCases(Build build, std::uint32_t cases) {
  const std::uint64_t seed = Setting("ZARVETTO_SEED", DEFAULT_SEED);
  const Shard shard = ShardOfRun();
  // Build and shard index are part of the name, so that shards running side by side can be told
  // apart.
  TestFolder scratch(std::string("hostile-") + BuildName(build) + "-" +
                     std::to_string(shard.index));
  const std::string folder = scratch / "case";
  int failures = 0;
  std::uint32_t run = 0;
  // number is the case's number in the whole run, not in the shard, so a case reported by one
  // shard is generated again from the same seed and number without sharding.
  for (std::uint32_t number = shard.index; number < cases; number += shard.count) {
    const hostile::Case generated = hostile::Generate(seed, number);
    const model::Scene scene = MakeScene(generated);
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::string failure = CheckCase(build, folder, scene);
    ++run;
    if (failure.empty()) continue;
    // Later failures are still counted for the check at the end, but not printed.
    if (++failures <= FAILURES_SHOWN) ADD_FAILURE() << Replay(generated, scene) << failure;
  }
  fs::remove_all(folder);
  EXPECT_EQ(0, failures) << "of " << run << " cases, seed " << seed;
}

TEST(Hostile, GeneratedArchivesAgreeWithTheModelNatively) {
  RunCases(Build::Native, static_cast<std::uint32_t>(Setting("ZARVETTO_CASES", NATIVE_CASES)));
}

TEST(Hostile, GeneratedArchivesAgreeWithTheModelUnderWine) {
  if (Builds().size() < 2) GTEST_SKIP() << "no Windows build beside this one";
  const std::uint64_t cases = Setting("ZARVETTO_CASES", 0);
  // Under Wine a given number of cases is cut to a twentieth: 3000 gives 151, and the added 1
  // keeps at least one case for numbers below 20. Unset or 0 means the default.
  RunCases(Build::Windows, cases != 0 ? static_cast<std::uint32_t>(cases / 20 + 1) : WINDOWS_CASES);
}

}  // namespace
