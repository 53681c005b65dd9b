// zarv compare: whether two archives hold the same thing and, where not, what
// differs, field by field.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "CommonOptions.h"
#include "Commands.h"
#include "Comparison.h"
#include "Console.h"
#include "EntryNames.h"
#include "ExitCodes.h"
#include "ExtractChecks.h"
#include "Messages.h"
#include "OpenArchive.h"
#include "ProblemList.h"
#include "SameBytes.h"

namespace zarv {

using Json = nlohmann::ordered_json;

namespace {

struct CompareOptions {
  std::string first;
  std::string second;
  bool json = false;
  bool quiet = false;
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
  SetQuiet(options.quiet);
  // Compared by their records and bytes; the entries' file names only tell
  // the problems of an archive that cannot be compared.
  Archive a = OpenArchive(options.first, Naming::Unnamed);
  Archive b = OpenArchive(options.second, Naming::Unnamed);
  for (Archive* archive : {&a, &b}) {
    if (archive->indexOpened && !HasStructuralProblem(*archive)) continue;
    NameEntries(archive);
    if (RefuseBrokenArchive(*archive, ("cannot compare " + Quoted(archive->indexPath)).c_str())) {
      if (options.json) PrintJson(nullptr, {}, ProblemsJson(*archive));
      FlushOut();
      return EXIT_ERROR;
    }
  }
  // A file that cannot be read, at either step, ends the comparison.
  const auto failed = [&options](const std::string& why) {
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
  };
  SameBytes same;
  std::string why;
  if (!CompareBytes(a, b, &same, &why)) return failed(why);
  ArchiveDigests digestsA(a), digestsB(b);
  const std::vector<Difference> differences = Compare({a, digestsA}, {b, digestsB}, same);
  if (digestsA.Failed(&why) || digestsB.Failed(&why)) return failed(why);
  if (options.json) {
    PrintJson(differences.empty(), differences, Json::array());
  } else if (!options.quiet) {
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
  AddQuiet(command, &options->quiet, "no differences printed: the exit status tells");
  return [options] { return RunCompare(*options); };
}

}  // namespace zarv
