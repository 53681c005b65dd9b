// zarv list: every entry in index order with its offset, size, names and
// problems. Writes nothing. Exits 0 whenever the archive could be listed,
// whatever its entries' warnings, as other archivers' listings do.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "Commands.h"
#include "Console.h"
#include "OpenArchive.h"
#include "Report.h"

namespace zarv {

namespace {

struct ListOptions {
  std::string index;
  bool json = false;
};

int RunList(const ListOptions& options) {
  const Archive archive = OpenArchive(options.index);
  if (options.json) {
    PrintJsonReport(archive);
  } else if (ClaimsFarMoreRecords(archive)) {
    PrintUnlikelyIndex(archive, [](const std::string& line) { PrintError(line); });
  } else {
    if (archive.indexOpened) PrintListing(archive);
    PrintArchiveProblems(archive);
  }
  FlushOut();
  return StatusOf(archive) == EXIT_ERROR ? EXIT_ERROR : EXIT_OK;
}

}  // namespace

CommandRun DefineList(CLI::App* command) {
  command->description("every entry with its offset, size, names and problems");
  auto options = std::make_shared<ListOptions>();
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  command->add_flag("--json", options->json, "one JSON document on standard output");
  return [options] { return RunList(*options); };
}

}  // namespace zarv
