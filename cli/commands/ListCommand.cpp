// zarv list: every entry (or those matching a PATTERN) in index order with
// its offset, size, names and problems. Writes nothing. Exits 0 whenever the
// archive could be listed, whatever its entries' warnings, as other
// archivers' listings do; a PATTERN that matches nothing is a warning.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "CommonOptions.h"
#include "Commands.h"
#include "Console.h"
#include "Messages.h"
#include "OpenArchive.h"
#include "Report.h"
#include "Selection.h"

namespace zarv {

namespace {

struct ListOptions {
  std::string index;
  bool json = false;
  bool quiet = false;
  std::vector<std::string> patterns;
  std::vector<std::string> excludes;
};

int RunList(const ListOptions& options) {
  SetQuiet(options.quiet);
  const Archive archive = OpenArchive(options.index);
  const Selection selection = SelectEntries(archive, options.patterns, options.excludes);
  const bool every = options.patterns.empty() && options.excludes.empty();
  const std::vector<bool>* shown = every ? nullptr : &selection.selected;
  if (options.json) {
    PrintJsonReport(archive, shown);
  } else if (ClaimsFarMoreRecords(archive)) {
    PrintUnlikelyIndex(archive, [](const std::string& line) { PrintError(line); });
  } else {
    if (archive.indexOpened) PrintListing(archive, shown);
    PrintArchiveProblems(archive);
  }
  FlushOut();
  if (StatusOf(archive) == EXIT_ERROR) return EXIT_ERROR;
  ExitCode status = EXIT_OK;
  for (const std::string& pattern : selection.unmatched) {
    PrintWarning("no entry matches " + Quoted(pattern));
    status = EXIT_WARNING;
  }
  return status;
}

}  // namespace

CommandRun DefineList(CLI::App* command) {
  command->description("every entry with its offset, size, names and problems");
  auto options = std::make_shared<ListOptions>();
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  command->add_option("PATTERN", options->patterns,
                      "entry names to list: * any characters, ? one, ignoring case");
  AddExcludes(command, &options->excludes);
  command->add_flag("--json", options->json, "one JSON document on standard output");
  AddQuiet(command, &options->quiet, "no notes on standard error");
  return [options] { return RunList(*options); };
}

}  // namespace zarv
