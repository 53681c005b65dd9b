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
#include "ProblemList.h"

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

// Paths as given may hold bytes that are no UTF-8; those become U+FFFD.
std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// identical is null and problems says why when the archives cannot be compared.
void PrintJson(const Json& identical, const std::vector<Difference>& differences,
               const Json& problems) {
  Json document = {
      {"identical", identical}, {"differences", Json::array()}, {"problems", problems}};
  for (const Difference& difference : differences) {
    document["differences"].push_back(
        {{"field", difference.field},
         {"entry", difference.entry == NO_ENTRY ? Json(nullptr) : Json(difference.entry)},
         {"a", difference.a},
         {"b", difference.b}});
  }
  PrintOut(Dump(document) + "\n");
}

// As list and test give them: the structural ones, which stop a comparison.
Json ProblemsJson(const Archive& archive) {
  Json problems = Json::array();
  ForEachProblem(archive, [&](const Problem& problem) {
    if (!IsStructural(problem.code)) return;
    problems.push_back({{"index", archive.indexPath},
                        {"code", CodeName(problem.code)},
                        {"severity", SeverityName(SeverityOf(problem.code))},
                        {"entry", problem.entry == NO_ENTRY ? Json(nullptr) : Json(problem.entry)},
                        {"message", problem.message}});
  });
  return problems;
}

int RunCompare(const CompareOptions& options) {
  const Archive a = OpenArchive(options.first);
  const Archive b = OpenArchive(options.second);
  for (const Archive* archive : {&a, &b}) {
    if (RefuseBrokenArchive(*archive, ("cannot compare " + Quoted(archive->indexPath)).c_str())) {
      if (options.json) PrintJson(nullptr, {}, ProblemsJson(*archive));
      FlushOut();
      return EXIT_ERROR;
    }
  }
  std::vector<ArchiveDigests> digests;
  std::string why;
  if (!DigestArchives({&a, &b}, &digests, &why)) {
    PrintError(why);
    if (options.json) {
      PrintJson(nullptr, {},
                Json::array({{{"index", nullptr},
                              {"code", nullptr},
                              {"severity", "error"},
                              {"entry", nullptr},
                              {"message", why}}}));
    }
    FlushOut();
    return EXIT_ERROR;
  }
  const std::vector<Difference> differences = Compare({a, digests[0]}, {b, digests[1]});
  if (options.json) {
    PrintJson(differences.empty(), differences, Json::array());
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
