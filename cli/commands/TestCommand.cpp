// zarv test: every problem of the archive, most severe first. Writes nothing.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "CommonOptions.h"
#include "Commands.h"
#include "Console.h"
#include "OpenArchive.h"
#include "Report.h"

namespace zarv {

namespace {

struct TestOptions {
  std::string index;
  bool json = false;
  bool quiet = false;
};

// The exit status comes from StatusOf whatever was printed. The order of the branches matters:
// JSON is printed even when quiet, and an index that could not be opened is reported even when
// quiet, while findings and the note on an unlikely index are not.
int RunTest(const TestOptions& options) {
  SetQuiet(options.quiet);
  const Archive archive = OpenArchive(options.index);
  if (options.json) {
    PrintJsonReport(archive);
  } else if (ClaimsFarMoreRecords(archive) && !options.quiet) {
    PrintUnlikelyIndex(archive, [](const std::string& line) { PrintOut(line + "\n"); });
  } else if (!archive.indexOpened) {
    PrintArchiveProblems(archive);
  } else if (!options.quiet) {
    PrintFindings(archive);
  }
  FlushOut();
  return StatusOf(archive);
}

}  // namespace

CommandRun DefineTest(CLI::App* command) {
  command->description("every problem of the archive, most severe first");
  // Held by the returned function too, since parsing fills it in after DefineTest has returned.
  auto options = std::make_shared<TestOptions>();
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  command->add_flag("--json", options->json, "one JSON document on standard output");
  AddQuiet(command, &options->quiet, "no findings printed: the exit status tells");
  return [options] { return RunTest(*options); };
}

}  // namespace zarv
