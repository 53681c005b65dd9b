// zarv compare: whether two archives hold the same thing and, where not, what
// differs, field by field.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "Commands.h"
#include "Comparison.h"
#include "Console.h"
#include "ExitCodes.h"
#include "ExtractChecks.h"
#include "Messages.h"
#include "OpenArchive.h"

namespace zarv {

using Json = nlohmann::ordered_json;

namespace {

struct CompareOptions {
  std::string first;
  std::string second;
  bool json = false;
};

std::string Shown(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.is_null() ? "-" : value.dump();
}

void PrintDifferences(const std::vector<Difference>& differences) {
  if (differences.empty()) PrintOut("identical\n");
  for (const Difference& difference : differences) {
    std::string line =
        difference.entry == NO_ENTRY ? "" : "entry " + std::to_string(difference.entry) + " ";
    PrintOut(line + difference.field + ": " + Shown(difference.a) + " -> " + Shown(difference.b) +
             "\n");
  }
}

void PrintJson(const std::vector<Difference>& differences) {
  Json document = {{"identical", differences.empty()}, {"differences", Json::array()}};
  for (const Difference& difference : differences) {
    document["differences"].push_back(
        {{"field", difference.field},
         {"entry", difference.entry == NO_ENTRY ? Json(nullptr) : Json(difference.entry)},
         {"a", difference.a},
         {"b", difference.b}});
  }
  PrintOut(document.dump() + "\n");
}

int RunCompare(const CompareOptions& options) {
  const Archive a = OpenArchive(options.first);
  const Archive b = OpenArchive(options.second);
  for (const Archive* archive : {&a, &b}) {
    if (RefuseBrokenArchive(*archive, ("cannot compare " + Quoted(archive->indexPath)).c_str())) {
      return EXIT_ERROR;
    }
  }
  std::vector<ArchiveDigests> digests;
  std::string why;
  if (!DigestArchives({&a, &b}, &digests, &why)) {
    PrintError(why);
    return EXIT_ERROR;
  }
  const std::vector<Difference> differences = Compare({a, digests[0]}, {b, digests[1]});
  if (options.json) {
    PrintJson(differences);
  } else {
    PrintDifferences(differences);
  }
  FlushOut();
  return differences.empty() ? EXIT_OK : EXIT_WARNING;
}

}  // namespace

CommandRun DefineCompare(CLI::App* command) {
  command->description("whether two archives hold the same, field by field");
  auto options = std::make_shared<CompareOptions>();
  command->add_option("A.HED", options->first, "the first archive's index file")->required();
  command->add_option("B.HED", options->second, "the second archive's index file")->required();
  command->add_flag("--json", options->json, "one JSON document on standard output");
  return [options] { return RunCompare(*options); };
}

}  // namespace zarv
