/*
 * Wraps a run so that its outcome can be printed as one JSON document once it has returned. The
 * run fills a summary through a pointer, while the problems come from the messages the console has
 * kept, so the document must be printed before EndRun drops them.
 */
#include "RunSummary.h"

#include <nlohmann/json.hpp>

#include "Console.h"

namespace zarv {

using Json = nlohmann::ordered_json;

namespace {

void PrintRunSummary(const RunSummary& summary, ExitCode status) {
  Json renamed = Json::array();
  for (const Renamed& entry : summary.renamed) {
    renamed.push_back({{"name", entry.name}, {"file", entry.file}});
  }
  Json problems = Json::array();
  for (const RunMessage& message : RunMessages()) {
    problems.push_back({{"severity", WeightName(message.weight)}, {"message", message.text}});
  }
  const Json document = {{"status", static_cast<int>(status)}, {"written", summary.written},
                         {"skipped", summary.skipped},         {"renamed", renamed},
                         {"left_out", summary.leftOut},        {"problems", problems}};
  // With replace, a byte that is not valid UTF-8 becomes U+FFFD; dump's default handler would
  // throw on it.
  PrintOut(document.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
  FlushOut();
}

}  // namespace

ExitCode RunSummarized(bool json, const std::function<ExitCode(RunSummary*)>& run) {
  RunSummary summary;
  const ExitCode status = run(&summary);
  if (json) PrintRunSummary(summary, status);
  return status;
}

}  // namespace zarv
